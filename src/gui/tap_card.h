#pragma once
// A raised card that the user taps (a picture, an artifact summary, a dialog entry): a click
// inside it, or Space or Enter while it has the focus, reports a tap.
#include "gui/card.h"

class TapCard : public Card {
    Q_OBJECT
  public:
    explicit TapCard(QWidget* parent = nullptr);

    // The size the card asks for (a dialog entry's row); it can still be narrowed.
    void setPreferredSize(QSize size);
    QSize sizeHint() const override;

  signals:
    void tapped();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool pressed_ = false;
    bool hovered_ = false;
    QSize preferred_;
};
