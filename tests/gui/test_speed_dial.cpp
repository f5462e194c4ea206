// The speed-dial menu: its entries by window width, the buff reset, pasting (without the access
// code's meaning), scrolling to the panels, the pages it opens, the import entry, and opening
// and closing over the window. Runs on the bundled catalogue.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "artifacts/artifact_enums.h"
#include "calculator/global_state.h"
#include "components/artifact_sub_stat_dialog.h"
#include "components/character_card.h"
#include "components/floating_action.h"
#include "components/footer_panel.h"
#include "components/import_by_uid_dialog.h"
#include "components/main_frame.h"
#include "components/panel_analysis_dialog.h"
#include "components/uid_import_session.h"
#include "gui/card.h"
#include "gui/overlay_host.h"
#include "gui/overlay_page.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "support/gui_fixture.h"
#include "support/painted_contrast.h"
#include "support/settings_file.h"
#include "support/shown_bars.h"
#include "utils/build_record_writer.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"
#include "variables/switches.h"

using Panel = MainFrame::Panel;

namespace {
using guitest::settle;

// The switches that "Reset Buffs" turns off, in the order the menu clears them.
const QStringList kResetSwitches = {"vsetOn",
                                    "pyro2On",
                                    "hydro2On",
                                    "tena4pOn",
                                    "nob4pOn",
                                    "cryo2On",
                                    "geo2On",
                                    "dendro2On",
                                    "dendro2p1On",
                                    "dendro2p2On",
                                    "deepwood4On",
                                    "zhonglieOn",
                                    "dragonslayerOn",
                                    "bennetqOn",
                                    "bennetc1On",
                                    "kujoeOn",
                                    "kazuhatOn",
                                    "allthingsareoftheearthOn",
                                    "superconductOn",
                                    "raideneOn",
                                    "goroue1On",
                                    "goroue3On",
                                    "goroutalentOn",
                                    "shenheepressOn",
                                    "shenheeholdOn",
                                    "shenheqOn",
                                    "yunjinqOn",
                                    "yunjinc2On",
                                    "monaqOn",
                                    "elegyfortheendbuffOn",
                                    "freedomswornbuffOn",
                                    "faruzanqOn",
                                    "mikasOn",
                                    "mikac6On",
                                    "faruzantalentOn",
                                    "faruzanc6On",
                                    "gorouc6On",
                                    "kujouc6On",
                                    "nahidaconstellation2On1",
                                    "nahidaconstellation2On2",
                                    "manualatkOn",
                                    "manualbasicatkOn",
                                    "manualatkpercentOn",
                                    "manualhppercentOn",
                                    "manualdefpercentOn",
                                    "manualCRpercentOn",
                                    "manualCDpercentOn",
                                    "manualERpercentOn",
                                    "manualEMOn",
                                    "manualDMGpercentOn",
                                    "manualresdebuffOn"};

// Every switch's value as text, by name.
QMap<QString, QString> switchTexts() {
    // Keys come from the names in kSwitchInfo, and QMap keeps them sorted, so two maps taken
    // before and after an action compare switch by switch, whatever order the table lists them in.
    QMap<QString, QString> out;
    const Switches& s = switches();
    // Each entry's member is a variant of pointers to members of Switches. std::visit hands the
    // held pointer to the generic lambda with its own type, so bool and integer switches are read
    // through the same code.
    for (const SwitchInfo& info : kSwitchInfo)
        std::visit(
            [&](auto m) {
                // The name is passed with its length rather than read up to a terminating null.
                // The value goes through Json and dump(), so a bool reads "true" or "false" and an
                // integer its digits (3 reads "3"); resetBuffs compares against exactly these
                // texts.
                out.insert(QString::fromUtf8(info.name.data(), qsizetype(info.name.size())),
                           QString::fromStdString(Json(s.*m).dump()));
            },
            info.member);
    return out;
}
}  // namespace

