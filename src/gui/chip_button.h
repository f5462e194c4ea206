#pragma once
// A chip: a pill-shaped checkable button. Its text wraps between words once it is longer than a
// chip likes to be, or longer than the width the chip gets (it can narrow down to its longest
// word), and the chip is as high as the wrapped text needs. "&" shows as written instead of
// being taken for a shortcut mark.
#include <QPushButton>

class ChipButton : public QPushButton {
    Q_OBJECT
  public:
    explicit ChipButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
