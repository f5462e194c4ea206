// vexmora-snapshot OUT_PREFIX [--size WxH] [--locale en|zh_CN|ja] [--set KEY] [--manual]
//                  [--open drawer|notifications|uid|wiki|toolbox]
//
// A test utility, built with the tests and never installed: starts the main window offscreen on
// the bundled catalogue with a fresh preference store and no outside service, optionally wears
// four pieces of one artifact set and opens "Manual Adjusts", and writes PNG pictures for a
// look at the screens: OUT_PREFIX-window.png (what the window shows, with the drawer, the
// notices or the import dialog open when asked) and, for every scrolling column,
// OUT_PREFIX-<name>.png with the column's whole content.
#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "calculator/build_inputs.h"
#include "components/attribute_panel.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "components/options_panel.h"
#include "gui/application_setup.h"
#include "gui/expansion_tile.h"
#include "pages/website_page.h"
#include "pages/wiki_page.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"

namespace {
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(
            "usage: vexmora-snapshot OUT_PREFIX [--size WxH] [--locale L] [--set KEY] [--manual]"
            " [--open drawer|notifications|uid|wiki|toolbox]\n",
            stderr);
        return 2;
    }
    const QString prefix = args.takeFirst();
    QSize size(1600, 1000);
    QString locale = QStringLiteral("en"), set, open;
    bool manual = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--size") && !args.isEmpty()) {
            const QStringList wh = args.takeFirst().split(QLatin1Char('x'));
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        } else if (a == QLatin1String("--locale") && !args.isEmpty()) {
            locale = args.takeFirst();
        } else if (a == QLatin1String("--set") && !args.isEmpty()) {
            set = args.takeFirst();
        } else if (a == QLatin1String("--open") && !args.isEmpty()) {
            open = args.takeFirst();
        } else if (a == QLatin1String("--manual")) {
            manual = true;
        } else {
            std::fprintf(stderr, "vexmora-snapshot: unknown argument %s\n", qPrintable(a));
            return 2;
        }
    }

    logger().setSink([](std::string_view) {});
    QTemporaryDir dir;
    installPreferences(std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))));
    installInstallationSettings(InstallationSettings(dir.filePath(QStringLiteral("none.ini"))));
    delays() = Delays::shortened();
    const QString source = QStringLiteral(VEXMORA_SOURCE_DIR);
    setUpApplication(QDir(source).filePath(QStringLiteral("langs")));
    Translator::instance().setLocale(locale);

    HomePage home(source);
    MainFrame* frame = home.frame();
    frame->resize(size);
    frame->show();
    bool restored = false;
    QObject::connect(&home, &HomePage::restored, [&] { restored = true; });
    home.start();
    while (!restored) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();

    if (!set.isEmpty()) {
        chooseArtifactSet(SetSide::A, set.toStdString());
        chooseArtifactSet(SetSide::B, set.toStdString());
    }
    if (manual)
        if (auto* column = qobject_cast<AttributePanel*>(frame->panel(MainFrame::Panel::attribute)))
            column->optionsPanel()->manualTile()->setExpanded(true);
    if (open == QLatin1String("drawer") || open == QLatin1String("notifications")) {
        frame->openDrawer();
        settle();
        if (open == QLatin1String("notifications"))
            if (auto* tile =
                    frame->findChild<QAbstractButton*>(QStringLiteral("drawerNotifications")))
                tile->click();
    } else if (open == QLatin1String("uid")) {
        frame->uidDialogOpener()();
    } else if (open == QLatin1String("wiki")) {
        openWikiPage(frame);
    } else if (open == QLatin1String("toolbox")) {
        openWebsitePage(frame);
    }
    settle();

    bool ok = frame->grab().save(prefix + QStringLiteral("-window.png"));
    for (QScrollArea* area : frame->findChildren<QScrollArea*>()) {
        if (!area->isVisible() || !area->widget() || area->objectName().isEmpty()) continue;
        if (area->verticalScrollBar()->maximum() == 0) continue;  // wholly in the window picture
        ok = area->widget()->grab().save(prefix + QLatin1Char('-') + area->objectName() +
                                         QStringLiteral(".png")) &&
             ok;
    }
    return ok ? 0 : 1;
}
