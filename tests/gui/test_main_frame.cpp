// The main window frame: loading state, app bar, the responsive grid and its heights, the
// swipe sequence, snack bars, overlays, dragging and focus.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "components/main_frame.h"
#include "gui/card.h"
#include "gui/chip_button.h"
#include "gui/overlay_host.h"
#include "gui/real_slider.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "gui/theme_fade.h"
#include "support/gui_fixture.h"
#include "support/pointer_drag.h"
#include "support/settings_file.h"
#include "support/style_changes.h"
#include "utils/delays.h"
#include "utils/element_type.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"
#include "variables/switches.h"

using Panel = MainFrame::Panel;

namespace {
using guitest::settle;

std::unique_ptr<MainFrame> makeFrame(int w, int h) {
    auto frame = std::make_unique<MainFrame>();
    if (!guitest::showLoaded(*frame, w, h)) return nullptr;
    return frame;
}

// The four panel columns of the grid, in order.
QList<QWidget*> columns(const MainFrame& f) {
    return {f.panel(Panel::characterBasic), f.weaponArtifactColumn(), f.panel(Panel::attribute),
            f.panel(Panel::skillDamage)};
}

int topIn(const MainFrame& f, QWidget* w) { return w->mapTo(f.scrollArea()->widget(), QPoint(0, 0)).y(); }

int naturalHeight(QWidget* w) {
    const int hfw = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : -1;
    return std::max({hfw >= 0 ? hfw : w->sizeHint().height(), w->minimumSizeHint().height(), w->minimumHeight()});
}

QColor centreColour(QWidget* w) { return w->grab().toImage().pixelColor(6, w->height() / 2); }

// The app bar's colour as the window shows it (fades included), beside its right end.
QColor appBarOnScreen(MainFrame& frame) {
    auto* bar = frame.findChild<QWidget*>(QStringLiteral("appBar"));
    const QPoint at = bar->mapTo(&frame, QPoint(bar->width() - 3, 3));
    return frame.grab().toImage().pixelColor(at);
}
QColor secondaryOf(int themeId) { return QColor::fromRgba(getThemeCollection().find(themeId).secondary); }

// The fade's length for one test; the other tests change themes at once.
struct ThemeFadeOn {
    explicit ThemeFadeOn(int ms) { delays().themeFadeMs = ms; }
    ~ThemeFadeOn() { delays().themeFadeMs = 0; }
};
}  // namespace

