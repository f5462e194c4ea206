/*
 * Draws a three-quarter arc that a 16 ms timer turns 8 degrees per tick, running only while the
 * widget is shown.
 */
#include "gui/progress_ring.h"

#include <QPainter>
#include <QTimer>

ProgressRing::ProgressRing(QColor colour, QWidget* parent)
    : QWidget(parent), colour_(colour), timer_(new QTimer(this)) {
    setFixedSize(sizeHint());
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 8) % 360;
        update();
    });
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour_, 4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    // Qt arc angles are in sixteenths of a degree; the negative start turns the arc clockwise as
    // angle_ grows.
    p.drawArc(r, -angle_ * 16, 270 * 16);
}

void ProgressRing::showEvent(QShowEvent*) { timer_->start(); }
void ProgressRing::hideEvent(QHideEvent*) { timer_->stop(); }
