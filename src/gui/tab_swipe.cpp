#include "gui/tab_swipe.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QVariantAnimation>

namespace {
// One notch of a mouse wheel; a touchpad reaches it after a short sideways stroke.
constexpr int kWheelStep = 120;
// A wheel or touchpad gesture ends when its events pause this long (ms).
constexpr quint64 kWheelPause = 300;

// A widget that drags sideways itself, or sits in one that does, keeps its drags and wheels.
bool dragsSideways(QWidget* w, const QWidget* body) {
    for (; w && w != body; w = w->parentWidget()) {
        if (qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w))
            return true;
        if (auto* label = qobject_cast<QLabel*>(w);
            label && (label->textInteractionFlags() & Qt::TextSelectableByMouse))
            return true;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w);
            area && area->horizontalScrollBar()->maximum() > area->horizontalScrollBar()->minimum())
            return true;
    }
    return false;
}

// The tab that was shown, sliding out the way the finger went while the new one shows beneath.
class SlidingPicture : public QWidget {
  public:
    SlidingPicture(QWidget* over, QPixmap picture, int towards)
        : QWidget(over), picture_(std::move(picture)), towards_(towards) {
        setObjectName(QStringLiteral("tabSlide"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(over->rect());
        auto* slide = new QVariantAnimation(this);
        slide->setDuration(180);
        slide->setStartValue(0.0);
        slide->setEndValue(1.0);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            progress_ = v.toDouble();
            update();
        });
        connect(slide, &QVariantAnimation::finished, this, &QObject::deleteLater);
        show();
        raise();
        slide->start();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawPixmap(QPointF(towards_ * progress_ * width(), 0), picture_);
    }

  private:
    QPixmap picture_;
    int towards_;  // -1: to the left, 1: to the right
    double progress_ = 0;
};
}  // namespace

TabSwipe::TabSwipe(QWidget* body, QTabBar* tabs)
    : QObject(body),
      body_(body),
      tabs_(tabs),
      next_({GestureLine(SwipeDirection::left)}),
      previous_({GestureLine(SwipeDirection::right)}) {
    // The whole application's events, since a control in the body that takes a press keeps the
    // drag that follows from the body.
    qApp->installEventFilter(this);
}

bool TabSwipe::inBody(const QWidget* w) const {
    return w == body_ || body_->isAncestorOf(w);
}

bool TabSwipe::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (!cancelling_ && watched->isWidgetType())
                mouseEvent(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Wheel:
            if (watched->isWidgetType())
                wheelEvent(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event));
            break;
        default:
            break;
    }
    // The events go on as they would: a swipe cancels its control's press instead.
    return false;
}

void TabSwipe::mouseEvent(QWidget* target, QMouseEvent* event) {
    // A mouse event travels out from the widget under the pointer through its parents, each
    // step seen here: the first step counts, the others find nothing new.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (event->button() != Qt::LeftButton || event->timestamp() == pressStamp_) return;
            pressStamp_ = event->timestamp();
            pressed_ = nullptr;
            swiped_ = false;
            if (!inBody(target) || dragsSideways(target, body_)) return;
            pressed_ = target;
            last_ = event->globalPosition();  // on the screen: the list may scroll under it
            next_.panStart();
            previous_.panStart();
            return;
        case QEvent::MouseMove: {
            if (!pressed_ || swiped_ || !(event->buttons() & Qt::LeftButton)) return;
            const QPointF delta = event->globalPosition() - last_;
            last_ = event->globalPosition();
            if (delta.isNull()) return;
            int by = 0;
            if (next_.panUpdate(delta.x(), delta.y()) == SwipeSequence::Report::completed) by = 1;
            if (previous_.panUpdate(delta.x(), delta.y()) == SwipeSequence::Report::completed)
                by = -1;
            if (by == 0) return;
            swiped_ = true;
            cancelPress(event);
            step(by);
            return;
        }
        case QEvent::MouseButtonRelease:
            if (event->button() == Qt::LeftButton) pressed_ = nullptr;
            return;
        default:
            return;
    }
}

void TabSwipe::cancelPress(const QMouseEvent* event) {
    // A release far outside the pressed control: a button or card lets go of its press without
    // a click, and the drag scrolling around it ends.
    const QPointF away(-1e6, -1e6);
    QMouseEvent release(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton,
                        event->modifiers(), event->pointingDevice());
    cancelling_ = true;
    QCoreApplication::sendEvent(pressed_, &release);
    cancelling_ = false;
}

void TabSwipe::wheelEvent(QWidget* target, QWheelEvent* event) {
    if (!inBody(target) || dragsSideways(target, body_)) return;
    // A wheel event also travels out through the parents, a copy at each step.
    const QPoint delta = event->angleDelta();
    if (event->timestamp() == lastWheel_ && delta == lastWheelDelta_) return;
    if (event->timestamp() - lastWheel_ > kWheelPause || event->phase() == Qt::ScrollBegin) {
        wheelTravel_ = 0;
        wheelSpent_ = false;
    }
    lastWheel_ = event->timestamp();
    lastWheelDelta_ = delta;
    if (std::abs(delta.y()) >= std::abs(delta.x())) {
        // A gesture that scrolls the list moves no tab, however it drifts sideways later.
        wheelSpent_ = true;
        return;
    }
    if (wheelSpent_) return;
    wheelTravel_ += delta.x();
    if (std::abs(wheelTravel_) >= kWheelStep) {
        wheelSpent_ = true;
        step(wheelTravel_ < 0 ? 1 : -1);  // a leftward scroll shows what lies to the right
    }
}

void TabSwipe::step(int by) {
    if (!tabs_) return;
    const int from = tabs_->currentIndex();
    const int to = qBound(0, from + by, tabs_->count() - 1);
    if (to == from) return;
    const QPixmap shown = body_->isVisible() ? body_->grab() : QPixmap();
    tabs_->setCurrentIndex(to);
    if (!shown.isNull()) new SlidingPicture(body_, shown, by > 0 ? -1 : 1);
}
