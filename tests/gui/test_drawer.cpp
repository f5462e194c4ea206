// The drawer: notices and the version line, the entries by language, the character list (loading
// on opening, the unreleased-content mode, selecting a character), the data-source switch, the
// languages, the outside links and the pages it opens. Runs on the fixture catalogue.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "calculator/character_choice.h"
#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "components/footer_panel.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "components/side_panel.h"
#include "components/side_panel_parts.h"
#include "gui/image_source.h"
#include "gui/overlay_host.h"
#include "gui/overlay_page.h"
#include "gui/server_status.h"
#include "gui/snack_bar.h"
#include "gui/state_notifier.h"
#include "gui/theme.h"
#include "gui/theme_fade.h"
#include "support/fake_http_server.h"
#include "support/gui_fixture.h"
#include "support/painted_contrast.h"
#include "support/recording_url_opener.h"
#include "support/settings_file.h"
#include "support/shown_bars.h"
#include "support/thread_clock.h"
#include "utils/delays.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/shown_text.h"
#include "utils/theme_switcher.h"
#include "utils/translator.h"

namespace {
// The catalogue folder each test starts from: init hands it to CharacterManager, and
// theHomePageInstallsTheDrawer hands it to HomePage.
const QString kFixture = QStringLiteral(VEXMORA_TEST_FIXTURES "/catalogue");
// The translation folder that init loads before every test; outsideLinks also reads its en.json to
// build a changed English table.
const QString kLangs = QStringLiteral(VEXMORA_SOURCE_DIR "/langs");

// Builds the reply body for /api/version. The version bytes are spliced in unescaped, so callers
// pass only bytes that keep the result valid JSON; for example, "3.8" gives
// {"data":{"id":1,"attributes":{"version":"3.8"}}}.
QByteArray versionBody(const QByteArray& version) {
    return "{\"data\":{\"id\":1,\"attributes\":{\"version\":\"" + version + "\"}}}";
}
}  // namespace

