/*
 * A button whose tap handler belongs to its owner, which receives a start callback, a stop
 * callback and the current state. startTimer marks the button Busy, runs the animation forward and
 * starts a repeating tick that lowers the count. Every change of state or count goes through
 * rebuild. rebuild swaps the idle child for a fresh loader view, and once a busy count reaches 0
 * it turns the animation backward. The animation value t_ sets the width (200 down to 30 pixels),
 * the corner radius and sizeHint, and its backward finish returns the button to Idle.
 */
#include "gui/kavrel_timer_button.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include "gui/theme.h"
#include "utils/delays.h"
#include "utils/logging.h"

// Any state other than Idle yields the Busy text.
QString buttonStateText(ButtonState state) {
    return state == ButtonState::Idle ? QStringLiteral("ButtonState.Idle")
                                      : QStringLiteral("ButtonState.Busy");
}

KavrelTimerButton::KavrelTimerButton(QWidget* child, QColor color, Loader loader, OnTap onTap,
                                     QWidget* parent)
    : QAbstractButton(parent),
      child_(child),
      color_(color),
      loader_(std::move(loader)),
      onTap_(std::move(onTap)),
      animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("kavrelTimerButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // setAnimationValue maps this 0-to-1 value to width, so 0 is the wide idle shape and 1 the
    // shrunk pill.
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(delays().timerButtonAnimationMs);
    animation_->setEasingCurve(QEasingCurve::InOutCirc);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setAnimationValue(v.toDouble()); });
    // A forward finish changes nothing: the button stays Busy and shrunk until its count reaches
    // 0.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        // Back at the start: the button is idle again.
        if (animation_->direction() == QAbstractAnimation::Backward) {
            setAnimationValue(0);
            btn_ = ButtonState::Idle;
            rebuild();
        }
    });
    // Each click goes to the owner. The start callback drops startTimer's result, so the owner is
    // not told when a 0 is refused.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!onTap_) return;
        onTap_([this](int seconds) { startTimer(seconds); }, [this] { stopTimer(); }, btn_);
    });
    // Reparenting makes the button delete the child along with itself.
    if (child_) child_->setParent(this);
    btn_ = ButtonState::Idle;
    // minWidth_ equals the height, so the fully shrunk button is a 30 by 30 square.
    minWidth_ = buttonHeight;
    setFixedSize(idleWidth, buttonHeight);
    rebuild();
}

KavrelTimerButton::~KavrelTimerButton() {
    // Both are stopped so that no tick or animation step calls back into this button while it is
    // being destroyed.
    if (timer_) timer_->stop();
    animation_->stop();
}

bool KavrelTimerButton::startTimer(int seconds, QString* error) {
    logger().info("startTimer");
    // On refusal nothing is touched: the state, count, timer and animation stay as they were.
    if (seconds <= 0) {
        if (error) *error = QStringLiteral("Count Down Time can not be null");
        return false;
    }
    // Starting during a countdown is allowed: the animation keeps its place and the count is
    // replaced, so 5 left followed by startTimer(10) gives 10.
    animateForward();
    secondsLeft_ = seconds;
    // One countdown at a time, so the count always falls by one a second.
    if (!timer_) {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, &KavrelTimerButton::tick);
    }
    // start() on an active QTimer restarts its interval, so the first tick of a new count comes
    // one full interval later.
    timer_->start(delays().countdownTickMs);
    rebuild();
    return true;
}

void KavrelTimerButton::stopTimer() {
    logger().info("stopTimer");
    // Setting 0 before rebuild is what makes rebuild start the grow-back.
    secondsLeft_ = 0;
    rebuild();
    if (timer_) timer_->stop();
}

bool KavrelTimerButton::countdownRunning() const {
    return timer_ && timer_->isActive();
}

void KavrelTimerButton::tick() {
    // With 3 seconds the ticks give 2, 1 and 0, and at 0 rebuild reverses the animation. The next
    // tick finds 0 and stops the timer, so countdownRunning stays true for one interval past 0.
    if (secondsLeft_ > 0) {
        --secondsLeft_;
        rebuild();
    } else {
        timer_->stop();
    }
}

