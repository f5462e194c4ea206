#pragma once
// The wiki page of one artifact set: the header band with the set's picture, the pictures of
// its pieces, and one card per set bonus in the catalogue language. The colours come from the
// set's picture, fetched from the image host once per opening; a picture that fails leaves the
// page black and is not tried again.
#include <QList>

#include "artifacts/artifact_manager.h"
#include "components/details_sections.h"

class ImageView;
class QVBoxLayout;

class ArtifactDetails : public PictureColouredPage {
    Q_OBJECT
  public:
    explicit ArtifactDetails(ArtifactManager::Entry tapped, QWidget* parent = nullptr);

    QString title() const override;
    // "pieces: text" per bonus card.
    QStringList bonusTexts() const;
    const QList<ImageView*>& pieces() const { return pieces_; }

  private:
    void readRecord() override;
    void build() override;
    void retranslate() override;
    void applyGeometry() override;
    void colourCards(const QColor& dark) override;

    ArtifactManager::Entry tapped_;
    ArtifactManager::Entry artifact_;
    QVBoxLayout* textLayout_ = nullptr;
    QList<ImageView*> pieces_;
    QList<const ArtifactSuitProp*> pieceRecords_;  // within artifact_'s record, as pieces_
    QList<TextCard*> bonuses_;
};

DetailsPage* openArtifactDetails(QWidget* context, ArtifactManager::Entry artifact);
