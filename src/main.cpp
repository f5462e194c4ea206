#include <QApplication>
#include <QDir>

#include "components/main_frame.h"
#include "gui/application_setup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    QApplication::setApplicationVersion(QStringLiteral("3.7"));
    setUpApplication(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("langs")));

    MainFrame frame;
    frame.setWindowTitle(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    frame.resize(1600, 1000);
    frame.show();
    frame.setLoaded(true);
    return app.exec();
}