void KavrelTimerButton::animateForward() {
    btn_ = ButtonState::Busy;
    animation_->setDirection(QAbstractAnimation::Forward);
    // If the animation is running, for instance growing back, the direction flip alone turns it
    // around from where it stands.
    if (animation_->state() != QAbstractAnimation::Running) {
        // Already fully shrunk: only the state changes.
        if (t_ >= 1.0) return;
        animation_->start();
    }
}

void KavrelTimerButton::animateReverse() {
    // A running animation is turned around where it stands, and its backward finish later sets
    // Idle.
    if (animation_->state() == QAbstractAnimation::Running) {
        animation_->setDirection(QAbstractAnimation::Backward);
        return;
    }
    if (t_ <= 0.0) {  // already wide: dismissed at once
        btn_ = ButtonState::Idle;
        return;
    }
    animation_->setDirection(QAbstractAnimation::Backward);
    animation_->start();
}

void KavrelTimerButton::rebuild() {
    const bool busy = btn_ == ButtonState::Busy;
    // A busy button at count 0 must grow back, unless the animation is already running backward.
    if (busy && secondsLeft_ == 0) {
        const bool reversing = animation_->state() == QAbstractAnimation::Running &&
                               animation_->direction() == QAbstractAnimation::Backward;
        if (!reversing) animateReverse();
    }
    // Each rebuild drops the previous busy view and asks the loader for a new one, so every count
    // gets its own view. Deletion waits for the event loop.
    if (busyView_) {
        busyView_->hide();
        busyView_->deleteLater();
        busyView_ = nullptr;
    }
    // btn_ is read again instead of busy, because animateReverse may have just set Idle when t_
    // was 0.
    if (btn_ == ButtonState::Busy && loader_) {
        busyView_ = loader_(secondsLeft_);
        if (busyView_) {
            busyView_->setParent(this);
            // Mouse-transparent, so presses on the count reach the button.
            busyView_->setAttribute(Qt::WA_TransparentForMouseEvents);
            busyView_->show();
        }
    }
    if (child_) child_->setVisible(btn_ == ButtonState::Idle);
    placeView();
    update();
}

void KavrelTimerButton::setAnimationValue(double t) {
    t_ = t;
    // Linear from idleWidth to minWidth_: with t_ at 0.5 the width is 200 + (30 − 200) × 0.5 = 115
    // pixels.
    const int width = qRound(idleWidth + (minWidth_ - idleWidth) * t_);
    setFixedSize(width, buttonHeight);
    placeView();
    update();
}

void KavrelTimerButton::placeView() {
    QWidget* view = currentView();
    if (!view) return;
    // The view gets its size hint cut to the button, but no less than its minimum hint (also cut),
    // and is centred. A 50×20 hint in a 30×30 button becomes 30×20 at (0, 5).
    const QSize s =
        view->sizeHint().boundedTo(size()).expandedTo(view->minimumSizeHint().boundedTo(size()));
    view->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

QWidget* KavrelTimerButton::currentView() const {
    return btn_ == ButtonState::Idle ? child_ : busyView_;
}

QSize KavrelTimerButton::sizeHint() const {
    // Uses the same formula as setAnimationValue, so layouts see the current width.
    return {qRound(idleWidth + (minWidth_ - idleWidth) * t_), buttonHeight};
}

void KavrelTimerButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    placeView();
}

bool KavrelTimerButton::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) placeView();
    return QAbstractButton::event(event);
}

void KavrelTimerButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius goes from 5 to 15 with t_. At 1 it is half the 30-pixel height, so the 30×30
    // square becomes a circle.
    const double radius = idleRadius + (busyRadius - idleRadius) * t_;
    QColor fill = color_;
    if (isDown()) fill = fillUnderPointer(fill);  // its label stays readable
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    if (hasFocus()) {
        // The focus ring is drawn 1 pixel inside the edge, in a darker shade of the fill.
        p.setPen(QPen(fill.darker(140), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }
}
