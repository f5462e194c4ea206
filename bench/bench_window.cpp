// The whole main window after one change of the build, as the player sees it: the build state
// stores the change and the engine runs, then, on the next event-loop turn, every panel built
// so far refreshes from the state and the window lays itself out and paints (offscreen). The
// window is the program's own, with the application stylesheet, on the bundled catalogue, at
// 1600 x 1000; bars jump to their widths (no animation) so that one change is one iteration.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "bench_support.h"
#include "calculator/character_choice.h"
#include "calculator/global_state.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "components/side_panel.h"
#include "components/side_panel_parts.h"
#include "engine/buildcalc.h"
#include "gui/theme.h"
#include "gui/theme_fade.h"
#include "support/thread_clock.h"
#include "utils/build_record_writer.h"
#include "utils/logging.h"

namespace {
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The program's start of the whole window (at 1600 x 1000 unless told), until the start is over and
// the window has settled.
void startWholeWindow(HomePage& home, QRect geometry = QRect(0, 0, 1600, 1000)) {
    bool restored = false;
    QObject::connect(&home, &HomePage::restored, [&] { restored = true; });
    MainFrame* frame = home.frame();
    frame->setGeometry(geometry);
    frame->show();
    home.start();
    while (!restored) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 5; ++i) settle();
}

// One iteration; a function of its own so that a profiler can collect it alone
// (valgrind --tool=callgrind --toggle-collect='*oneChange*').
[[gnu::noinline]] void oneChange(GlobalState& gs, GlobalState::Int level) {
    gs.setLevel(level);
    settle();
}
}  // namespace

static void BM_WindowRefresh(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = setUpWindowBench(dir);
    {
        HomePage home(source);
        startWholeWindow(home);

        GlobalState& gs = GlobalState::instance();
        const GlobalState::Int levels[2] = {80, 90};
        unsigned i = 0;
        for (auto _ : state) oneChange(gs, levels[i++ & 1]);
        if (!lastPassStatus().ok) state.SkipWithError("the engine pass failed");
    }
    GlobalState::instance().setEngine({});
    logger().setSink({});
}
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A change of theme (a character of another element) in the whole window: the picture the fade
// starts from, the palette and stylesheet of the new theme, then the refresh, layout and paint.
static void BM_ThemeChange(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = setUpWindowBench(dir);
    {
        HomePage home(source);
        startWholeWindow(home);
        state.counters["widgets"] = double(QApplication::allWidgets().size());
        const int ids[2] = {3, 5};
        unsigned i = 0;
        for (auto _ : state) {
            ThemeController::instance().selectTheme(ids[i++ & 1]);
            settle();
        }
    }
    GlobalState::instance().setEngine({});
    logger().setSink({});
}
BENCHMARK(BM_ThemeChange)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A change of element as the player makes it, in a window shown on a display at 1920 x 1080,
// where painting reaches a real backing store and every frame of the fade is paid for: a tap on
// a character of another element in the open drawer (argument 0), or the footer's Paste of a
// build of another element (argument 1); each iteration lasts until the fade has ended and the
// window has stopped painting. Registered only on an X display
// (`Xvfb :99 -screen 0 1920x1080x24 &`, then DISPLAY=:99 QT_QPA_PLATFORM=xcb).
// Counters, per change: the window thread's CPU time; from the tap, the fade's first frame, the
// first frame that differs from the screen before the tap, and the last frame (settled), in wall
// time and, for the first two, in the thread's CPU time spent until then (which a loaded machine
// does not stretch); the longest turn of the event loop meanwhile (a hover waits that long to
// paint).
namespace {
class ChangeWatch : public QObject {
  public:
    explicit ChangeWatch(MainFrame* frame) : frame_(frame) {
        qApp->installEventFilter(this);
        ticker_.setInterval(kTickMs);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longestTurn_ = qMax(longestTurn_, now - lastTick_ - kTickMs);
            lastTick_ = now;
        });
    }
    ~ChangeWatch() override { qApp->removeEventFilter(this); }

    void begin() {
        firstFade_ = firstChange_ = lastPaint_ = -1;
        firstFadeCpu_ = firstChangeCpu_ = -1;
        longestTurn_ = 0;
        clock_.start();
        lastTick_ = 0;
        cpu_ = threadCpuMs();
        ticker_.start();
    }
    // Runs the event loop until the fade is over and nothing painted for a while.
    void waitUntilSettled() {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const qint64 now = clock_.elapsed();
            if (!ThemeFade::over(frame_) && now - qMax<qint64>(lastPaint_, 0) > kQuietMs)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
        ticker_.stop();
        cpu_ = threadCpuMs() - cpu_;
    }

    double cpuMs() const { return cpu_; }
    qint64 firstFadeMs() const { return firstFade_; }
    qint64 firstChangeMs() const { return firstChange_; }
    qint64 settledMs() const { return lastPaint_; }
    qint64 longestTurnMs() const { return longestTurn_; }
    double firstFadeCpuMs() const { return firstFadeCpu_; }
    double firstChangeCpuMs() const { return firstChangeCpu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !clock_.isValid()) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != frame_) return false;
        const qint64 now = clock_.elapsed();
        lastPaint_ = now;
        if (auto* fade = qobject_cast<ThemeFade*>(w)) {
            if (firstFade_ < 0) {
                firstFade_ = now;
                firstFadeCpu_ = threadCpuMs() - cpu_;
            }
            if (firstChange_ < 0 && fade->opacity() < 1.0) {
                firstChange_ = now;
                firstChangeCpu_ = threadCpuMs() - cpu_;
            }
        }
        return false;
    }

  private:
    static constexpr int kTickMs = 4;
    static constexpr int kQuietMs = 150;
    MainFrame* frame_;
    QElapsedTimer clock_;
    QTimer ticker_;
    qint64 lastTick_ = 0;
    qint64 firstFade_ = -1, firstChange_ = -1, lastPaint_ = -1, longestTurn_ = 0;
    double cpu_ = 0, firstFadeCpu_ = -1, firstChangeCpu_ = -1;
};

