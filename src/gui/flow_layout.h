#pragma once
// A wrapping row: items are laid out one after another and start a new line when the next one
// does not fit; each line's items are centred vertically. An item wider than the whole width is
// narrowed to it (down to its minimum width) and, when its height depends on its width (a
// wrapping chip), made as high as that width needs. An item that expands horizontally (a slider)
// takes the room its line leaves, up to its maximum width. The block of lines is as wide as its
// widest line and stands at the right edge, unless told otherwise.
#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
  public:
    explicit FlowLayout(QWidget* parent = nullptr, int lineSpacing = 10);
    ~FlowLayout() override;

    // A fixed gap of `width` pixels, an item of its own.
    void addGap(int width);
    // Lines start at the left edge instead, with `gap` pixels between neighbours on a line.
    void setLeftAligned(int gap);
    // Qt::AlignLeft or Qt::AlignRight: where the block of lines stands; Qt::AlignHCenter: each
    // line in the middle. `gap`: the room between neighbours on a line.
    void setLineAlignment(Qt::Alignment alignment, int gap);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Lays the items out in `rect` (placing them when `apply`) and returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int lineSpacing_;
    Qt::Alignment lineAlignment_ = Qt::AlignRight;
    int itemGap_ = 0;
};
