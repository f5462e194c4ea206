#pragma once
// Pieces the wiki's character, weapon and artifact-set pages are built from alike: a column of
// the page, a card with a title over a clamped text, the level card's row at a slider position,
// and the page whose colours come from the entry's picture (weapons and artifact sets).
#include <string>
#include <string_view>
#include <vector>

#include <QColor>

#include "components/details_page.h"
#include "components/details_parts.h"

class ClampedText;
class QLabel;
class QVBoxLayout;

// A column of a details page: 10 pixels in at the sides and bottom, 12 between its parts.
QWidget* detailsColumn(const QString& objectName, QVBoxLayout*& layout);

// A gradient card with a bold title over a text of at most ten lines, white on the card.
class TextCard : public GradientCard {
    Q_OBJECT
  public:
    explicit TextCard(QWidget* parent = nullptr);
    QLabel* title() const { return title_; }
    ClampedText* text() const { return text_; }
    // The card's column, for what follows the text.
    QVBoxLayout* column() const { return column_; }

  private:
    QVBoxLayout* column_;
    QLabel* title_;
    ClampedText* text_;
};

// A level card over a record's level rows, standing on the last.
template <class Row>
LevelCard* levelCardOver(const std::vector<Row>& rows) {
    auto* card = new LevelCard;
    card->setRows(int(rows.size()), double(rows.size()) - 1);
    return card;
}

// Shows on `card` the row of `rows` where its slider stands (none without rows).
template <class Row>
void showLevelRow(LevelCard* card, const std::vector<Row>& rows) {
    const int index = levelRowIndex(card->position(), rows.size());
    if (index < 0)
        card->showRow({}, {});
    else
        card->showRow(QString::fromStdString(rows[std::size_t(index)].level),
                      levelStatRows(rows[std::size_t(index)]));
}

// A details page coloured by its entry's picture: the picture is fetched once for the band and
// every view that shows it; its dark colour fills the band, the name and the cards, its light
// colour tints the background. Until it arrives (and for good when it fails) both are black.
class PictureColouredPage : public DetailsPage {
    Q_OBJECT
  public:
    QColor darkColour() const { return colours_.dark; }
    QColor lightColour() const { return colours_.light; }

  protected:
    PictureColouredPage(std::string_view kind, const BaseEntity& entity, QWidget* parent);

    SharedPicture* picture() const { return picture_; }
    // The entry's name in the dark colour, made once by the page's body.
    QLabel* makeName(const QString& objectName);
    QLabel* name() const { return name_; }
    // Once the picture has arrived, takes the colours from it (once).
    void followPictureColours();
    // Band, background and name, then the page's own cards.
    void applyColours();
    virtual void colourCards(const QColor& dark) = 0;

  private:
    SharedPicture* picture_;
    PageColours colours_;
    QLabel* name_ = nullptr;
};
