// vexmora-snapshot: the main window offscreen as PNG pictures, for a look at the screens (a test
// utility, built with the tests and never installed). What it takes and makes is kUsage below.
#include <cstdio>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include <QTabBar>

#include "artifacts/artifact_manager.h"
#include "calculator/build_inputs.h"
#include "characters/character_manager.h"
#include "components/artifact_details.h"
#include "components/artifact_sub_stat_dialog.h"
#include "components/attribute_panel.h"
#include "components/catalogue_list.h"
#include "components/character_card.h"
#include "components/character_details.h"
#include "components/home_page.h"
#include "components/import_by_uid_dialog.h"
#include "components/main_frame.h"
#include "components/options_panel.h"
#include "components/panel_analysis_dialog.h"
#include "components/weapon_details.h"
#include "components/wiki_tiles.h"
#include "gui/application_setup.h"
#include "gui/expansion_tile.h"
#include "gui/kavrel_timer_button.h"
#include "gui/overlay_host.h"
#include "gui/picture_flight.h"
#include "gui/theme.h"
#include "pages/donate_page.h"
#include "pages/panel_dojo_page.h"
#include "pages/video_page.h"
#include "pages/website_page.h"
#include "pages/wiki_page.h"
#include "support/fake_http_server.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"
#include "weapons/weapon_manager.h"

