#pragma once
// One build on the Rizoz Edad page: a card in the character's colour with the constellation,
// the build's number, the weapon with its refinement, the two artifact sets and the buttons of
// its kind (a community build: "Open Link" and "Copy Panel"; a verified build also its title and
// text and a seal; a saved build: "Copy Panel" and "Delete Panel").
#include <array>
#include <string>
#include <utility>

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "gui/action_icons.h"
#include "utils/community_records.h"

// A flat button in one colour with a white icon and label; the card's buttons take the
// character's colour, which no application-wide style knows.
class CardButton : public QAbstractButton {
    Q_OBJECT
  public:
    CardButton(const QString& name, ActionIcon icon, const QString& text, QColor colour,
               QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    ActionIcon icon_;
    QColor colour_;
    bool hovered_ = false;
};

struct BuildCardData {
    enum class Kind { community, verified, saved };
    Kind kind = Kind::community;
    QString number;  // after "#": the server's id, or the saved entry's index
    BuildSummary build;
    bool official = false;
    QString title;  // verified builds: the title strip and the text below it
    QString info;

    static BuildCardData server(const DBuild& build, Kind kind);
    static BuildCardData saved(int index, const SBuild& build);
};

class ImageView;

class BuildCard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 300;
    static constexpr int kMargin = 10;

    explicit BuildCard(const BuildCardData& data, QWidget* parent = nullptr);

    const BuildCardData& data() const { return data_; }
    // Server cards: whether a build page is configured for "Open Link".
    void setLinkEnabled(bool enabled);

  signals:
    void openLinkClicked();
    void copyClicked();
    void deleteClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* pictureGroup();
    QWidget* verifiedNotes();
    // The names behind the placeholders of missing pictures, in the interface language.
    void showNames();

    BuildCardData data_;
    QColor colour_;
    QImage picture_;
    std::pair<QPixmap, QPixmap> badges_;  // a verified build's seal and gear, drawn once
    QString initials_;  // the character's, shown while there is no picture
    QWidget* number_ = nullptr;
    QWidget* group_ = nullptr;
    ImageView* weaponPicture_ = nullptr;
    std::array<ImageView*, 2> setPictures_{};
    CardButton* openLink_ = nullptr;
};
