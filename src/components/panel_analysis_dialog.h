#pragma once
// The panel analysis dialog of the speed-dial menu: the cards that buildCards gives for the
// current character, each drawn on its own content area and scaled down (never up) to the
// dialog's width. A tap on a card closes the dialog with "user1"; a tap outside it, or Escape,
// closes it with nothing. It reads the build when it opens and writes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QString>

#include "gui/image_source.h"
#include "gui/tap_card.h"

struct AnalysisCard;
class PanelEnv;

class AnalysisCardView : public TapCard {
    Q_OBJECT
  public:
    // `picture` is the current character's picture, shown unless the card has none.
    AnalysisCardView(const AnalysisCard& card, const PanelEnv& env, const ImageSource& picture,
                     QWidget* parent = nullptr);
    ~AnalysisCardView() override;

    // The factor the content area is drawn at: at most 1.
    double scale() const { return scaleFor(contentsRect().width()); }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Line {
        QString text;
        bool second = false;  // the sub-stat roll's pair, in the on-error colour
    };
    struct Item {
        enum Kind { kPicture, kText, kRow } kind = kText;
        int fontSize = 15;
        QString text;             // a text item's text
        std::vector<Line> texts;  // a row: label, value, and the second pair's label and value
        int height = 0;
        bool split = false;  // a row too wide for the area: its second pair on a line of its own
    };
    double scaleFor(int contentWidth) const;
    // The texts in the interface language, laid out.
    void makeItems();
    void layoutItems();
    QFont fontOf(int pixelSize) const;
    int textsWidth(const Item& row, std::size_t from, std::size_t to) const;
    void paintPicture(QPainter& p, const QRectF& box) const;
    void paintRow(QPainter& p, const Item& row, double top) const;

    std::unique_ptr<const AnalysisCard> card_;
    const PanelEnv& env_;
    int width_;
    int height_;  // the content area's height; more when its items need more
    std::vector<Item> items_;
    ImageSource::Outcome outcome_ = ImageSource::Outcome::transparent;
    std::optional<ImageHint> hint_;
    QImage picture_;
};

// Opens the dialog over the window that holds `context`; nullptr when it has no overlay host.
// `done` runs once, when the dialog closes, with its result ("user1" after a tap on a card, an
// empty text otherwise).
QWidget* showPanelAnalysis(QWidget* context, std::function<void(const QString& result)> done = {});
