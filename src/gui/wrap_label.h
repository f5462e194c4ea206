#pragma once
// A word-wrapped label that remembers its heights for the last widths it was asked about. Layouts
// ask a wrapped label for its height many times whenever anything around it changes, and QLabel
// lays its text out again for every question; the window's refresh after each change of the
// build spent a third of its time there.
#include <array>
#include <utility>

#include <QLabel>

class WrapLabel : public QLabel {
    Q_OBJECT
  public:
    explicit WrapLabel(QWidget* parent = nullptr);
    int heightForWidth(int width) const override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void forget() const;

    mutable QString text_;                                // the text the heights are for
    mutable int minimumWidth_ = 0;                        // and the minimum width
    mutable std::array<std::pair<int, int>, 4> heights_;  // width, height; width -1: none
};
