/*
 * TapCard makes a Card behave like a button. A left press sets pressed_, and a left release inside
 * the card after that press emits tapped(). Space, Return or Enter emit tapped() at once.
 * pressed_, hovered_ and the focus only drive paintEvent, which draws a splash or a focus ring
 * over the card's face after Card has painted it.
 */
#include "gui/tap_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "gui/theme.h"

TapCard::TapCard(QWidget* parent) : Card(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Content stays four pixels inside the shadow margin on every side.
    setContentsMargins(shadowMargin + 4, shadowMargin + 4, shadowMargin + 4, shadowMargin + 4);
}

void TapCard::setPreferredSize(QSize size) {
    preferred_ = size;
    updateGeometry();
}

QSize TapCard::sizeHint() const {
    // An invalid preferred size, which is the default, falls back to Card's own hint.
    return preferred_.isValid() ? preferred_ : Card::sizeHint();
}

void TapCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return Card::mousePressEvent(event);
    pressed_ = true;
    update();
    event->accept();
}

void TapCard::mouseReleaseEvent(QMouseEvent* event) {
    // A release without an earlier press on this card, or with another button, goes to Card
    // unchanged.
    if (event->button() != Qt::LeftButton || !pressed_) return Card::mouseReleaseEvent(event);
    pressed_ = false;
    update();
    event->accept();
    // A release dragged outside the card clears the press and repaints, but reports no tap.
    if (rect().contains(event->position().toPoint())) emit tapped();
}

void TapCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            emit tapped();
            return;
        default:
            Card::keyPressEvent(event);
    }
}

void TapCard::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    Card::enterEvent(event);
}

void TapCard::leaveEvent(QEvent* event) {
    hovered_ = false;
    // Leaving cancels the press, so a release after coming back in is handed to Card and emits no
    // tap.
    pressed_ = false;
    update();
    Card::leaveEvent(event);
}

void TapCard::paintEvent(QPaintEvent* event) {
    Card::paintEvent(event);
    if (!pressed_ && !hovered_ && !hasFocus()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face =
        QRectF(rect()).adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 1);
    QPainterPath path;
    path.addRoundedRect(face, radius, radius);
    // The tap's splash: blue at alpha 30 while pressed, a lighter veil on hover, the theme's
    // colour around the face while it has the focus (in the shade of it that stands out on the
    // white card).
    if (pressed_)
        p.fillPath(path, QColor(33, 150, 243, 30));
    else if (hovered_)
        p.fillPath(path, QColor(0, 0, 0, 10));
    if (hasFocus()) {
        p.setPen(QPen(primaryInk(ThemeController::instance().scheme()), 2));
        p.drawPath(path);
    }
}