void tap(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Two characters of different elements: Ganyu (cryo) and Raiden Shogun (electro).
constexpr const char* kCharacters[2] = {"10000037", "10000052"};

[[gnu::noinline]] void oneElementChange(QWidget* control, ChangeWatch& watch) {
    watch.begin();
    tap(control);
    watch.waitUntilSettled();
}
}  // namespace

static void BM_ElementChangeShown(benchmark::State& state) {
    const bool paste = state.range(0) == 1;
    QTemporaryDir dir;
    const QString source = setUpWindowBench(dir);
    {
        HomePage home(source);
        MainFrame* frame = home.frame();
        startWholeWindow(home, QRect(0, 0, 1920, 1080));
        QString records[2];
        for (int i : {1, 0}) {
            selectCharacter(kCharacters[i]);
            records[i] = QString::fromStdString(exportdataText());
        }
        for (int i = 0; i < 10; ++i) settle();
        QWidget* pasteButton = frame->findChild<QWidget*>(QStringLiteral("pasteBuildButton"));
        SidePanel* drawer = nullptr;
        if (!paste) {
            frame->openDrawer();
            drawer = frame->findChild<SidePanel*>();
            while (drawer && !(drawer->characterEntry(kCharacters[0])->isEnabled() &&
                               drawer->characterEntry(kCharacters[1])->isEnabled()))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        if ((!paste && !drawer) || (paste && !pasteButton)) {
            state.SkipWithError("the drawer or the Paste button is missing");
            return;
        }
        ChangeWatch watch(frame);
        for (int i = 0; i < 10; ++i) settle();
        double cpu = 0, firstFade = 0, firstChange = 0, settled = 0, longest = 0;
        double firstFadeCpu = 0, firstChangeCpu = 0;
        unsigned i = 0;
        for (auto _ : state) {
            const int next = int(++i & 1);  // Raiden first: the window shows Ganyu
            if (paste) QGuiApplication::clipboard()->setText(records[next]);
            QWidget* control = pasteButton;
            if (!paste) control = drawer->characterEntry(QString::fromLatin1(kCharacters[next]));
            oneElementChange(control, watch);
            cpu += watch.cpuMs();
            firstFade += double(watch.firstFadeMs());
            firstChange += double(watch.firstChangeMs());
            settled += double(watch.settledMs());
            firstFadeCpu += watch.firstFadeCpuMs();
            firstChangeCpu += watch.firstChangeCpuMs();
            longest = qMax(longest, double(watch.longestTurnMs()));
            if (GlobalState::instance().currentCharacter() != kCharacters[next])
                state.SkipWithError("the character did not change");
        }
        const double n = double(qMax<qint64>(1, state.iterations()));
        state.counters["cpuMs"] = cpu / n;
        state.counters["firstFadeMs"] = firstFade / n;
        state.counters["firstChangedMs"] = firstChange / n;
        state.counters["settledMs"] = settled / n;
        state.counters["firstFadeCpuMs"] = firstFadeCpu / n;
        state.counters["firstChangedCpuMs"] = firstChangeCpu / n;
        state.counters["longestTurnMs"] = longest;
    }
    GlobalState::instance().setEngine({});
    logger().setSink({});
}

void registerShownWindowBenchmarks() {
    // Offscreen, nothing reaches a screen: the measure would miss what a shown window pays.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr,
                     "BM_ElementChangeShown skipped: no X display (run it with "
                     "DISPLAY=:N QT_QPA_PLATFORM=xcb, e.g. under Xvfb)\n");
        return;
    }
    benchmark::RegisterBenchmark("BM_ElementChangeShown", BM_ElementChangeShown)
        ->Arg(0)
        ->Arg(1)
        ->ArgName("paste")
        ->Unit(benchmark::kMillisecond)
        ->Iterations(12);
}
