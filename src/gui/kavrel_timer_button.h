#pragma once
// A button that counts down: once its owner starts a countdown it shrinks from a wide rounded
// rectangle to a small pill and shows the seconds left instead of its label, then grows back
// when the count reaches zero or the owner stops it. Every press goes to the owner's tap
// handler with the start and stop operations and the current state; the owner decides.
#include <functional>

#include <QAbstractButton>
#include <QColor>
#include <QString>

class QTimer;
class QVariantAnimation;

enum class ButtonState { Idle, Busy };

// "ButtonState.Idle", "ButtonState.Busy".
QString buttonStateText(ButtonState state);

class KavrelTimerButton : public QAbstractButton {
    Q_OBJECT
  public:
    using Loader = std::function<QWidget*(int secondsLeft)>;
    using Start = std::function<void(int seconds)>;
    using Stop = std::function<void()>;
    using OnTap = std::function<void(const Start& start, const Stop& stop, ButtonState state)>;

    static constexpr int buttonHeight = 30;
    static constexpr int idleWidth = 200;
    static constexpr int idleRadius = 5;
    static constexpr int busyRadius = buttonHeight / 2;

    // `child` is shown while idle, the view that `loader` makes for the seconds left while
    // busy. The button owns both.
    KavrelTimerButton(QWidget* child, QColor color, Loader loader, OnTap onTap,
                      QWidget* parent = nullptr);
    ~KavrelTimerButton() override;

    // Starts a countdown of `seconds`: the button shrinks and shows the count, which falls by
    // one a second down to 0; then it grows back. 0 (or less) is refused with the error
    // "Count Down Time can not be null" and nothing changes.
    bool startTimer(int seconds, QString* error = nullptr);
    // Ends the countdown at once: the count becomes 0 and the button grows back.
    void stopTimer();

    ButtonState state() const { return btn_; }
    int secondsLeft() const { return secondsLeft_; }
    // 0 idle and wide, 1 fully shrunk.
    double animationValue() const { return t_; }
    int minWidth() const { return minWidth_; }
    bool countdownRunning() const;
    // The fill colour (the owner follows the theme with it).
    void setColor(const QColor& color) {
        color_ = color;
        update();
    }
    // The view shown now: the child while idle, the loader's view while busy.
    QWidget* currentView() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A view whose text changed (a new language) asks for room: it is placed again.
    bool event(QEvent* event) override;

  private:
    void animateForward();
    void animateReverse();
    void tick();
    // Shows the view for the current state and count (the state's "rebuild").
    void rebuild();
    void placeView();
    void setAnimationValue(double t);

    QWidget* child_;
    QWidget* busyView_ = nullptr;
    QColor color_;
    Loader loader_;
    OnTap onTap_;
    QVariantAnimation* animation_;
    QTimer* timer_ = nullptr;  // none until the first start
    ButtonState btn_ = ButtonState::Idle;
    int secondsLeft_ = 0;
    int minWidth_ = buttonHeight;
    double t_ = 0;
};
