// The countdown button: shrinking to a pill while it counts down one step a second, growing
// back at 0 or when stopped, the owner's tap handler, and the refused start.
#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include "gui/kavrel_timer_button.h"
#include "utils/delays.h"
#include "utils/logging.h"

class TestCountdownButton : public QObject {
    Q_OBJECT
    QList<int> shown_;       // the counts the busy view was made for
    QList<qint64> shownAt_;  // and when
    QList<ButtonState> taps_;
    std::vector<std::string> log_;
    QElapsedTimer clock_;
    KavrelTimerButton::Start start_;
    KavrelTimerButton::Stop stop_;
    QWidget host_;  // a parent, as in a dialog

    std::unique_ptr<KavrelTimerButton> make() {
        auto* label = new QLabel(QStringLiteral("import"));
        label->setObjectName(QStringLiteral("idleLabel"));
        auto button = std::make_unique<KavrelTimerButton>(
            label, QColor(Qt::blue),
            [this](int seconds) {
                shown_ << seconds;
                shownAt_ << clock_.elapsed();
                auto* v = new QLabel(QString::number(seconds));
                v->setObjectName(QStringLiteral("busyLabel"));
                return v;
            },
            [this](const KavrelTimerButton::Start& start, const KavrelTimerButton::Stop& stop,
                   ButtonState state) {
                taps_ << state;
                start_ = start;
                stop_ = stop;
            },
            &host_);
        button->show();
        return button;
    }
    QString shownText(KavrelTimerButton& b) const {
        auto* view = qobject_cast<QLabel*>(b.currentView());
        return view ? view->text() : QString();
    }
    int tick() const { return delays().countdownTickMs; }

  private slots:
    void initTestCase() {
        delays() = Delays::shortened();
        host_.resize(300, 60);
        host_.show();
        logger().setSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void cleanupTestCase() { logger().setSink({}); }
    void init() {
        shown_.clear();
        shownAt_.clear();
        taps_.clear();
        log_.clear();
        clock_.start();
    }

    void stateText() {
        QCOMPARE(buttonStateText(ButtonState::Idle), QStringLiteral("ButtonState.Idle"));
        QCOMPARE(buttonStateText(ButtonState::Busy), QStringLiteral("ButtonState.Busy"));
    }

    // 3, 2, 1, 0 at one-step intervals; then the button grows back to 200 and shows its label.
    void countdownRunsDownAndGrowsBack() {
        auto b = make();
        QCOMPARE(b->size(), QSize(200, 30));
        QCOMPARE(shownText(*b), QStringLiteral("import"));
        QVERIFY(b->startTimer(3));
        QCOMPARE(b->state(), ButtonState::Busy);
        QCOMPARE(shownText(*b), QStringLiteral("3"));
        QTRY_COMPARE(b->width(), 30);  // fully shrunk: as wide as it is high
        QCOMPARE(b->animationValue(), 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(b->state(), ButtonState::Idle, 20 * tick());
        QCOMPARE(shown_, (QList<int>{3, 2, 1, 0}));
        for (int i = 1; i < shownAt_.size(); ++i)
            QVERIFY2(shownAt_[i] - shownAt_[i - 1] >= tick() * 8 / 10,
                     qPrintable(QString::number(i)));
        QCOMPARE(b->size(), QSize(200, 30));
        QCOMPARE(shownText(*b), QStringLiteral("import"));
        QVERIFY(b->currentView()->isVisible());
        QTRY_VERIFY(!b->countdownRunning());  // the tick at 0 cancels the timer
        QTest::qWait(3 * tick());
        QCOMPARE(shown_.size(), 4);
        QVERIFY(std::any_of(log_.begin(), log_.end(), [](const std::string& l) {
            return l.find("startTimer") != std::string::npos;
        }));
    }

    // Stop: the count shows 0, the button grows back at once and the timer no longer ticks.
    void stopDuringACountdown() {
        auto b = make();
        b->startTimer(50);
        QTRY_COMPARE(b->width(), 30);
        QTRY_VERIFY(shown_.size() >= 2);
        b->stopTimer();
        QCOMPARE(b->secondsLeft(), 0);
        QCOMPARE(shown_.last(), 0);
        QVERIFY(!b->countdownRunning());
        QTRY_COMPARE(b->state(), ButtonState::Idle);
        QCOMPARE(b->width(), 200);
        const int calls = shown_.size();
        QTest::qWait(3 * tick());
        QCOMPARE(shown_.size(), calls);
        QVERIFY(std::any_of(log_.begin(), log_.end(), [](const std::string& l) {
            return l.find("stopTimer") != std::string::npos;
        }));
    }

    // Every press goes to the owner with the state; a press while busy does not restart.
    void pressesGoToTheOwner() {
        auto b = make();
        QTest::mouseClick(b.get(), Qt::LeftButton, {}, QPoint(100, 15));
        QCOMPARE(taps_, QList<ButtonState>{ButtonState::Idle});
        QCOMPARE(b->state(), ButtonState::Idle);  // the owner decides; this owner did nothing
        start_(20);                               // the owner's start operation
        QCOMPARE(b->secondsLeft(), 20);
        QTRY_COMPARE(b->secondsLeft(), 19);
        QTest::mouseClick(b.get(), Qt::LeftButton, {}, QPoint(b->width() / 2, 15));
        QCOMPARE(taps_.last(), ButtonState::Busy);
        QVERIFY(b->secondsLeft() <= 19);
        stop_();
        QTRY_COMPARE(b->state(), ButtonState::Idle);
    }

    // A start with 0 is refused after its log line; the button stays idle and wide.
    void zeroIsRefused() {
        auto b = make();
        QString error;
        QVERIFY(!b->startTimer(0, &error));
        QCOMPARE(error, QStringLiteral("Count Down Time can not be null"));
        QCOMPARE(log_.size(), std::size_t(1));
        QVERIFY(log_.front().find("startTimer") != std::string::npos);
        QCOMPARE(b->state(), ButtonState::Idle);
        QTest::qWait(2 * delays().timerButtonAnimationMs);
        QCOMPARE(b->width(), 200);
        QVERIFY(shown_.isEmpty());
    }

    // Stopping or destroying a button that never started is harmless.
    void stopAndDisposeBeforeAnyStart() {
        auto b = make();
        b->stopTimer();
        QCOMPARE(b->state(), ButtonState::Idle);
        QCOMPARE(b->secondsLeft(), 0);
        b.reset();
        auto c = make();
        c->startTimer(5);
        c.reset();  // while counting: the timer goes with it
        QTest::qWait(3 * tick());
    }

    // A start right after a finished countdown still counts down one step a tick.
    void restartRightAfterTheEnd() {
        auto b = make();
        b->startTimer(1);
        QTRY_COMPARE(b->secondsLeft(), 0);
        b->startTimer(2);
        shown_.clear();
        shownAt_.clear();
        clock_.restart();
        QTRY_COMPARE_WITH_TIMEOUT(b->state(), ButtonState::Idle, 20 * tick());
        QCOMPARE(shown_, (QList<int>{1, 0}));
        QVERIFY(shownAt_[1] - shownAt_[0] >= tick() * 8 / 10);
        QVERIFY(shownAt_[0] >= tick() * 8 / 10);
    }
};

QTEST_MAIN(TestCountdownButton)
#include "test_countdown_button.moc"