// Each test builds its own MainFrame in frame_, and cleanup destroys it. The temporary directory
// holds the preferences and the settings file for the whole run. uidOpened_ counts calls of the
// opener that makeFrame passes to the frame. notifications_ counts GlobalState notifications
// through the listener added in initTestCase, whose id listener_ keeps for removal.
class TestSpeedDial : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainFrame> frame_;
    int uidOpened_ = 0;
    int notifications_ = 0;
    GlobalState::ListenerId listener_ = 0;

    // The floating button is found among the frame's children, so frame_ must already be built.
    FloatingAction* fab() const { return frame_->findChild<FloatingAction*>(); }
    // Returns the ids of the entries in the open menu, or an empty list while the menu is closed.
    QStringList shownEntries() const {
        QStringList ids;
        QWidget* menu = fab()->menu();
        if (!menu) return ids;
        QList<QAbstractButton*> entries;
        // The underscore in the prefix leaves out the close button, whose name is
        // "speedDialClose".
        for (QAbstractButton* b : menu->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QStringLiteral("speedDial_"))) entries << b;
        // Menu order: from the button upward.
        std::sort(entries.begin(), entries.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->y() > b->y(); });
        // mid(10) drops the ten characters of "speedDial_", so "speedDial_resetBuffs" yields
        // "resetBuffs". Sorting by descending y puts the lowest entry on screen, the one nearest
        // the button, first, which is the order FloatingAction::entriesFor returns.
        for (QAbstractButton* b : entries) ids << b->objectName().mid(10);
        return ids;
    }
    // Opens the menu if it is closed, lets it lay out, then presses the entry with the given id.
    void choose(const QString& id) {
        QWidget* menu = fab()->menu();
        if (!menu) menu = fab()->openMenu();
        settle();
        auto* entry = menu->findChild<QAbstractButton*>(QStringLiteral("speedDial_") + id);
        // A failed QVERIFY2 here records the failure and returns from this helper only. The click
        // lands 28 pixels in from the right edge, at the round button's centre: for an entry 200
        // wide and 48 high, that is (172, 24).
        QVERIFY2(entry, qPrintable(id));
        // The chip at the left of the entry takes the press as well as the round button.
        QTest::mouseClick(entry, Qt::LeftButton, {},
                          QPoint(entry->width() - 28, entry->height() / 2));
        settle();
    }
    void makeFrame(int width) {
        // Assigning replaces any earlier frame. The opener given here only counts, so the
        // importUid entry can be checked without a dialog; the footer receives the frame's own
        // opener.
        frame_ = std::make_unique<MainFrame>([this] { ++uidOpened_; });
        frame_->setPanel(Panel::footer, new FooterPanel(frame_->uidDialogOpener()));
        frame_->setFloatingAction(new FloatingAction(frame_.get()));
        // The frame is shown at the given width and 700 pixels high; a failure returns from this
        // helper only.
        QVERIFY(guitest::showLoaded(*frame_, width, 700));
    }
    // Gives the widget's top in the coordinates of the scroll area's content, which is the scroll
    // bar value that brings it to the top of the view.
    int topOf(QWidget* w) const {
        return w->mapTo(frame_->scrollArea()->widget(), QPoint(0, 0)).y();
    }
    int scrollValue() const { return frame_->scrollArea()->verticalScrollBar()->value(); }

  private slots:
    void initTestCase() {
        // Shortened delays let timers and animations finish within settle().
        delays() = Delays::shortened();
        QVERIFY(guitest::loadTranslationsAndTheme());
        // An empty sink drops all log output for the run.
        logger().setSink([](std::string_view) {});
        usePreferencesIn(dir_);
        QVERIFY(guitest::loadBundledLists());
        // The empty engine turns state changes into notifications without any calculation. The
        // listener counts those notifications for resetBuffs.
        GlobalState::instance().setEngine([] {});
        listener_ = GlobalState::instance().addListener([this] { ++notifications_; });
    }
    void cleanupTestCase() {
        // The frame is destroyed before the listener and engine are removed. The empty engine and
        // sink then set those back.
        frame_.reset();
        GlobalState::instance().removeListener(listener_);
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }
    void init() {
        // Each test starts in English, from the reset state with the catalogue loaded.
        Translator::instance().setLocale("en");
        guitest::resetWithCatalogueLoaded();
        const QString settings = dir_.filePath(QStringLiteral("vexmora.ini"));
        {
            // The braces end the writer before the settings are installed. QSettings writes its
            // changes out when destroyed, so InstallationSettings reads a file that holds the
            // access code "qzx", the same text the paste test later pastes.
            QSettings w(settings, QSettings::IniFormat);
            w.setValue(QStringLiteral("secrets/access_code"), QStringLiteral("qzx"));
        }
        installInstallationSettings(InstallationSettings(settings));
        uidOpened_ = 0;
        // An empty clipboard at the start means a test pastes only what it puts there itself.
        QGuiApplication::clipboard()->setText(QString());
    }
    // Destroying the frame after each test keeps one test's menu, overlays and scroll position out
    // of the next.
    void cleanup() { frame_.reset(); }

    // Below 1200 pixels the five scroll entries join; at exactly 1200 they are gone.
    void entriesByWidth_data() {
        // The rows straddle the boundary (1199 narrow, 1200 wide) and add one width well inside
        // each side. The narrow list holds the wide list's five ids plus the five scroll entries,
        // ten in all.
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("entries");
        const QStringList narrow{"damageCard",     "resetBuffs", "panelAnalysis", "pasteBuild",
                                 "moreFunctions",  "dmgPanel",   "optionsPanel",  "basicPanel",
                                 "characterStats", "importUid"};
        const QStringList wide{"damageCard", "resetBuffs", "panelAnalysis", "pasteBuild",
                               "importUid"};
        QTest::newRow("1199") << 1199 << narrow;
        QTest::newRow("1200") << 1200 << wide;
        QTest::newRow("1600") << 1600 << wide;
        QTest::newRow("800") << 800 << narrow;
    }
    void entriesByWidth() {
        QFETCH(int, width);
        QFETCH(QStringList, entries);
        // The order is checked twice: once as entriesFor returns it for the width, and once as the
        // built menu shows it.
        QStringList model;
        for (const SpeedDialEntryInfo& e : FloatingAction::entriesFor(width))
            model << QLatin1String(e.id);
        QCOMPARE(model, entries);
        makeFrame(width);
        fab()->openMenu();
        settle();
        QCOMPARE(shownEntries(), entries);
    }

    void entryTexts() {
        makeFrame(1000);
        // The locale changes after the frame is built and before the menu opens.
        Translator::instance().setLocale("ja");
        fab()->openMenu();
        settle();
        auto* entry =
            fab()->menu()->findChild<QAbstractButton*>(QStringLiteral("speedDial_resetBuffs"));
        QCOMPARE(entry->text(), QStringLiteral("バフをリセット"));
        QCOMPARE(entry->accessibleName(), entry->text());
        Translator::instance().setLocale("en");
        // There is no reopening and no settle() here: the entry already on screen takes the new
        // language at once.
        QCOMPARE(entry->text(), QStringLiteral("Reset Buffs"));
    }

    // Resizing the window while the menu is open rebuilds its entries.
    void resizingWhileOpen() {
        makeFrame(1600);
        fab()->openMenu();
        settle();
        QCOMPARE(shownEntries().size(), 5);
        // The menu stays open through the resize: five entries at 1600, ten at 1100.
        frame_->resize(1100, 700);
        settle();
        QCOMPARE(shownEntries().size(), 10);
    }

    // The button opens the menu over the window; choosing closes it, and so does a tap on the
    // close button or outside.
    void openingAndClosing() {
        makeFrame(1000);
        // A click on the button itself opens the menu as the top overlay.
        QTest::mouseClick(fab(), Qt::LeftButton);
        settle();
        QVERIFY(fab()->menu());
        QCOMPARE(frame_->overlays()->top(), fab()->menu());
        QTest::mouseClick(
            fab()->menu()->findChild<QAbstractButton*>(QStringLiteral("speedDialClose")),
            Qt::LeftButton);
        settle();
        QVERIFY(!fab()->menu());
        fab()->openMenu();
        settle();
        // The point (20, 300) is in the scrim's own coordinates.
        QWidget* scrim = fab()->menu()->parentWidget();  // the dimmed window around the menu
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(20, 300));
        settle();
        QVERIFY(!fab()->menu());
        // The menu is closed at this point, so choose() opens it again; choosing the entry must
        // close it.
        choose(QStringLiteral("characterStats"));
        QVERIFY(!fab()->menu());
    }

    // Only the listed switches go off; typed values, stacks and every other switch stay. Each
    // press notifies once.
    void resetBuffs() {
        // Every bool switch is set true and every Int switch 3 through the table. After the reset,
        // a listed switch should read "false" and any other should still read "true" or "3".
        makeFrame(1000);
        Switches& s = switches();
        for (const SwitchInfo& info : kSwitchInfo) {
            // get_if yields a pointer to the member pointer held in the variant, so s.** b reads
            // as s.*(*b): dereference to get the member pointer, then apply it to s.
            if (auto* b = std::get_if<bool Switches::*>(&info.member)) s.** b = true;
            if (auto* i = std::get_if<Int Switches::*>(&info.member)) s.** i = 3;
        }
        // These two values differ from the 3 set above and are checked by name after the reset.
        s.bennetqlv = 13;
        s.bennetbasicatk = 777;
        const QMap<QString, QString> before = switchTexts();
        notifications_ = 0;
        choose(QStringLiteral("resetBuffs"));
        // One press gives one notification, however many switches it turns off.
        QCOMPARE(notifications_, 1);
        const QMap<QString, QString> after = switchTexts();
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QString expected =
                kResetSwitches.contains(it.key()) ? QStringLiteral("false") : it.value();
            // The key in the message names the switch that differs.
            QVERIFY2(after.value(it.key()) == expected, qPrintable(it.key()));
        }
        QCOMPARE(switches().bennetqlv, 13);
        QCOMPARE(switches().bennetbasicatk, 777);
        // A second press changes no value but still notifies, so the count reaches 2.
        choose(QStringLiteral("resetBuffs"));
        QCOMPARE(switchTexts(), after);
        QCOMPARE(notifications_, 2);
    }

    // The menu's paste applies a record like the footer's, but gives the access code no
    // meaning: it is a text like any other and ends in the red message.
    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("error");
        // The record is the exported build with the constellation set to 2 under both keys. After
        // the reset in init the constellation is 0, so a change to 2 shows the record was applied.
        Json record = exportdata();
        record["cons"] = 2;
        record["Constellation"] = 2;
        QTest::newRow("record") << QString::fromStdString(record.dump()) << true << false;
        // This is the text init writes as the access code; here it must fail like any other word.
        QTest::newRow("access code") << "qzx" << false << true;
        QTest::newRow("plain word") << "hello" << false << true;
        // An empty clipboard is neither applied nor reported.
        QTest::newRow("empty") << "" << false << false;
    }
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(bool, applied);
        QFETCH(bool, error);
        makeFrame(1000);
        QGuiApplication::clipboard()->setText(clipboard);
        // ShownBars records every bar the snack bar shows from this point on.
        ShownBars shown(frame_->snackBar());
        choose(QStringLiteral("pasteBuild"));
        QCOMPARE(GlobalState::instance().cons(), applied ? 2 : 0);
        // No row turns spoiler mode on, the access code included.
        QVERIFY(!switches().spoilermode);
        // One bar appears for an applied record or an error, none for the empty clipboard; the
        // summary lists the bars shown.
        QVERIFY2(shown.size() == (error || applied ? 1 : 0), qPrintable(shown.summary()));
        if (applied) QCOMPARE(shown.last().text, QStringLiteral("Build applied"));
        if (error) {
            QCOMPARE(shown.last().kind, SnackKind::error);
            QVERIFY(shown.last().text.startsWith(QStringLiteral("Error: ")));
            // The error must not repeat the pasted text. The empty row never reaches this check,
            // where contains("") would hold for any text.
            QVERIFY(!shown.last().text.contains(clipboard));
        }
    }

    // Narrow window: the entries bring their panels to the top of the view.
    void scrollingToPanels() {
        // 991 is below 1200, so the five scroll entries are in the menu.
        makeFrame(991);
        QScrollBar* bar = frame_->scrollArea()->verticalScrollBar();
        choose(QStringLiteral("dmgPanel"));
        // A panel near the end cannot reach the top of the view, so the expected value is its top
        // clamped to the scroll bar's maximum. The next check keeps a panel already at the top
        // from passing without any scrolling.
        QCOMPARE(scrollValue(), qMin(topOf(frame_->panel(Panel::skillDamage)), bar->maximum()));
        QVERIFY(scrollValue() > 0);
        choose(QStringLiteral("characterStats"));
        QCOMPARE(scrollValue(), 0);
        choose(QStringLiteral("basicPanel"));
        QCOMPARE(scrollValue(), qMin(topOf(frame_->panel(Panel::attribute)), bar->maximum()));
        choose(QStringLiteral("moreFunctions"));
        QCOMPARE(scrollValue(), qMin(topOf(frame_->panel(Panel::footer)), bar->maximum()));
        QCOMPARE(scrollValue(), bar->maximum());  // the footer is last

        // The options panel lies inside the statistics column.
        choose(QStringLiteral("characterStats"));
        // The new statistics column is a card with 300 pixels of spacing above a widget named
        // "buffPanel", so the inner widget's top lies below the column's. The characterStats entry
        // just before set the scroll back to 0.
        auto* column = new Card;
        auto* layout = new QVBoxLayout(column);
        layout->addSpacing(300);
        auto* options = new QWidget;
        options->setObjectName(QStringLiteral("buffPanel"));
        options->setMinimumHeight(200);
        layout->addWidget(options);
        // The card takes the attribute panel's place; settle() lays it out before the entry is
        // chosen.
        frame_->setPanel(Panel::attribute, column);
        settle();
        choose(QStringLiteral("optionsPanel"));
        QCOMPARE(scrollValue(), qMin(topOf(options), bar->maximum()));
        // Scrolling past the column's top shows the entry went to the widget 300 pixels inside it,
        // not to the column.
        QVERIFY(scrollValue() > topOf(column));
    }

    // "Panel Analysis" opens the analysis dialog of the current character over the window.
    void panelAnalysisEntry() {
        // The entry is in both the narrow and wide lists, so a wide frame has it.
        makeFrame(1600);
        choose(QStringLiteral("panelAnalysis"));
        QWidget* dialog = frame_->overlays()->top();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("panelAnalysisBody")));
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("panelAnalysisCard0")));
    }

    // Under an open overlay nothing of the window behind is within reach: the button's place is
    // dimmed (or covered) like the rest of the window, a click there does not open the menu, nor
    // does a press that reaches the button itself, and the keyboard never takes the focus to it.
    // Once the overlay is closed the button shows and works as before.
    void theButtonStaysUnderEveryOverlay_data() {
        QTest::addColumn<QString>("overlay");
        // Six overlays: the drawer, the UID dialog, the sub-stat dialog, the panel analysis, the
        // character card and a plain page.
        for (const char* o : {"drawer", "uid", "substat", "analysis", "card", "page"})
            QTest::newRow(o) << QString::fromLatin1(o);
    }
    void theButtonStaysUnderEveryOverlay() {
        QFETCH(QString, overlay);
        // The frame's opener shows the UID import dialog with this session; the lambda captures
        // both frame_ and the session by reference.
        UidImportSession session;
        frame_ = std::make_unique<MainFrame>([&] { showImportUIDDialog(frame_.get(), session); });
        frame_->setDrawerFactory([] { return new QLabel(QStringLiteral("side panel")); });
        frame_->setFloatingAction(new FloatingAction(frame_.get()));
        QVERIFY(guitest::showLoaded(*frame_, 1366, 768));
        // Takes the button's centre in frame coordinates. bare is that pixel's colour with no
        // overlay open, the reference for both the dimmed and the restored state.
        const QPoint place = fab()->mapTo(frame_.get(), fab()->rect().center());
        const QColor bare = frame_->grab().toImage().pixelColor(place);
        // Unlike mouseClick on the button, this click goes to the window at that point, so
        // whatever widget is on top there receives it.
        auto clickAtThePlace = [&] {
            QTest::mouseClick(frame_->windowHandle(), Qt::LeftButton, {}, place);
            settle();
        };

        if (overlay == QLatin1String("drawer"))
            frame_->openDrawer();
        else if (overlay == QLatin1String("uid"))
            frame_->uidDialogOpener()();
        else if (overlay == QLatin1String("substat"))
            showArtifactSubStatDialog(frame_.get(), ArtifactType::flower);
        else if (overlay == QLatin1String("analysis"))
            showPanelAnalysis(frame_.get());
        else if (overlay == QLatin1String("card"))
            showCharacterCard(frame_.get());
        else
            showOverlayPage(frame_.get(), QStringLiteral("Toolbox"),
                            new QLabel(QStringLiteral("page")));
        settle();
        QCOMPARE(frame_->overlays()->count(), 1);
        // A changed pixel shows the button's place is dimmed or covered.
        QVERIFY(frame_->grab().toImage().pixelColor(place) != bare);
        // Thirty Tab presses start from whichever widget holds the focus; a widget must hold it
        // each time, and it must never be the button.
        for (int i = 0; i < 30; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != fab());
        }
        // A press sent straight to the button must not open the menu either.
        QTest::mouseClick(fab(), Qt::LeftButton);
        settle();
        QVERIFY(!fab()->menu());
        clickAtThePlace();
        QVERIFY(!fab()->menu());

        frame_->overlays()->closeAll();
        settle();
        // Once the overlays close, the pixel must match the bare colour again, and a click at the
        // place must open the menu as the top overlay.
        QCOMPARE(frame_->grab().toImage().pixelColor(place), bare);
        clickAtThePlace();
        QVERIFY(fab()->menu());
        QCOMPARE(frame_->overlays()->top(), fab()->menu());
    }

    // The icons on the primary colour's round buttons (the floating button, each entry at rest
    // and under the pointer, the close button) read on it (3:1, as a graphic needs; their lines
    // are smoothed at the edges) in every theme, the window built under
    // the plain theme and switched to the element's.
    void iconsReadOnThePrimaryColour_data() {
        QTest::addColumn<int>("id");
        // Theme ids 1 to 8, each one a data row.
        for (int id = 1; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
    }
    void iconsReadOnThePrimaryColour() {
        QFETCH(int, id);
        // The window is built under the fallback theme and only then switched, so the icons must
        // follow a theme change, not just be right when built.
        ThemeController::instance().applyFallback();
        makeFrame(1000);
        ThemeController::instance().selectTheme(id);
        settle();
        // measure compares the fill found at fillAt with the icon inside the rectangle; a graphic
        // needs at least 3:1. describe() goes into the failure message.
        const auto reads = [](QWidget* w, QPoint fillAt, QRect icon, const QString& what) {
            const painted::Contrast c = painted::measure(w, fillAt, icon);
            QVERIFY2(c.ratio >= 3, qPrintable(what + QStringLiteral(": ") + c.describe()));
        };
        // The icon is a 26-pixel square centred at (28, 28); the fill is sampled at (8, 28), on
        // the same row left of the icon.
        reads(fab(), QPoint(8, 28), QRect(15, 15, 26, 26), QStringLiteral("floating button"));
        fab()->openMenu();
        settle();
        const QList<QAbstractButton*> buttons = fab()->menu()->findChildren<QAbstractButton*>();
        // At 1000 pixels wide the menu holds ten entries plus the close button; six is the floor
        // checked here.
        QVERIFY(buttons.size() >= 6);
        for (QAbstractButton* b : buttons) {
            const bool entry = b->objectName().startsWith(QStringLiteral("speedDial_"));
            if (!entry && b->objectName() != QStringLiteral("speedDialClose")) continue;
            // The icon is a 22-pixel square centred 28 pixels in from the right, the point
            // choose() clicks. For an entry 200 wide and 48 high: centre (172, 24), icon from
            // (161, 13), fill sampled 16 pixels left at (156, 24). The close button is sampled 22
            // pixels left.
            const QPoint centre(b->width() - 28, b->height() / 2);
            const QRect icon(centre - QPoint(11, 11), QSize(22, 22));
            const QPoint fillAt = centre - QPoint(entry ? 16 : 22, 0);
            reads(b, fillAt, icon, b->objectName());
            if (!entry) continue;
            // WA_UnderMouse gives the entry its hover look without moving the pointer. Clearing it
            // afterwards makes the next button start at rest.
            b->setAttribute(Qt::WA_UnderMouse, true);
            reads(b, fillAt, icon, b->objectName() + QStringLiteral(" under the pointer"));
            b->setAttribute(Qt::WA_UnderMouse, false);
        }
    }

    void importEntryCallsTheOpener() {
        makeFrame(1600);
        choose(QStringLiteral("importUid"));
        // The opener ran once, and the frame itself opened no overlay for the entry.
        QCOMPARE(uidOpened_, 1);
        QCOMPARE(frame_->overlays()->count(), 0);
        // A frame without an opener: nothing happens.
        frame_ = std::make_unique<MainFrame>();
        frame_->setFloatingAction(new FloatingAction(frame_.get()));
        frame_->resize(1600, 700);
        frame_->setLoaded(true);
        frame_->show();
        settle();
        choose(QStringLiteral("importUid"));
        QCOMPARE(uidOpened_, 1);
    }
};

// QTEST_MAIN creates the application object and runs the private slots in declaration order, with
// init and cleanup around each test function.
QTEST_MAIN(TestSpeedDial)
#include "test_speed_dial.moc"