// Qt Test runs the private slots below in the order they are declared, with init before each one
// and cleanup after each one. The members are shared across all tests and reset per test by init
// and cleanup.
class TestDrawer : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Filled by the RecordingUrlOpener installed in initTestCase and cleared in init, so each test
    // sees only the addresses it caused to open.
    QList<QUrl> opened_;
    // Counts calls to the engine callback installed in initTestCase. Tests zero it just before a
    // click, so only the runs caused by that click are counted.
    int engineRuns_ = 0;
    // Owns the window under test. It is reset in cleanup and cleanupTestCase, so no window or
    // drawer outlives its test or the global hooks.
    std::unique_ptr<MainFrame> frame_;

    // Writes the given values into vexmora.ini in the temporary folder. init calls it with no
    // values, so each test starts with nothing configured unless it overrides a key.
    void useSettings(const SettingValues& values) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")), values);
    }

    // The main window with the drawer open; the drawer's content.
    SidePanel* openDrawer() {
        // Assigning a new window destroys any earlier one along with its overlays.
        frame_ = std::make_unique<MainFrame>();
        frame_->resize(1000, 800);
        // The drawer is built through the factory each time it is opened, so reopening it yields a
        // fresh SidePanel that reads the current state.
        frame_->setDrawerFactory([] { return new SidePanel; });
        frame_->setLoaded(true);
        frame_->show();
        frame_->openDrawer();
        // The window is new, so the only SidePanel under it is the one just opened; the result is
        // null if the drawer did not open.
        return frame_->findChild<SidePanel*>();
    }

    // Looks a tile up by object name, the same names that shownEntries reports. It returns null
    // for an entry that is not shown, such as drawerVideo outside Chinese.
    DrawerTile* tile(SidePanel* panel, const QString& name) {
        return panel->findChild<DrawerTile*>(name);
    }

    // A tap as the window system brings it: to the window, which hands it on to the widget
    // under the pointer.
    static void tap(QWidget* target) {
        QVERIFY(target);
        QWidget* window = target->window();
        // The click goes to the QWindow at the target's centre in window coordinates. Qt's own
        // routing then picks the receiving widget, so anything covering the target receives the
        // click instead of the target.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          target->mapTo(window, target->rect().center()));
        guitest::settle();
    }

  private slots:
    // Runs once before all tests. It silences logging with an empty sink, shortens delays, keeps
    // preferences and image assets in the temporary folder, and routes URL opening, engine runs
    // and theme switches to recorders or to ThemeController.
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        delays() = Delays::shortened();
        usePreferencesIn(dir_);
        ThemeController::instance().applyFallback();
        setImageAssetFolder(dir_.path());
        installUrlOpener(std::make_unique<RecordingUrlOpener>(&opened_));
        GlobalState::instance().setEngine([this] { ++engineRuns_; });
        // With this hook a character selection changes ThemeController's theme directly, which
        // selectingACharacter reads back through themeId.
        setThemeSwitcher([](int id) { ThemeController::instance().selectTheme(id); });
    }
    // The window is destroyed first, then the engine, theme switcher and log sink are cleared.
    void cleanupTestCase() {
        frame_.reset();
        GlobalState::instance().setEngine({});
        setThemeSwitcher({});
        logger().setSink({});
    }
    void init() {
        // Resets program state before the catalogue and translations are rebuilt.
        resetProgramState();
        // A fresh catalogue each time: only the starting character's record is loaded.
        CharacterManager::resetForTesting();
        CharacterManager::init(kFixture);
        // Every test depends on the translations, so a failed load stops the test here.
        QVERIFY(Translator::instance().loadFolder(kLangs));
        Translator::instance().setLocale(QStringLiteral("en"));
        // An empty settings file means no hosts and no sites, unless a test sets them.
        useSettings({});
        opened_.clear();
        engineRuns_ = 0;
    }
    void cleanup() { frame_.reset(); }

    void notificationsEntry_data() {
        QTest::addColumn<QString>("notice");
        // -1 stands for the last position in shownEntries; any other value is the exact index.
        QTest::addColumn<int>("place");  // -1: last
        QTest::addColumn<QString>("history");
        QTest::addColumn<QString>("shown");  // what the history box says
        // The history is expected back unchanged, markup and newline included, because it is shown
        // as plain text.
        const QString history = QStringLiteral("v3.6: <i>fixes</i>\nv3.5: first");
        // With an urgent notice the entry is expected at index 1, right after drawerHeader.
        QTest::newRow("urgent notice: second")
            << "Maintenance <b>tonight</b>" << 1 << history << history;
        QTest::newRow("no notice: last") << "" << -1 << history << history;
        // Never an empty box.
        QTest::newRow("nothing at all") << "" << -1 << ""
                                        << "There are no notifications.";
        // Megabytes of notice (within the reply cap) show their start, and the window answers.
        const QString megabytes = QStringLiteral("Maintenance tonight. ").repeated(100000);
        // The expected box text keeps the first kMaxShownOutsideChars characters and adds a single
        // ellipsis, U+2026.
        const QString start = megabytes.left(kMaxShownOutsideChars) + QChar(0x2026);
        // The repeated text is 21 characters, so the notice and the history are each 2,100,000
        // characters long. Both must be cut to the cap.
        QTest::newRow("megabytes of notices") << megabytes << 1 << megabytes << start;
    }
    void notificationsEntry() {
        QFETCH(QString, notice);
        QFETCH(int, place);
        QFETCH(QString, history);
        // The switches are set before the drawer is built, since the drawer reads them when it
        // opens.
        switches().emergencynotice = notice.toStdString();
        switches().noticehistory = history.toStdString();
        // The same truncation rule for the subtitle and the band: longer than the cap means cut
        // and add an ellipsis. "Maintenance <b>tonight</b>" is under the cap, so it stays whole
        // with its tags.
        const QString shownNotice = notice.size() > kMaxShownOutsideChars
                                        ? notice.left(kMaxShownOutsideChars) + QChar(0x2026)
                                        : notice;
        // Without the waits for a processor that only a busy machine makes long.
        const ThreadClock clock;
        SidePanel* panel = openDrawer();
        QVERIFY(panel);
        const QStringList shown = panel->shownEntries();
        // Maps place -1 to shown.size() - 1, the last entry.
        QCOMPARE(shown.indexOf(QStringLiteral("drawerNotifications")),
                 place < 0 ? shown.size() - 1 : place);
        DrawerTile* entry = tile(panel, QStringLiteral("drawerNotifications"));
        QCOMPARE(entry->title(), QStringLiteral("Notifications"));
        QCOMPARE(entry->subtitle(), shownNotice);

        // The dialog: the urgent notice in a band when there is one, then the history; both are
        // outside text and shown as plain text.
        QTest::mouseClick(entry, Qt::LeftButton);
        // The dialog opened by the click is expected at the top of the overlay stack.
        QWidget* dialog = frame_->overlays()->top();
        QVERIFY(dialog && dialog != panel->window());
        auto* band = dialog->findChild<QLabel*>(QStringLiteral("noticeBand"));
        // The band exists exactly when there is an urgent notice.
        QCOMPARE(band != nullptr, !notice.isEmpty());
        if (band) {
            QCOMPARE(band->text(), shownNotice);
            QCOMPARE(band->textFormat(), Qt::PlainText);
        }
        auto* box = dialog->findChild<QLabel*>(QStringLiteral("noticeHistory"));
        QVERIFY(box);
        // Compared against the row's "shown" column: the history itself, the cut-down history, or
        // the text for no notifications.
        QTEST(box->text(), "shown");
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        const double took = clock.elapsedMs();
        // The budget covers opening the drawer through reading the dialog: 3000 ms scaled by
        // kBuildSlowdown. The megabytes row is the one that loads it.
        QVERIFY2(took < 3000 * kBuildSlowdown, qPrintable(QString::number(took) + " ms"));
    }

    // refresh re-reads the switches on the open drawer, so a notice set after opening moves the
    // entry from last to index 1 without reopening.
    void noticeArrivingWhileOpenMovesTheEntry() {
        SidePanel* panel = openDrawer();
        QCOMPARE(panel->shownEntries().last(), QStringLiteral("drawerNotifications"));
        switches().emergencynotice = "Urgent";
        panel->refresh();
        QCOMPARE(panel->shownEntries().indexOf(QStringLiteral("drawerNotifications")), 1);
    }

    // The urgent notice under its entry stays red on the white drawer, in the shade of red that
    // reads there 4.5:1.
    void urgentNoticeReads() {
        switches().emergencynotice = "Maintenance tonight";
        SidePanel* panel = openDrawer();
        DrawerTile* entry = tile(panel, QStringLiteral("drawerNotifications"));
        QLabel* line = nullptr;
        // Finds the notice line by its exact text among the tile's labels; if several match, the
        // last one is kept.
        for (QLabel* l : entry->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Maintenance tonight")) line = l;
        QVERIFY(line);
        // The contrast comes from painted pixels. painted::measure is given a point four pixels
        // left of the label at half its height, and the label's rect.
        const painted::Contrast c =
            painted::measure(line, QPoint(-4, line->height() / 2), line->rect());
        QVERIFY2(c.ratio >= kTextContrast, qPrintable(c.describe()));
        // Red means a hue within 10 degrees of 0 on either side, so 0 to 10 or 350 to 359.
        QVERIFY2(c.ink.hslHue() <= 10 || c.ink.hslHue() >= 350, qPrintable(c.ink.name()));
    }

    void versionLine_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("red");
        // A newer version gives the alert line, and red is true.
        QTest::newRow("3.8") << "en" << QByteArray("3.8")
                             << "New version 3.8 is available,please update" << true;
        QTest::newRow("3.7") << "en" << QByteArray("3.7") << "This is the latest version" << false;
        // "3.70" is expected to read as the latest version, like "3.7", not as a later one.
        QTest::newRow("3.70") << "en" << QByteArray("3.70") << "This is the latest version"
                              << false;
        QTest::newRow("3.8 in Chinese")
            << "zh_CN" << QByteArray("3.8") << "新版本 3.8 已发布，请更新" << true;
        // A number of a megabyte shows its start, like every long text from the server.
        const QByteArray megabyte = "3.8" + QByteArray(1'000'000, '0');
        QTest::newRow("3.8 and a megabyte of zeros")
            << "en" << megabyte
            << "New version 3.8" + QString(kMaxShownOutsideChars - 3, QLatin1Char('0')) +
                   QChar(0x2026) + " is available,please update"
            << true;
    }
    void versionLine() {
        QFETCH(QString, locale);
        QFETCH(QByteArray, version);
        // The locale is set before the fetch and the drawer, so the line is built in that
        // language.
        Translator::instance().setLocale(locale);
        FakeHttpServer server;
        server.setJson(QStringLiteral("/api/version"), versionBody(version));
        server.setJson(QStringLiteral("/api/notificaiton"), "{\"data\":{\"attributes\":{}}}");
        // Points the content server setting at the fake server, so fetchServerVersion asks it and
        // not a real host.
        useSettings({{QStringLiteral("hosts/content_server"), server.baseUrl()}});
        bool done = false;
        // The fetch finishes before the drawer opens, so the drawer reads a version that is
        // already stored; the timing below covers only the opening.
        fetchServerVersion(nullptr, [&done] { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);

        const ThreadClock clock;
        SidePanel* panel = openDrawer();
        DrawerTile* website = tile(panel, QStringLiteral("drawerOfficialWebsite"));
        QTEST(website->subtitle(), "line");
        const double took = clock.elapsedMs();
        QVERIFY2(took < 3000 * kBuildSlowdown, qPrintable(QString::number(took) + " ms"));
        QTEST(website->subtitleIsAlert(), "red");
    }

    void videoEntryOnlyInChinese_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("shown");
        QTest::newRow("en") << "en" << false;
        QTest::newRow("zh_CN") << "zh_CN" << true;
        QTest::newRow("ja") << "ja" << false;
    }
    void videoEntryOnlyInChinese() {
        QFETCH(QString, locale);
        Translator::instance().setLocale(locale);
        SidePanel* panel = openDrawer();
        // The video entry is expected only for zh_CN.
        QTEST(panel->shownEntries().contains(QStringLiteral("drawerVideo")), "shown");
    }

    void entriesInOrder() {
        // The notice and Chinese are both set, so the list includes drawerNotifications at index 1
        // and drawerVideo.
        switches().emergencynotice = "Urgent";
        Translator::instance().setLocale(QStringLiteral("zh_CN"));
        SidePanel* panel = openDrawer();
        // With the unreleased-content mode off, the characters are expected as 10000037, 10000002
        // and then diy. Neither 10000049 nor 10000006 appears.
        const QStringList expected{"drawerHeader",
                                   "drawerNotifications",
                                   "drawerOfficialWebsite",
                                   "drawerVideo",
                                   "drawerCommunity",
                                   "drawerToolbox",
                                   "drawerDataSource",
                                   "drawerCharacterHead",
                                   "drawerCharacter_10000037",
                                   "drawerCharacter_10000002",
                                   "drawerCharacter_diy",
                                   "drawerLanguagesHead",
                                   "drawerLanguage_en",
                                   "drawerLanguage_zh_CN",
                                   "drawerLanguage_ja",
                                   "drawerSettingsHead",
                                   "drawerSiblingTool",
                                   "drawerSupport"};
        QCOMPARE(panel->shownEntries(), expected);
        // The language names stay untranslated; the rest follow the interface language.
        QCOMPARE(tile(panel, "drawerLanguage_en")->title(), QStringLiteral("English"));
        QCOMPARE(tile(panel, "drawerLanguage_zh_CN")->title(), QStringLiteral("简体中文"));
        QCOMPARE(tile(panel, "drawerLanguage_ja")->title(), QStringLiteral("日本語"));
        // Checked through translate rather than a literal, so the expectation follows the zh_CN
        // table.
        QCOMPARE(tile(panel, "drawerCommunity")->title(), translate("Rizoz Edad"));
        QCOMPARE(tile(panel, "drawerCharacter_10000002")->title(), QStringLiteral("神里绫华"));
    }

    void openingLoadsTheMissingRecords() {
        // init loads only the starting character's record, so this one is still unloaded before
        // the drawer opens.
        QVERIFY(!CharacterManager::getCharacter("10000002")->loaded);
        SidePanel* panel = openDrawer();
        DrawerTile* ayaka = panel->characterEntry(QStringLiteral("10000002"));
        // The entry stays disabled until its record arrives; the load finishes asynchronously,
        // hence the wait of up to 10 s below.
        QVERIFY(!ayaka->isEnabled());  // until its record arrives
        // The custom entry needs no record, so it is enabled at once.
        QVERIFY(panel->characterEntry(QStringLiteral("diy"))->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(ayaka->isEnabled(), 10000);
        QVERIFY(CharacterManager::getCharacter("10000002")->loaded);
        // The drawer's own character map is expected to see the same loaded record.
        QVERIFY((*panel->characters().find(std::string("10000002")))->loaded);
    }

    void aLoadAfterClosingStillReachesTheCatalogue() {
        QPointer<SidePanel> panel = openDrawer();
        // Closing the overlays only schedules the drawer's deletion. Sending the DeferredDelete
        // events destroys it now, so the QPointer becomes null before the pending load ends.
        frame_->overlays()->closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);
        // The load started at opening still marks the record loaded in the catalogue, though the
        // drawer that asked for it is gone.
        guitest::settleLoads();
        QVERIFY(CharacterManager::getCharacter("10000002")->loaded);
    }

    void unreleasedCharactersOnlyInTheMode_data() {
        QTest::addColumn<bool>("mode");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void unreleasedCharactersOnlyInTheMode() {
        QFETCH(bool, mode);
        // Set before opening, since the list of character entries is built when the drawer opens.
        switches().spoilermode = mode;
        SidePanel* panel = openDrawer();
        guitest::settleLoads();
        const QStringList shown = panel->shownEntries();
        QCOMPARE(shown.contains(QStringLiteral("drawerCharacter_10000049")), mode);
        // 10000006 is expected hidden in both modes.
        QVERIFY(!shown.contains(QStringLiteral("drawerCharacter_10000006")));  // not supported
        // Its record cannot be read, so its entry stays disabled.
        QVERIFY(!panel->characterEntry(QStringLiteral("10000049"))->isEnabled());
    }

    void selectingACharacter() {
        GlobalState& gs = GlobalState::instance();
        // Starts from theme 5, so a switch to the cryo theme 3 is visible.
        ThemeController::instance().selectTheme(5);
        SidePanel* panel = openDrawer();
        DrawerTile* ayaka = panel->characterEntry(QStringLiteral("10000002"));
        // The click is useful only once the record is loaded and the entry is enabled.
        QTRY_VERIFY_WITH_TIMEOUT(ayaka->isEnabled(), 10000);
        // Zeroed after the load, so any engine runs during loading are not counted.
        engineRuns_ = 0;
        QTest::mouseClick(ayaka, Qt::LeftButton);

        // The selection is expected in both places: the switches and GlobalState.
        QCOMPARE(switches().currentcharacter, std::string("10000002"));
        QCOMPARE(gs.currentCharacter(), std::string("10000002"));
        QCOMPARE(gs.weaponSelect(), std::string("11509"));  // its default weapon
        // The weapon preset followed the new weapon; then the engine ran once (the catalogue's
        // loaded flags are off here, so notifications do not run it).
        QVERIFY(switches().mistsplitterreforged1On);
        // The preset for the earlier weapon is off after the change.
        QVERIFY(!switches().amos1On);
        QCOMPARE(engineRuns_, 1);
        // The theme of its element (cryo, 3), remembered.
        QCOMPARE(ThemeController::instance().themeId(), 3);
        // The theme is also stored in preferences as selectedThemeId.
        QCOMPARE(preferences().integer(QStringLiteral("selectedThemeId")), std::optional<int>(3));
        // The drawer stays open and shows the new character's picture.
        QCOMPARE(frame_->overlays()->count(), 1);
        auto* avatar = panel->findChild<DrawerAvatar*>(QStringLiteral("drawerAvatar"));
        // Polled with QTRY, because the picture may still be loading after the click.
        QTRY_COMPARE(avatar->source().assetPath(), QStringLiteral("images/character/10000002.png"));
    }

    void theCustomCharacterKeepsTheWeapon() {
        GlobalState& gs = GlobalState::instance();
        // Starts from weapon 13501 with its preset on, to show that choosing diy keeps the weapon
        // but reruns the preset.
        gs.setWeaponSelect("13501");
        switches().amos1On = true;
        ThemeController::instance().selectTheme(5);
        SidePanel* panel = openDrawer();
        engineRuns_ = 0;
        QTest::mouseClick(panel->characterEntry(QStringLiteral("diy")), Qt::LeftButton);
        QCOMPARE(switches().currentcharacter, std::string("diy"));
        QCOMPARE(gs.currentCharacter(), std::string("diy"));
        QCOMPARE(gs.weaponSelect(), std::string("13501"));
        QVERIFY(!switches().amos1On);  // the preset ran for the kept weapon
        QCOMPARE(engineRuns_, 1);
        // The stored theme goes from 5 to 0 when diy is chosen.
        QCOMPARE(preferences().integer(QStringLiteral("selectedThemeId")), std::optional<int>(0));
    }

    // A change of element from the open drawer fades from exactly what the screen showed: the
    // drawer, its veil and its picture included. The fade stays above what is raised meanwhile
    // (the window's page after a refresh, a message), so no frame darkens the window twice under
    // the veil or is darker than both the screen before and after the change, and the drawer's
    // picture goes once from the old character to the new one, never back.
    void elementChangeFadesFromTheScreen() {
        ThemeController::instance().selectTheme(3);  // the current character's, cryo
        SidePanel* panel = openDrawer();
        // All grabs below are taken at this size. The window is not resized again before the last
        // grab, so every frame matches before and after pixel for pixel.
        frame_->resize(700, 500);
        // As the home page does at every change of the build.
        StateNotifier notifier;
        // On every notifier change, the lambda calls setLoaded(true) on the window again.
        connect(&notifier, &StateNotifier::changed, frame_.get(),
                [this] { frame_->setLoaded(true); });
        auto* avatar = panel->findChild<DrawerAvatar*>(QStringLiteral("drawerAvatar"));
        // Waits until the picture has been painted, so the before image includes it.
        QTRY_VERIFY(avatar->outcome() != ImageSource::Outcome::transparent);
        guitest::settle();
        // Grabs the window's real pixels as RGB32, so scanlines can be read as QRgb and compared
        // across grabs.
        const auto screen = [this] {
            return frame_->screen()
                ->grabWindow(frame_->winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage before = screen();
        // The picture's rect in window coordinates, used only for the distance measure below.
        const QRect picture(avatar->mapTo(frame_.get(), QPoint(0, 0)), avatar->size());

        // A 200 ms fade gives the 8 ms sampling loop room for the four frames required below. It
        // goes back to 0 once the fade ends.
        delays().themeFadeMs = 200;
        QTest::mouseClick(panel->characterEntry(QStringLiteral("diy")), Qt::LeftButton);
        // Raised while the fade runs; per the comment above, the fade must stay on top of it.
        showSnackBar(frame_.get(), {QStringLiteral("Build applied"), SnackKind::plain, 60000});
        // The fade is expected to exist as soon as the click returns.
        QVERIFY(ThemeFade::over(frame_.get()));
        QList<QImage> frames;
        QElapsedTimer clock;
        clock.start();
        // Each pass processes events, grabs a frame and sleeps 8 ms. The loop stops when the fade
        // is gone or after 3 s.
        while (ThemeFade::over(frame_.get()) && clock.elapsed() < 3000) {
            QCoreApplication::processEvents();
            frames << screen();
            QTest::qSleep(8);
        }
        delays().themeFadeMs = 0;
        QVERIFY(!ThemeFade::over(frame_.get()));
        guitest::settle();
        const QImage after = screen();
        QCOMPARE(ThemeController::instance().themeId(), 0);
        QVERIFY(after != before);

        QVERIFY(frames.size() >= 4);
        // The first grabbed frame must equal the screen before the click, so the fade starts from
        // exactly what was shown.
        QVERIFY(frames.first() == before);
        // Starts at the maximum, so the first frame always passes the monotonic check.
        qint64 lastDistance = std::numeric_limits<qint64>::max();
        for (qsizetype f = 0; f < frames.size(); ++f) {
            const QImage& frame = frames[f];
            qint64 distance = 0;
            for (int y = 0; y < frame.height(); ++y) {
                const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
                const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
                const auto* will = reinterpret_cast<const QRgb*>(after.constScanLine(y));
                for (int x = 0; x < frame.width(); ++x) {
                    const auto darker = [&](int (*channel)(QRgb)) {
                        // A channel fails only when it is more than 2 below the darker of before
                        // and after. For example, with before 200 and after 120, a value of 117
                        // fails and 118 passes.
                        return channel(now[x]) < std::min(channel(was[x]), channel(will[x])) - 2;
                    };
                    if (darker(qRed) || darker(qGreen) || darker(qBlue))
                        QFAIL(qPrintable(
                            QStringLiteral("frame %1 darker at %2,%3").arg(f).arg(x).arg(y)));
                    // Sums the gray-level difference from the final picture, inside the picture's
                    // rect only.
                    if (picture.contains(x, y))
                        distance += std::abs(qGray(now[x]) - qGray(will[x]));
                }
            }
            // The distance may only shrink or hold from frame to frame, so the picture moves
            // toward the new character and never back.
            QVERIFY2(distance <= lastDistance,
                     qPrintable(QStringLiteral("the picture went back at frame %1").arg(f)));
            lastDistance = distance;
        }
    }

    void selectingLoadsARecordFirst() {
        QVERIFY(!CharacterManager::getCharacter("10000002")->loaded);
        // selectCharacter loads a missing record before applying the selection and returns true.
        QVERIFY(selectCharacter("10000002"));
        QVERIFY(CharacterManager::getCharacter("10000002")->loaded);
        QCOMPARE(GlobalState::instance().weaponSelect(), std::string("11509"));
        // A record that cannot be read changes nothing.
        QVERIFY(!selectCharacter("10000049"));
        QCOMPARE(switches().currentcharacter, std::string("10000002"));
        QCOMPARE(GlobalState::instance().currentCharacter(), std::string("10000002"));
    }

    void languages_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("ayaka");
        // Columns: the starting locale, the entry clicked, the expected locale, and Ayaka's
        // expected title in that locale.
        QTest::newRow("Chinese") << "en"
                                 << "drawerLanguage_zh_CN"
                                 << "zh_CN"
                                 << "神里绫华";
        QTest::newRow("Japanese") << "en"
                                  << "drawerLanguage_ja"
                                  << "ja"
                                  << "神里綾華";
        QTest::newRow("English") << "ja"
                                 << "drawerLanguage_en"
                                 << "en"
                                 << "Kamisato Ayaka";
    }
    void languages() {
        QFETCH(QString, from);
        QFETCH(QString, entry);
        QFETCH(QString, locale);
        Translator::instance().setLocale(from);
        SidePanel* panel = openDrawer();
        QTest::mouseClick(tile(panel, entry), Qt::LeftButton);
        QCOMPARE(Translator::instance().locale(), locale);
        // The chosen locale is also stored in preferences.
        QCOMPARE(preferences().text(QStringLiteral("locale")), std::optional<QString>(locale));
        // The open drawer follows at once.
        QTEST(panel->characterEntry(QStringLiteral("10000002"))->title(), "ayaka");
        // The video entry follows the new locale as well: it is shown only for zh_CN.
        QCOMPARE(panel->shownEntries().contains(QStringLiteral("drawerVideo")),
                 locale == QLatin1String("zh_CN"));
        QCOMPARE(tile(panel, "drawerOfficialWebsite")->title(), translate("Official Website"));
    }

    void dataSourceSwitch() {
        SidePanel* panel = openDrawer();
        DrawerTile* source = tile(panel, QStringLiteral("drawerDataSource"));
        QVERIFY(!source->isChecked());
        // Starts unchecked with the International title, then each click flips cnMode.
        QCOMPARE(source->title(), QStringLiteral("Datasource:International"));
        QTest::mouseClick(source, Qt::LeftButton);
        QVERIFY(GlobalState::instance().cnMode());
        // The title is polled with QTRY, while cnMode is read at once after the click.
        QTRY_COMPARE(source->title(), QStringLiteral("Datasource:China"));
        QVERIFY(source->isChecked());
        QTest::mouseClick(source, Qt::LeftButton);
        QVERIFY(!GlobalState::instance().cnMode());
        QTRY_COMPARE(source->title(), QStringLiteral("Datasource:International"));
    }

    void outsideLinks_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("configured");   // "" : not configured
        QTest::addColumn<QString>("translation");  // of the address in English; "" : none
        QTest::addColumn<QString>("opened");       // "" : disabled, nothing opened
        // An empty address is expected to disable the entry.
        QTest::newRow("site, not configured") << "drawerOfficialWebsite"
                                              << "sites/site_home"
                                              << ""
                                              << ""
                                              << "";
        QTest::newRow("site") << "drawerOfficialWebsite"
                              << "sites/site_home"
                              << "https://calc.example/"
                              << ""
                              << "https://calc.example/";
        // The English table maps the configured address to another one, and that one is opened.
        QTest::newRow("site, translated address") << "drawerOfficialWebsite"
                                                  << "sites/site_home"
                                                  << "https://calc.example/"
                                                  << "https://en.calc.example/"
                                                  << "https://en.calc.example/";
        QTest::newRow("sibling, not configured") << "drawerSiblingTool"
                                                 << "sites/sibling_tool_site"
                                                 << ""
                                                 << ""
                                                 << "";
        QTest::newRow("sibling") << "drawerSiblingTool"
                                 << "sites/sibling_tool_site"
                                 << "https://tool.example/x"
                                 << ""
                                 << "https://tool.example/x";
    }
    void outsideLinks() {
        QFETCH(QString, entry);
        QFETCH(QString, setting);
        QFETCH(QString, configured);
        QFETCH(QString, translation);
        QFETCH(QString, opened);
        // Only the row's key is set; init has already cleared every other setting.
        useSettings({{setting, configured}});
        // Reads the shipped en.json, adds the configured address as a key with the translation as
        // its value, and installs the result as the English table.
        if (!translation.isEmpty()) {
            QFile f(kLangs + QStringLiteral("/en.json"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            Json table = Json::parse(f.readAll().toStdString());
            table[configured.toStdString()] = translation.toStdString();
            QVERIFY(Translator::instance().loadTable(QStringLiteral("en"),
                                                     QByteArray::fromStdString(table.dump())));
        }
        SidePanel* panel = openDrawer();
        DrawerTile* link = tile(panel, entry);
        // The entry is enabled exactly when the row expects an address to open.
        QCOMPARE(link->isEnabled(), !opened.isEmpty());
        // Disabled entries are clicked too: they must open nothing.
        QTest::mouseClick(link, Qt::LeftButton);
        if (opened.isEmpty())
            QVERIFY(opened_.isEmpty());
        else
            QCOMPARE(opened_, QList<QUrl>{QUrl(opened)});
    }

    void theHomePageInstallsTheDrawer() {
        {
            // Built from the fixture catalogue, like the other tests.
            HomePage home(kFixture);
            MainFrame* frame = home.frame();
            frame->resize(1000, 800);
            frame->setLoaded(true);
            frame->show();
            frame->openDrawer();
            QVERIFY(frame->findChild<SidePanel*>());
        }
        // The home page installed the real engine and theme switcher; this test's come back.
        GlobalState::instance().setEngine([this] { ++engineRuns_; });
        setThemeSwitcher([](int id) { ThemeController::instance().selectTheme(id); });
        // The image asset folder is also pointed back at the temporary folder.
        setImageAssetFolder(dir_.path());
    }

    void pagesOpenOverTheWindow_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        // Each row gives the entry to click and the title expected on the page it opens.
        QTest::newRow("community") << "drawerCommunity"
                                   << "Rizoz Edad";
        QTest::newRow("toolbox") << "drawerToolbox"
                                 << "Vexmora toolbox";
    }
    void pagesOpenOverTheWindow() {
        QFETCH(QString, entry);
        SidePanel* panel = openDrawer();
        QTest::mouseClick(tile(panel, entry), Qt::LeftButton);
        auto* page = qobject_cast<OverlayPage*>(frame_->overlays()->top());
        QVERIFY(page);
        QTEST(page->titleText(), "title");
        // The page fills the overlay host's whole area.
        QCOMPARE(page->geometry(), frame_->overlays()->rect());
        // The page took the drawer's place: back returns to the window.
        QCOMPARE(frame_->overlays()->count(), 1);
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("pageBackButton")),
                          Qt::LeftButton);
        // After back, no overlay is left.
        QCOMPARE(frame_->overlays()->count(), 0);
    }

    // The support page covers the window without a title bar; its own close button returns to
    // the window, and the drawer opened again reads the state as it is then.
    void supportPageClosesBackToTheWindow() {
        SidePanel* panel = openDrawer();
        QTest::mouseClick(tile(panel, QStringLiteral("drawerSupport")), Qt::LeftButton);
        QWidget* page = frame_->overlays()->top();
        // The support page is identified by its object name, donatePage.
        QCOMPARE(page->objectName(), QStringLiteral("donatePage"));
        QCOMPARE(page->geometry(), frame_->overlays()->rect());
        QCOMPARE(frame_->overlays()->count(), 1);
        // Set while the page is open, so only a drawer built after closing can show it.
        switches().emergencynotice = "Maintenance";
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("donateClose")),
                          Qt::LeftButton);
        QCOMPARE(frame_->overlays()->count(), 0);
        frame_->openDrawer();
        // Waits until only one SidePanel is left under the window, the newly built one.
        QTRY_VERIFY(frame_->findChildren<SidePanel*>().size() == 1);
        // value(1) returns an empty string when the list is shorter than two entries, so the
        // comparison fails instead of indexing out of range.
        QCOMPARE(frame_->findChild<SidePanel*>()->shownEntries().value(1),
                 QStringLiteral("drawerNotifications"));
    }

    // Back from a page that the drawer opened, the player's first tap on the window acts: one
    // tap on "Save Build" saves. The taps go to the window and from there to whatever lies
    // under the pointer, as the window system's do, so that anything left over the window
    // (the drawer, a scrim, a grab) would take the tap instead.
    void firstTapAfterAPageActs_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("back");  // the page's way back
        // Columns: the locale, the entry that opens a page, and the object name of that page's
        // button that leads back.
        QTest::newRow("Rizoz Edad") << "en"
                                    << "drawerCommunity"
                                    << "pageBackButton";
        QTest::newRow("toolbox") << "en"
                                 << "drawerToolbox"
                                 << "pageBackButton";
        QTest::newRow("support page") << "en"
                                      << "drawerSupport"
                                      << "donateClose";
        // The video entry exists only in Chinese, so this row switches to zh_CN.
        QTest::newRow("recommended videos") << "zh_CN"
                                            << "drawerVideo"
                                            << "pageBackButton";
    }
    void firstTapAfterAPageActs() {
        QFETCH(QString, locale);
        QFETCH(QString, entry);
        QFETCH(QString, back);
        Translator::instance().setLocale(locale);
        // Builds its own window instead of using openDrawer, because it needs the footer and a
        // real drawer button.
        frame_ = std::make_unique<MainFrame>();
        frame_->setDrawerFactory([] { return new SidePanel; });
        auto* footer = new FooterPanel({});
        frame_->setPanel(MainFrame::Panel::footer, footer);
        // Shown at 1600×1000 and marked loaded by guitest::showLoaded; the test stops if that
        // fails.
        QVERIFY(guitest::showLoaded(*frame_, 1600, 1000));
        auto* save = footer->findChild<QPushButton*>(QStringLiteral("saveBuildButton"));
        // The footer in view, as the player has it before opening the drawer.
        frame_->scrollToWidget(footer);
        guitest::settle();
        // Counts the saved builds as entries of the "items" preference list, or 0 when the list is
        // absent.
        const auto saved = [] {
            return preferences().textList(QStringLiteral("items")).value_or(QStringList{}).size();
        };
        const qsizetype before = saved();
        // Records the snack bars shown from here on, so the saved message can be counted at the
        // end.
        ShownBars shown(frame_->snackBar());

        // The drawer is opened by tapping its button through the window, as a player would.
        tap(frame_->findChild<QToolButton*>(QStringLiteral("drawerButton")));
        QPointer<SidePanel> panel = frame_->findChild<SidePanel*>();
        QVERIFY(panel);
        tap(tile(panel, entry));
        QWidget* page = frame_->overlays()->top();
        // The page must be separate from the drawer, not inside it.
        QVERIFY(page && !page->isAncestorOf(panel));
        tap(page->findChild<QToolButton*>(back));

        // What lies under the pointer, for the message of a tap that did not save.
        const QWidget* under = frame_->childAt(save->mapTo(frame_.get(), save->rect().center()));
        const QString what = under ? QLatin1String(under->metaObject()->className()) +
                                         QLatin1Char(' ') + under->objectName()
                                   : QStringLiteral("nothing");
        tap(save);
        // Exactly one more build is saved. If not, the message names the widget that took the tap.
        QTRY_VERIFY2(saved() == before + 1, qPrintable(QStringLiteral("the tap went to ") + what));
        // Exactly one snack bar of the saved kind has been shown.
        QVERIFY2(shown.texts(SnackKind::saved).size() == 1, qPrintable(shown.summary()));
    }
};

// Builds the application and runs TestDrawer's slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDrawer)
#include "test_drawer.moc"
