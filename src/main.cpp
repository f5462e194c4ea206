#include <QApplication>
#include <QDir>

#include "calculator/global_state.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "gui/application_setup.h"
#include "gui/program_close.h"
#include "gui/window_geometry.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/store_turns.h"

int main(int argc, char** argv) {
    // The build state first: its constructor reserves the engine's place as the first listener.
    GlobalState::instance();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    QApplication::setApplicationVersion(QStringLiteral("3.7"));
    // The settings of the installation before anything is logged: their secrets are what the
    // log's filter holds back.
    installationSettings();
    setUpApplication(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("langs")));

    // The catalogue ships beside the executable, under assets/.
    HomePage home(QCoreApplication::applicationDirPath());
    MainFrame* frame = home.frame();
    showWithRememberedGeometry(frame);
    // Closing the window ends the program, whatever else is open then; its place and the build
    // are saved once, on the way out.
    endProgramOnClose(frame, [&home] { home.saveBuildAtQuit(); });
    // In the log, a close request then reads as coming during the start or after it.
    QObject::connect(&home, &HomePage::restored, [] {
        logger().info("the start is over: the build of the last run is restored");
    });
    home.start();
    const int code = app.exec();
    // However the loop ended, the writes that wait for the start's cut and the build are written;
    // after a close they were, and this does nothing.
    storeturns::finish();
    home.saveBuildAtQuit();
    return endProcess(code);
}
