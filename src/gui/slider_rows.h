#pragma once
// Rows of a label and its slider. Where the widest label and a slider of at least the minimum
// width fit side by side, the labels form a column and every slider takes the rest of its row,
// so all sliders are equally long; in a narrower place each slider goes under its label and
// takes the whole width. Rows are spread evenly over any height beyond what they need.
#include <QLayout>
#include <QList>

class SliderRowsLayout : public QLayout {
  public:
    explicit SliderRowsLayout(QWidget* parent = nullptr, int minSliderWidth = 140);
    ~SliderRowsLayout() override;

    void addRow(QWidget* label, QWidget* slider);
    // Whether the sliders stand under their labels at this width.
    bool stackedAt(int width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void invalidate() override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    int labelWidth() const;
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;  // label, slider, label, slider, ...
    int minSliderWidth_;
    // The last answer of heightForWidth, asked again and again while nothing changes.
    mutable int hfwWidth_ = -1;
    mutable int hfwHeight_ = 0;
};
