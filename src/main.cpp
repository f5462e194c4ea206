#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>

#include "gui/theme_palette.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    QApplication::setApplicationVersion(QStringLiteral("3.7"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(paletteFromScheme(getThemeCollection().find(0)));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    window.resize(1600, 1000);
    window.show();
    return app.exec();
}