class TestMainFrame : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        delays() = Delays::shortened();
        usePreferencesIn(dir_);
        QVERIFY(guitest::loadTranslationsAndTheme());
    }
    void init() {
        Translator::instance().setLocale("en");
        switches().spoilermode = false;
    }

    void layout_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("perLine");
        QTest::addColumn<int>("height");  // 0: natural heights
        QTest::newRow("1600x1000") << QSize(1600, 1000) << 4 << 800;
        QTest::newRow("1600x900: never below 800") << QSize(1600, 900) << 4 << 800;
        QTest::newRow("1201x1100") << QSize(1201, 1100) << 4 << 900;
        QTest::newRow("1200x1000: four, natural") << QSize(1200, 1000) << 4 << 0;
        QTest::newRow("1199") << QSize(1199, 1000) << 2 << 0;
        QTest::newRow("992") << QSize(992, 1000) << 2 << 0;
        QTest::newRow("991") << QSize(991, 1000) << 1 << 0;
        // The fixed heights overflow the view: the scrollbar must not cost a column.
        QTest::newRow("1250x700 with a scrollbar") << QSize(1250, 700) << 4 << 800;
        QTest::newRow("1200x600 with a scrollbar") << QSize(1200, 600) << 4 << 0;
    }
    void layout() {
        QFETCH(QSize, window);
        QFETCH(int, perLine);
        QFETCH(int, height);
        auto frame = makeFrame(window.width(), window.height());
        QVERIFY(frame);
        QCOMPARE(frame->panelHeightsFixed(), height > 0);

        QSet<int> lineTops;
        for (QWidget* c : columns(*frame)) lineTops.insert(topIn(*frame, c));
        QCOMPARE(int(lineTops.size()), 4 / perLine);
        for (QWidget* c : columns(*frame)) {
            if (height > 0) QCOMPARE(c->height(), height);
            else QCOMPARE(c->height(), naturalHeight(c));
            QVERIFY(qAbs(c->width() - frame->scrollArea()->viewport()->width() / perLine) < 24);
        }
        // The footer has a line of its own, below every panel and as wide as the grid.
        QWidget* footer = frame->panel(Panel::footer);
        for (QWidget* c : columns(*frame)) QVERIFY(topIn(*frame, footer) >= topIn(*frame, c) + c->height());
        QVERIFY(footer->width() > frame->scrollArea()->viewport()->width() - 24);
        QCOMPARE(footer->height(), naturalHeight(footer));
    }

    void panelHeightRule_data() {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("expected");
        QTest::newRow("900") << 900 << 800;
        QTest::newRow("1000") << 1000 << 800;
        QTest::newRow("1001") << 1001 << 801;
        QTest::newRow("1100") << 1100 << 900;
    }
    void panelHeightRule() {
        QFETCH(int, windowHeight);
        QTEST(MainFrame::panelHeightFor(windowHeight), "expected");
    }

    void shrinkingUndoesTheFixedHeights() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        for (QWidget* c : columns(*frame)) QCOMPARE(c->height(), 800);
        frame->resize(1000, 1000);
        settle();
        for (QWidget* c : columns(*frame)) QCOMPARE(c->height(), naturalHeight(c));
        QVERIFY(frame->weaponArtifactColumn()->height() < 800);
        frame->resize(1300, 1150);
        settle();
        for (QWidget* c : columns(*frame)) QCOMPARE(c->height(), 950);
    }

    void aSetPanelTakesThePlaceAndTheHeight() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        auto* panel = new QLabel("skills");
        QPointer<QWidget> old = frame->panel(Panel::skillDamage);
        frame->setPanel(Panel::skillDamage, panel);
        settle();
        QTRY_VERIFY(old.isNull());
        QCOMPARE(frame->panel(Panel::skillDamage), panel);
        QCOMPARE(panel->height(), 800);
        QCOMPARE(topIn(*frame, panel), topIn(*frame, frame->panel(Panel::characterBasic)));

        auto* weapon = new QLabel("weapon");
        weapon->setMinimumHeight(150);
        frame->setPanel(Panel::weapon, weapon);
        settle();
        QVERIFY(frame->weaponArtifactColumn()->isAncestorOf(weapon));
    }

    void loadingShowsOnlyTheIndicator() {
        MainFrame frame;
        frame.resize(1600, 1000);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto* indicator = frame.findChild<QWidget*>("loadingIndicator");
        QVERIFY(indicator && indicator->isVisible());
        QVERIFY(!frame.findChild<QWidget*>("appBar")->isVisible());
        QVERIFY(!frame.scrollArea()->isVisible());
        frame.setLoaded(true);
        QVERIFY(!indicator->isVisible());
        QVERIFY(frame.findChild<QWidget*>("appBar")->isVisible());
        frame.setLoaded(false);  // clearing the flags brings the indicator back
        QVERIFY(indicator->isVisible() && !frame.scrollArea()->isVisible());
    }

    void appBarTitleAndBadge() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        QCOMPARE(frame->titleText(), QStringLiteral("Vexmora Damage Calculator & Visualizer"));
        QCOMPARE(frame->windowTitle(), frame->titleText());
        QCOMPARE(frame->badgeText(), QStringLiteral("ver 3.7"));
        frame->setBadgeName("Custom Character");
        QCOMPARE(frame->badgeText(), QStringLiteral("ver Custom Character3.7"));
        QVERIFY(frame->findChild<QWidget*>("drawerButton")->isHidden());
    }

    void switchingLanguageChangesEveryText() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        auto texts = [&] {
            // The window's own title (what a window manager shows) too.
            QStringList out{frame->titleText(), frame->windowTitle()};
            for (auto* card : frame->findChildren<PlaceholderCard*>()) out << card->titleText();
            return out;
        };
        const QStringList english = texts();
        QVERIFY(english.contains("Character Stats") && english.contains("More functions"));
        QVERIFY(Translator::instance().setLocale("zh_CN"));
        QCOMPARE(preferences().text("locale").value_or(""), QStringLiteral("zh_CN"));
        const QStringList chinese = texts();
        QCOMPARE(chinese.size(), english.size());
        for (int i = 0; i < english.size(); ++i) QVERIFY2(chinese[i] != english[i], qPrintable(english[i]));
        QVERIFY(chinese.contains(QStringLiteral("圣遗物")));
    }

    // Also where the body can be dragged: the drag does not swallow the gesture.
    void swipeOverACardSwitchesTheModeOn_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("991x700, scrollable") << QSize(991, 700);
    }
    void swipeOverACardSwitchesTheModeOn() {
        QFETCH(QSize, window);
        switches().spoilermode = false;
        auto frame = makeFrame(window.width(), window.height());
        QVERIFY(frame);
        QStringList lines;
        logger().setSink([&](std::string_view l) { lines << QString::fromUtf8(l.data(), qsizetype(l.size())); });
        QSignalSpy spy(frame.get(), &MainFrame::spoilerModeActivated);
        QWidget* card = frame->panel(Panel::characterBasic);
        const QPoint start(40, 200);
        drag(card, start, line({}, {150, 0}, 15) + line({150, 0}, {0, 5}, 15));
        logger().setSink({});
        QVERIFY(switches().spoilermode);
        QCOMPARE(spy.count(), 1);
        SnackBar* bar = frame->snackBar();
        QVERIFY(bar->isShowing());
        QCOMPARE(bar->text(), QStringLiteral("Unreleased Content Mode Activated"));
        QCOMPARE(bar->kind(), SnackKind::error);
        QVERIFY(bar->hasCloseAction());
        QCOMPARE(bar->durationMs(), delays().snackLongMs);
        QCOMPARE(centreColour(bar), QColor::fromRgba(paletteColor("red", "500")));
        QVERIFY(lines.filter("[INFO]\tspoilermode:true").size() == 1);
    }

    // Only a press on an empty spot of the grid starts the hidden gesture: a drag that starts on
    // a control (a slider's groove beside its handle, a button, a text field, a chip, a scroll
    // bar) belongs to that control, even where the control lets the moves through. The same
    // drag from an empty spot of the same card still switches the mode on.
    void aDragFromAControlLeavesTheModeOff_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("slider groove") << "slider";
        QTest::newRow("real slider groove") << "realSlider";
        // A slider that takes no press (switched off) lets the press and the moves after it
        // through to the grid behind it: still a slider.
        QTest::newRow("groove of a switched-off slider") << "offSlider";
        QTest::newRow("button") << "button";
        QTest::newRow("text field") << "field";
        QTest::newRow("chip") << "chip";
        QTest::newRow("scroll bar") << "scrollBar";
        QTest::newRow("empty spot") << "";
    }
    void aDragFromAControlLeavesTheModeOff() {
        QFETCH(QString, control);
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        auto* panel = new Card;
        auto* layout = new QVBoxLayout(panel);
        // Handles at the left end: a press on the right part of the groove misses them.
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName("slider");
        slider->setRange(0, 10);
        slider->setFixedWidth(300);
        auto* realSlider = new RealSlider(SliderScale{0, 10, 10});
        realSlider->setObjectName("realSlider");
        realSlider->setFixedWidth(300);
        auto* offSlider = new RealSlider(SliderScale{1, 10, 9});
        offSlider->setObjectName("offSlider");
        offSlider->setFixedWidth(300);
        offSlider->setEnabled(false);
        auto* button = new QPushButton("Button");
        button->setObjectName("button");
        auto* field = new QLineEdit("text");
        field->setObjectName("field");
        auto* chip = new ChipButton;
        chip->setText("Chip");
        chip->setCheckable(true);
        chip->setObjectName("chip");
        auto* scrollBar = new QScrollBar(Qt::Horizontal);
        scrollBar->setObjectName("scrollBar");
        scrollBar->setRange(0, 100);
        scrollBar->setFixedWidth(300);
        for (QWidget* w : std::initializer_list<QWidget*>{slider, realSlider, offSlider, button,
                                                          field, chip, scrollBar})
            layout->addWidget(w, 0, Qt::AlignLeft);
        layout->addStretch();
        frame->setPanel(Panel::attribute, panel);
        settle();
        QSignalSpy spy(frame.get(), &MainFrame::spoilerModeActivated);
        QWidget* target = control.isEmpty() ? panel : panel->findChild<QWidget*>(control);
        QVERIFY(target);
        const bool groove = qobject_cast<QAbstractSlider*>(target);
        const QPoint start = control.isEmpty() ? QPoint(40, panel->height() - 60)
                             : groove          ? QPoint(target->width() - 20, target->height() / 2)
                                               : target->rect().center();
        // The press lands where it is meant to: on the control (not its handle), or on no
        // control at all.
        QCOMPARE(panel->childAt(target == panel ? start : target->mapTo(panel, start)),
                 target == panel ? nullptr : target);
        const int before = groove ? qobject_cast<QAbstractSlider*>(target)->value() : 0;
        drag(target, start, line({}, {150, 0}, 15) + line({150, 0}, {0, 0}, 15));
        QCOMPARE(switches().spoilermode, control.isEmpty());
        QCOMPARE(spy.count(), control.isEmpty() ? 1 : 0);
        QCOMPARE(frame->snackBar()->isShowing(), control.isEmpty());
        // A slider that can move took the press.
        if (groove && control != QLatin1String("offSlider"))
            QVERIFY(qobject_cast<QAbstractSlider*>(target)->value() != before);
    }

    // A right line followed by lifting the pointer does nothing.
    void aRightLineAloneLeavesTheModeOff() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        QSignalSpy spy(frame.get(), &MainFrame::spoilerModeActivated);
        drag(frame->panel(Panel::characterBasic), {40, 200}, line({}, {150, 0}, 15));
        QVERIFY(!switches().spoilermode);
        QCOMPARE(spy.count(), 0);
    }

    void aSecondActivationShowsTheMessageAgain() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        QSignalSpy spy(frame.get(), &MainFrame::spoilerModeActivated);
        frame->activateSpoilerMode();
        frame->snackBar()->hideCurrent();
        frame->activateSpoilerMode();
        QCOMPARE(spy.count(), 2);
        QVERIFY(switches().spoilermode && frame->snackBar()->isShowing());
    }

    void snackBars() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        SnackBar* bar = frame->snackBar();
        showErrorSnackBar(frame.get(), "Error: boom");
        QCOMPARE(bar->text(), QStringLiteral("Error: boom"));  // no translation: shown unchanged
        showSnackBar(frame.get(), {"Copied to your clipboard !"});
        QCOMPARE(bar->text(), QStringLiteral("Copied to your clipboard !"));  // the second replaced the first
        QCOMPARE(bar->kind(), SnackKind::plain);
        QVERIFY(!bar->hasCloseAction());
        QCOMPARE(frame->findChildren<SnackBar*>().size(), 1);

        showProgressSnackBar(frame.get());
        QCOMPARE(centreColour(bar), QColor::fromRgba(paletteColor("blue", "500")));
        Translator::instance().setLocale("ja");
        showProgressSnackBar(frame.get());
        QCOMPARE(bar->text(), QStringLiteral("読み込み中....."));
        hideCurrentSnackBar(frame.get());  // the awaited reply arrived
        QVERIFY(!bar->isShowing());

        showErrorSnackBar(frame.get(), "<b>outside</b> text");
        QCOMPARE(bar->findChild<QLabel*>("snackBarText")->textFormat(), Qt::PlainText);
        QCOMPARE(centreColour(bar), QColor::fromRgba(paletteColor("red", "500")));
        auto* close = bar->findChild<QToolButton*>("snackBarAction");
        QVERIFY(close->isVisible());
        QCOMPARE(close->text(), QStringLiteral("×"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!bar->isShowing());

        // Only errors are red: with pyro's red theme the confirmation takes the plain grey.
        ThemeController::instance().selectTheme(4);
        showSavedSnackBar(frame.get(), "Your build is saved.Please check your saved builds in Rizoz Edad");
        QVERIFY(centreColour(bar) != QColor::fromRgba(paletteColor("red", "500")));
        QCOMPARE(centreColour(bar), QColor(0x32, 0x32, 0x32));
        ThemeController::instance().selectTheme(3);
        showSavedSnackBar(frame.get(), "saved");
        QCOMPARE(centreColour(bar), QColor::fromRgba(paletteColor("lightBlue", "500")));
        QCOMPARE(bar->durationMs(), delays().snackSavedMs);
        QTRY_VERIFY(!bar->isShowing());  // the confirmation goes by itself
        ThemeController::instance().applyFallback();
    }

    void dialogsAndTheDrawerAreOverlays() {
        auto frame = makeFrame(1200, 900);
        QVERIFY(frame);
        OverlayHost* host = OverlayHost::of(frame->panel(Panel::footer));
        QCOMPARE(host, frame->overlays());

        int closed = 0;
        QPointer<QWidget> content = new QLabel("https://site.example/build.html?id=42");
        QWidget* dialog = host->showDialog(content, "Share Link:", [&] { ++closed; });
        QVERIFY(dialog->isVisible() && frame->isVisible());
        QCOMPARE(host->count(), 1);
        QVERIFY(dialog->geometry().center().x() - host->width() / 2 <= 1);
        // A tap inside the dialog keeps it; a tap outside closes it.
        QTest::mouseClick(content, Qt::LeftButton);
        QCOMPARE(host->count(), 1);
        QTest::mouseClick(host->findChild<QWidget*>("overlayScrim"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(host->count(), 0);
        QCOMPARE(closed, 1);
        QTRY_VERIFY(content.isNull());
        QVERIFY(!host->isVisible());

        // Escape closes the top one; a panel that is not dismissible stays.
        host->showDialog(new QLabel("a"), "Notifications");
        host->open(new QLabel("menu"), {OverlayHost::Placement::bottomRight, QColor(255, 255, 255, 200), false, {}});
        QCOMPARE(host->count(), 2);
        QTest::keyClick(host, Qt::Key_Escape);
        QCOMPARE(host->count(), 2);
        host->closeTop();
        QTest::keyClick(host, Qt::Key_Escape);
        QCOMPARE(host->count(), 0);

        // The drawer is made afresh each time it opens.
        int made = 0;
        frame->setDrawerFactory([&] {
            ++made;
            return new QLabel("side panel");
        });
        auto* button = frame->findChild<QToolButton*>("drawerButton");
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(made, 1);
        QCOMPARE(host->count(), 1);
        QCOMPARE(host->top()->geometry().left(), 0);
        QCOMPARE(host->top()->height(), host->height());
        host->closeTop();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(made, 2);
        host->closeAll();
    }

    // With an overlay open, Tab and Backtab go round its own controls: a field of the window
    // under the dim is never reached from the keyboard. Closed, the window's fields are reached
    // again.
    void theKeyboardStaysInTheTopOverlay() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        auto* panel = new Card;
        auto* behind = new QLineEdit;
        (new QVBoxLayout(panel))->addWidget(behind);
        frame->setPanel(Panel::characterBasic, panel);
        auto* content = new QWidget;
        auto* fields = new QVBoxLayout(content);
        auto* first = new QLineEdit;
        auto* second = new QLineEdit;
        fields->addWidget(first);
        fields->addWidget(second);
        QWidget* dialog = frame->overlays()->showDialog(content, "Notifications");
        settle();
        first->setFocus();
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QSet<QWidget*> reached;
            for (int i = 0; i < 8; ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                reached << QApplication::focusWidget();
                QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
            }
            QVERIFY(reached.contains(first) && reached.contains(second));
        }
        frame->overlays()->closeAll();
        settle();
        QSet<QWidget*> reached;
        for (int i = 0; i < 40 && !reached.contains(behind); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : frame.get(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QVERIFY(reached.contains(behind));
    }

    void aTapOnTheBackgroundTakesTheFocusAway() {
        auto frame = makeFrame(1600, 1000);
        QVERIFY(frame);
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        auto* panel = new Card;
        auto* field = new QLineEdit;
        field->setObjectName("uidField");
        (new QVBoxLayout(panel))->addWidget(field);
        frame->setPanel(Panel::characterBasic, panel);
        settle();
        field->setFocus();
        QVERIFY(field->hasFocus());
        QTest::mouseClick(field, Qt::LeftButton);  // the field itself keeps it
        QVERIFY(field->hasFocus());
        QTest::mouseClick(frame->panel(Panel::skillDamage), Qt::LeftButton, {}, QPoint(40, 200));
        QVERIFY(!field->hasFocus());
    }

    void theBodyCanBeDraggedWithTheMouse() {
        auto frame = makeFrame(991, 700);
        QVERIFY(frame);
        QScrollBar* bar = frame->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 300);
        QCOMPARE(bar->value(), 0);
        drag(frame->panel(Panel::characterBasic), {40, 100}, line({}, {0, -200}, 10));
        QCOMPARE(bar->value(), 200);
        drag(frame->panel(Panel::attribute), {40, 100}, line({}, {0, 120}, 6));
        QCOMPARE(bar->value(), 80);

        // A control that takes the press keeps the drag.
        auto* panel = new Card;
        auto* slider = new QSlider(Qt::Vertical);
        slider->setFixedHeight(200);
        (new QVBoxLayout(panel))->addWidget(slider);
        frame->setPanel(Panel::characterBasic, panel);
        settle();
        frame->scrollToTop();
        drag(slider, slider->rect().center(), line({}, {0, -100}, 10));
        QCOMPARE(bar->value(), 0);
    }

    // Another element's theme: the window as it was lies over the new colours and fades out in
    // about 200 ms, taking no input; then nothing of it is left.
    void themeChangeFades() {
        auto frame = makeFrame(1200, 800);
        QVERIFY(frame);
        ThemeController::instance().selectTheme(3);
        settle();
        const QColor before = appBarOnScreen(*frame);
        QCOMPARE(before, secondaryOf(3));
        const int animations = frame->findChildren<QAbstractAnimation*>().size();

        ThemeFadeOn fadeOn(200);
        QElapsedTimer clock;
        clock.start();
        ThemeController::instance().selectTheme(4);
        ThemeFade* fade = ThemeFade::over(frame.get());
        QVERIFY(fade);
        QPointer<ThemeFade> layer = fade;
        QCOMPARE(fade->parentWidget(), frame.get());
        QCOMPARE(fade->geometry(), frame->rect());
        QVERIFY(fade->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(frame->childAt(frame->rect().center()) != fade);
        // The palette is already the new one; the window still looks as it did.
        QCOMPARE(QApplication::palette().color(QPalette::Highlight),
                 QColor::fromRgba(getThemeCollection().find(4).primary));
        QCOMPARE(appBarOnScreen(*frame), before);

        qreal last = fade->opacity();
        QCOMPARE(last, 1.0);
        int falling = 0;
        while (layer && clock.elapsed() < 2000) {
            QTest::qWait(20);
            if (!layer) break;
            const qreal now = layer->opacity();
            QVERIFY2(now <= last, qPrintable(QStringLiteral("%1 after %2").arg(now).arg(last)));
            if (now < last && now > 0) ++falling;
            last = now;
        }
        QVERIFY(!layer);
        QVERIFY2(clock.elapsed() >= 190, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(falling >= 2);  // seen part way, not all at once
        QVERIFY(!ThemeFade::over(frame.get()));
        QVERIFY(frame->findChildren<ThemeFade*>().isEmpty());
        QCOMPARE(frame->findChildren<QAbstractAnimation*>().size(), animations);
        QCOMPARE(appBarOnScreen(*frame), secondaryOf(4));
    }

    // A second change during the fade starts from what the window shows then: the first fade
    // part way, which gives way to the second.
    void secondChangeFadesFromWhatIsShown() {
        auto frame = makeFrame(1200, 800);
        QVERIFY(frame);
        ThemeController::instance().selectTheme(3);
        ThemeFadeOn fadeOn(200);
        ThemeController::instance().selectTheme(4);
        QPointer<ThemeFade> first = ThemeFade::over(frame.get());
        QVERIFY(first);
        first->hold(100);
        QVERIFY(first->opacity() > 0.2 && first->opacity() < 0.8);
        const QColor between = appBarOnScreen(*frame);
        QVERIFY(between != secondaryOf(3) && between != secondaryOf(4));

        ThemeController::instance().selectTheme(5);
        ThemeFade* second = ThemeFade::over(frame.get());
        QVERIFY(second && second != first);
        second->hold(0);
        QCOMPARE(second->opacity(), 1.0);
        QTRY_VERIFY(!first);
        QCOMPARE(frame->findChildren<ThemeFade*>().size(), 1);
        QCOMPARE(appBarOnScreen(*frame), between);
        second->hold(200);
        QTRY_VERIFY(frame->findChildren<ThemeFade*>().isEmpty());
        QCOMPARE(appBarOnScreen(*frame), secondaryOf(5));
    }

    // The window resized during a fade shows as it is at once: the pictures of the fade no longer
    // fit it.
    void resizeEndsTheFade() {
        auto frame = makeFrame(1200, 800);
        QVERIFY(frame);
        ThemeController::instance().selectTheme(3);
        ThemeFadeOn fadeOn(200);
        ThemeController::instance().selectTheme(4);
        QPointer<ThemeFade> fade = ThemeFade::over(frame.get());
        QVERIFY(fade);
        fade->hold(100);
        frame->resize(1000, 700);
        QVERIFY(!ThemeFade::over(frame.get()));
        QTRY_VERIFY(!fade);
        QCOMPARE(appBarOnScreen(*frame), secondaryOf(4));
    }

    // No fade: the same theme again, a hidden window, and the start's first themes while the
    // progress indicator shows.
    void noFadeWithoutAVisibleChange_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("same theme") << "same theme";
        QTest::newRow("hidden window") << "hidden window";
        QTest::newRow("loading") << "loading";
    }
    void noFadeWithoutAVisibleChange() {
        QFETCH(QString, situation);
        auto frame = makeFrame(1200, 800);
        QVERIFY(frame);
        ThemeController::instance().selectTheme(3);
        ThemeFadeOn fadeOn(200);
        if (situation == "hidden window") frame->hide();
        if (situation == "loading") frame->setLoaded(false);
        ThemeController::instance().selectTheme(situation == "same theme" ? 3 : 6);
        QVERIFY(!ThemeFade::over(frame.get()));
        QVERIFY(frame->findChildren<ThemeFade*>().isEmpty());
    }

    // A change of theme restyles each control of the window once. Restyled through the
    // application, a control deep in the options panel was restyled once for each of its
    // ancestors, and a change of element froze the whole window for about a second.
    void themeChangeRestylesEachControlOnce() {
        auto frame = makeFrame(1200, 800);
        QVERIFY(frame);
        ThemeController::instance().selectTheme(3);
        auto* panel = new QWidget;
        QWidget* parent = panel;
        for (int depth = 0; depth < 12; ++depth) {
            auto* inner = new QWidget(parent);
            (new QVBoxLayout(parent))->addWidget(inner);
            parent = inner;
        }
        auto* chip = new ChipButton(parent);
        chip->setText(QStringLiteral("2 set"));
        chip->setChecked(true);
        (new QVBoxLayout(parent))->addWidget(chip);
        frame->setPanel(Panel::weapon, panel);
        settle();
        QVERIFY(chip->isVisible());
        StyleChanges restyled(chip);

        ThemeController::instance().selectTheme(4);
        // Once or twice (the toolkit visits the window's own children twice), not once for each
        // of its ancestors.
        QVERIFY2(restyled.count >= 1 && restyled.count <= 2, qPrintable(QString::number(restyled.count)));
        // It takes the new theme: a checked chip's fill is the new secondary colour.
        QCOMPARE(chip->grab().toImage().pixelColor(4, chip->height() / 2), secondaryOf(4));
        // Widgets made after the window take the theme from the application again.
        frame.reset();
        QTRY_VERIFY(qApp->styleSheet().contains(
            QColor::fromRgba(getThemeCollection().find(4).primary).name()));
    }

    void scrollingToAPanelAndPlacingTheSpeedDial() {
        auto frame = makeFrame(991, 700);
        QVERIFY(frame);
        QWidget* target = frame->panel(Panel::skillDamage);
        frame->scrollToWidget(target);
        QScrollBar* bar = frame->scrollArea()->verticalScrollBar();
        QCOMPARE(bar->value(), qMin(topIn(*frame, target), bar->maximum()));
        frame->scrollToWidget(frame->panel(Panel::attribute));
        QCOMPARE(bar->value(), topIn(*frame, frame->panel(Panel::attribute)));
        QVERIFY(bar->value() > 0 && bar->value() < bar->maximum());
        frame->scrollToTop();
        QCOMPARE(frame->scrollArea()->verticalScrollBar()->value(), 0);

        auto* fab = new QToolButton;
        fab->setObjectName("floatingActionButton");
        fab->setFixedSize(56, 56);
        frame->setFloatingAction(fab);
        settle();
        const QRect g = fab->geometry();
        QCOMPARE(g.right(), frame->width() - 16 - 1);
        QCOMPARE(g.bottom(), frame->height() - 16 - 1);
        showErrorSnackBar(frame.get(), "Error: x");  // the button moves above the snack bar
        QVERIFY(fab->geometry().bottom() < frame->snackBar()->geometry().top());
    }
};

QTEST_MAIN(TestMainFrame)
#include "test_main_frame.moc"