namespace {
// What it takes and makes; --help prints it.
constexpr char kUsage[] = R"(usage:
  vexmora-snapshot OUT_PREFIX [--size WxH] [--locale en|zh_CN|ja] [--set KEY] [--manual]
                   [--open WHAT] [--serve] [--log] [--theme ID] [--switch LOCALE]
  vexmora-snapshot --help

A test utility, built with the tests and never installed: starts the main window offscreen on
the bundled catalogue with a fresh preference store and no outside service, optionally wears
four pieces of one artifact set and opens "Manual Adjusts", and writes PNG pictures for a
look at the screens: OUT_PREFIX-window.png (what the window shows, with an overlay open when
asked) and, for every scrolling area, OUT_PREFIX-<name>.png with the area's whole content.

WHAT: drawer, notifications, uid (uid:import also taps its button), analysis, card, substat
(the flower's sub stats), toolbox (toolbox:N on its tab N), support, dojo, video, wiki,
wiki:weapons, wiki:artifacts, character:ID, weapon:ID, artifact:ID, tap:character:ID,
tap:weapon:ID, tap:artifact:ID. A tap is the wiki tile's tap: OUT_PREFIX-in-1..3.png are the
picture's flight into the page at a quarter, half and three quarters of the way,
OUT_PREFIX-page.png the page, OUT_PREFIX-back-1..3.png the flight back as the page closes, and
the window picture the wiki after it. --serve answers the community lists from a local
stand-in content server with a few builds and videos, and keeps some saved builds, so that the
pages show cards. --log leaves the program's log on its usual output. --theme switches to the
theme with that id (1 to 8, an element's; 0 the plain one) once the build is restored.
--switch changes the interface language to LOCALE after WHAT is open, before the pictures.
)";

// Each turn first delivers the pending deferred deletions, then every other posted event, then
// processes whatever is waiting, so widgets removed with deleteLater are gone and queued layout
// and animation steps have run; five turns is the default.
void settle(int turns = 5) {
    for (int i = 0; i < turns; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Lets replies of the stand-in server arrive.
void wait(int ms) {
    // Spins for at least `ms` milliseconds, taking events in slices of up to 20 ms and one settle
    // turn after each, so network replies and the updates they post both get handled before
    // returning.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        settle(1);
    }
}

// A community list with `count` builds of several characters, as the content server sends it.
QByteArray buildList(int count, bool verified) {
    // Characters cycle by i % 5, so a list of 12 has ganyu and hutao three times each and the
    // other three twice each.
    static const char* kCharacters[] = {"ganyu", "hutao", "raiden", "nahida", "yelan"};
    // The pagination reports three pages while only this one is served, so the list's paging has
    // more to ask for.
    Json reply = {{"data", Json::array()}, {"meta", {{"pagination", {{"pageCount", 3}}}}}};
    for (int i = 0; i < count; ++i) {
        const std::string character = kCharacters[i % 5];
        // The build travels as JSON text: the record is dumped to a string and stored as the
        // `buildinfo` attribute, not nested as an object.
        const Json record = {{"character", character},
                             {"Constellation", 2},
                             {"weapon", "amos"},
                             {"weaponref", 1},
                             {"artifactAselect", "blizzard"},
                             {"artifactBselect", "troupe"}};
        // Ids start at 100, so they cannot collide with the 1 to 3 range used by the video
        // entries' outer ids.
        reply["data"].push_back(
            {{"id", 100 + i},
             {"attributes",
              {{"character", character},
               {"buildinfo", record.dump()},
               {"official", verified},
               {"CNtitle", "A long verified build title that needs more than one line"},
               {"CNinfo",
                "Crit rate and damage on every piece, energy recharge sands, a note "
                "long enough to wrap inside its card."}}}});
    }
    return QByteArray::fromStdString(reply.dump());
}

// Same reply shape as buildList, with two pages reported; outer ids count from 1 and the attribute
// ids from 40.
QByteArray videoList(int count) {
    Json reply = {{"data", Json::array()}, {"meta", {{"pagination", {{"pageCount", 2}}}}}};
    for (int i = 0; i < count; ++i)
        reply["data"].push_back(
            {{"id", i + 1},
             {"attributes",
              {{"id", 40 + i},
               {"title", "A guide with a rather long title for the whole team"},
               {"user", "someone"},
               {"videolink", "https://video.example/1"},
               {"videoimagelink", ""},
               {"dbuildlink", "https://site.example/b"},
               {"description",
                "Freeze team with a description long enough to be cut somewhere "
                "in its card when the card is narrow."}}}});
    return QByteArray::fromStdString(reply.dump());
}
}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, because the platform plugin is chosen then;
    // offscreen rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // mid(1) drops the program name, leaving only the user's arguments.
    QStringList args = app.arguments().mid(1);
    // --help or -h anywhere on the line wins over everything else and prints the usage to stdout
    // with exit 0.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // An option where the prefix belongs would name the pictures "--size-window.png".
    if (args.isEmpty() || args.front().startsWith(QLatin1Char('-'))) {
        if (!args.isEmpty())
            std::fprintf(stderr, "vexmora-snapshot: OUT_PREFIX comes first, not %s\n",
                         qPrintable(args.front()));
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Taken off the front, so the option loop below sees only options.
    const QString prefix = args.takeFirst();
    QSize size(1600, 1000);
    QString locale = QStringLiteral("en"), set, open, switchTo;
    int themeId = -1;  // the restored theme
    bool manual = false, serve = false, log = false;
    // An option that takes a value matches only when a value follows it, so a trailing "--size"
    // falls through to the unknown-argument error.
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--size") && !args.isEmpty()) {
            // Missing or non-numeric parts become 0, because value() supplies an empty string and
            // toInt() returns 0; "800" alone gives 800x0.
            const QStringList wh = args.takeFirst().split(QLatin1Char('x'));
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        } else if (a == QLatin1String("--locale") && !args.isEmpty()) {
            locale = args.takeFirst();
        } else if (a == QLatin1String("--set") && !args.isEmpty()) {
            set = args.takeFirst();
        } else if (a == QLatin1String("--open") && !args.isEmpty()) {
            open = args.takeFirst();
        } else if (a == QLatin1String("--switch") && !args.isEmpty()) {
            switchTo = args.takeFirst();
        } else if (a == QLatin1String("--theme") && !args.isEmpty()) {
            // A non-numeric id converts to 0, which selects the plain theme rather than keeping
            // the restored one.
            themeId = args.takeFirst().toInt();
        } else if (a == QLatin1String("--manual")) {
            manual = true;
        } else if (a == QLatin1String("--serve")) {
            serve = true;
        } else if (a == QLatin1String("--log")) {
            log = true;
        } else {
            std::fprintf(stderr, "vexmora-snapshot: unknown argument %s\n", qPrintable(a));
            std::fputs(kUsage, stderr);
            return 2;
        }
    }

