#pragma once
// The wiki page of one artifact set: the header band with the set's picture, the pictures of
// its pieces, and one card per set bonus in the catalogue language. The colours come from the
// set's picture, fetched from the image host once per opening; a picture that fails leaves the
// page black and is not tried again.
#include <QList>

#include "artifacts/artifact_manager.h"
#include "components/details_page.h"

class ClampedText;
class GradientCard;
class ImageView;
class QLabel;
class QVBoxLayout;
class SharedPicture;

class ArtifactDetails : public DetailsPage {
    Q_OBJECT
  public:
    explicit ArtifactDetails(ArtifactManager::Entry tapped, QWidget* parent = nullptr);

    QString title() const override;
    // "pieces: text" per bonus card.
    QStringList bonusTexts() const;
    const QList<ImageView*>& pieces() const { return pieces_; }
    QColor darkColour() const { return dark_; }
    QColor lightColour() const { return light_; }

  private:
    void readRecord() override;
    void build() override;
    void retranslate() override;
    void applyGeometry() override;
    void applyColours();

    ArtifactManager::Entry tapped_;
    ArtifactManager::Entry artifact_;
    SharedPicture* shared_ = nullptr;
    QColor dark_ = Qt::black;
    QColor light_ = Qt::black;
    QLabel* name_ = nullptr;
    QVBoxLayout* textLayout_ = nullptr;
    QList<ImageView*> pieces_;
    struct BonusCard {
        GradientCard* card;
        QLabel* pieces;
        ClampedText* text;
    };
    QList<BonusCard> bonuses_;
};

void openArtifactDetails(QWidget* context, ArtifactManager::Entry artifact);