    // Without --log every log line is dropped, so nothing from the program clutters the output.
    if (!log) logger().setSink([](std::string_view) {});
    // Every file the run writes lives in this directory, which is removed when it goes out of
    // scope at the end of main, so each run starts from an empty preference store.
    QTemporaryDir dir;
    installPreferences(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
    // Always constructed, but it only has replies registered when --serve is given.
    FakeHttpServer server;
    if (serve) {
        server.setJson(QStringLiteral("/api/dbuilds"), buildList(12, false));
        // The same path registered again for requests that carry filters[verified][$eq]=true,
        // answered with four verified builds instead of the twelve unverified ones.
        server.setJson(QStringLiteral("/api/dbuilds"),
                       {{QStringLiteral("filters[verified][$eq]"), QStringLiteral("true")}},
                       buildList(4, true));
        server.setJson(QStringLiteral("/api/d-videos"), videoList(7));
        // The content server host is pointed at the local server's base URL; sync() writes the
        // file out before InstallationSettings reads it below.
        QSettings w(dir.filePath(QStringLiteral("served.ini")), QSettings::IniFormat);
        w.setValue(QStringLiteral("hosts/content_server"), server.baseUrl());
        w.sync();
        QStringList saved;
        // Three saved ganyu builds with Constellation 0, 1 and 2, stored under the "items" list.
        for (int i = 0; i < 3; ++i)
            saved << QString::fromStdString(Json({{"character", "ganyu"},
                                                  {"Constellation", i},
                                                  {"weapon", "amos"},
                                                  {"weaponref", 1},
                                                  {"artifactAselect", "blizzard"},
                                                  {"artifactBselect", "blizzard"}})
                                                .dump());
        preferences().setTextList(QStringLiteral("items"), saved);
    }
    // Without --serve the settings come from none.ini, which is never written, so no host is
    // configured and no outside service is reached.
    installInstallationSettings(InstallationSettings(
        dir.filePath(serve ? QStringLiteral("served.ini") : QStringLiteral("none.ini"))));
    // Shortened delays keep the run quick; the tap path restores the picture flight's time on its
    // own.
    delays() = Delays::shortened();
    const QString source = QStringLiteral(VEXMORA_SOURCE_DIR);
    setUpApplication(QDir(source).filePath(QStringLiteral("langs")));
    // The locale is set before the home page is built, so the first screens come up in that
    // language.
    Translator::instance().setLocale(locale);

    HomePage home(source);
    MainFrame* frame = home.frame();
    frame->resize(size);
    frame->show();
    bool restored = false;
    // Connected before start(), so a restored signal emitted during start() itself is not missed;
    // the loop that follows blocks on events until it has fired.
    QObject::connect(&home, &HomePage::restored, [&] { restored = true; });
    home.start();
    while (!restored) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();

    if (themeId >= 0) {
        ThemeController::instance().selectTheme(themeId);
        settle();
    }
    // The same set is chosen for side A and side B.
    if (!set.isEmpty()) {
        chooseArtifactSet(SetSide::A, set.toStdString());
        chooseArtifactSet(SetSide::B, set.toStdString());
    }
    // Nothing happens when the attribute panel slot holds some other widget.
    if (manual)
        if (auto* column = qobject_cast<AttributePanel*>(frame->panel(MainFrame::Panel::attribute)))
            column->optionsPanel()->manualTile()->setExpanded(true);
    if (open == QLatin1String("drawer") || open == QLatin1String("notifications")) {
        frame->openDrawer();
        settle();
        // The notifications view is reached through the drawer: the drawer opens first, then its
        // tile named drawerNotifications is clicked if it exists.
        if (open == QLatin1String("notifications"))
            if (auto* tile =
                    frame->findChild<QAbstractButton*>(QStringLiteral("drawerNotifications")))
                tile->click();
    } else if (open == QLatin1String("uid") || open == QLatin1String("uid:import")) {
        // uidDialogOpener() returns a callable; calling it opens the dialog.
        frame->uidDialogOpener()();
        settle();
        if (open.endsWith(QLatin1String(":import")))
            if (auto* dialog = frame->findChild<ImportByUidDialog*>()) dialog->button()->click();
    } else if (open == QLatin1String("analysis")) {
        showPanelAnalysis(frame);
    } else if (open == QLatin1String("card")) {
        showCharacterCard(frame);
    } else if (open == QLatin1String("substat")) {
        showArtifactSubStatDialog(frame, ArtifactType::flower);
    } else if (open.startsWith(QLatin1String("toolbox"))) {
        openWebsitePage(frame);
        settle();
        if (auto* page = frame->findChild<WebsitePage*>())
            page->tabBar()->setCurrentIndex(open.section(QLatin1Char(':'), 1).toInt());
    } else if (open == QLatin1String("support")) {
        openDonatePage(frame);
    } else if (open == QLatin1String("dojo")) {
        openPanelDojoPage(frame);
    } else if (open == QLatin1String("video")) {
        openVideoPage(frame);
    } else if (open.startsWith(QLatin1String("wiki"))) {
        openWikiPage(frame);
        settle();
        const int tab = open.endsWith(QLatin1String(":weapons"))     ? 1
                        : open.endsWith(QLatin1String(":artifacts")) ? 2
                                                                     : 0;
        if (auto* wiki = frame->findChild<WikiPage*>()) wiki->tabBar()->setCurrentIndex(tab);
    } else if (open.startsWith(QLatin1String("tap:"))) {
        const QString kind = open.section(QLatin1Char(':'), 1, 1);
        // The tab index doubles as the WikiListKind below; an unrecognised kind selects the
        // character list.
        const int tab = kind == QLatin1String("weapon")     ? 1
                        : kind == QLatin1String("artifact") ? 2
                                                            : 0;
        openWikiPage(frame);
        settle();
        auto* wiki = frame->findChild<WikiPage*>();
        wiki->tabBar()->setCurrentIndex(tab);
        CatalogueList* list = wiki->list(WikiListKind(tab));
        // Gives the list time to build its tiles before one is looked up.
        wait(300);
        // section(':', 2) takes everything after the second colon, so an id that itself contains
        // colons stays whole.
        WikiTile* tile = list->tile(open.section(QLatin1Char(':'), 2));
        if (!tile) {
            std::fprintf(stderr, "vexmora-snapshot: no wiki tile for %s\n", qPrintable(open));
            return 2;
        }
        // The shortened flight would be too brief to film, so the default-constructed Delays
        // supplies the program's own flight time.
        delays().pictureFlightMs = Delays().pictureFlightMs;  // as the program has it
        bool filmed = true;
        // The flight held at a quarter, half and three quarters of its time.
        const auto film = [&](const QString& name) {
            // With no flight running, nothing is saved and `filmed` keeps its value.
            PictureFlight* flight = list->flight() ? list->flight()->flight() : nullptr;
            if (!flight) return;
            QAbstractAnimation* clock = flight->clock();
            clock->pause();
            for (int shot = 1; shot <= 3; ++shot) {
                // The paused clock is stepped to fixed points; with a 400 ms flight the shots are
                // at 100, 200 and 300 ms.
                clock->setCurrentTime(clock->duration() * shot / 4);
                settle();
                // The save comes before `&& filmed`, so every shot is still attempted after one of
                // them has failed.
                filmed = frame->grab().save(
                             QStringLiteral("%1-%2-%3.png").arg(prefix, name).arg(shot)) &&
                         filmed;
            }
            // Resumed so the flight can finish; then the code waits in 10 ms steps until the list
            // no longer holds a flight.
            clock->resume();
            while (list->flight() && list->flight()->flight()) wait(10);
        };
        tile->click();
        film(QStringLiteral("in"));
        wait(600);
        filmed = frame->grab().save(prefix + QStringLiteral("-page.png")) && filmed;
        // Closing the top overlay starts the flight back, which is filmed next.
        frame->overlays()->closeTop();
        film(QStringLiteral("back"));
        // A failed picture ends the run with status 1 before the window picture is taken.
        if (!filmed) return 1;
    } else if (open.contains(QLatin1Char(':'))) {
        const QString kind = open.section(QLatin1Char(':'), 0, 0);
        // The id is everything after the first colon; an unknown kind or an id the catalogue lacks
        // opens nothing and is not reported.
        const std::string id = open.section(QLatin1Char(':'), 1).toStdString();
        if (kind == QLatin1String("character")) {
            if (auto e = CharacterManager::getCharacter(id)) openCharacterDetails(frame, e);
        } else if (kind == QLatin1String("weapon")) {
            if (auto e = WeaponManager::getWeapon(id)) openWeaponDetails(frame, e);
        } else if (kind == QLatin1String("artifact")) {
            if (auto e = ArtifactManager::getArtifact(id)) openArtifactDetails(frame, e);
        }
    } else if (!open.isEmpty()) {
        std::fprintf(stderr, "vexmora-snapshot: nothing to open by %s\n", qPrintable(open));
        return 2;
    }
    settle();
    // Served lists and detail pages get extra time for their replies; the tap path has already
    // waited for its own.
    if (serve || (open.contains(QLatin1Char(':')) && !open.startsWith(QLatin1String("tap:"))))
        wait(600);
    settle();
    if (!switchTo.isEmpty()) {
        // As the drawer's language entries do, with what was opened still open.
        Translator::instance().setLocale(switchTo);
        settle();
    }

    // Every save is attempted; `ok` records whether any of them failed.
    bool ok = frame->grab().save(prefix + QStringLiteral("-window.png"));
    int unnamed = 0;
    // With an overlay open, its own scrolling areas; else the window's columns.
    QWidget* root = frame->overlays()->count() ? frame->overlays()->top() : frame;
    // Only visible areas with content that actually scrolls are pictured.
    for (QScrollArea* area : root->findChildren<QScrollArea*>()) {
        if (!area->isVisible() || !area->widget()) continue;
        if (area->verticalScrollBar()->maximum() == 0 &&
            area->horizontalScrollBar()->maximum() == 0)
            continue;  // wholly in the window picture
        // Areas without an object name are numbered area1, area2 and so on, in findChildren order.
        const QString name = area->objectName().isEmpty() ? QStringLiteral("area%1").arg(++unnamed)
                                                          : area->objectName();
        // The content widget is grabbed whole, beyond what the viewport shows.
        ok = area->widget()->grab().save(prefix + QLatin1Char('-') + name +
                                         QStringLiteral(".png")) &&
             ok;
    }
    // Status 1 if any picture could not be saved.
    return ok ? 0 : 1;
}
