#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>

#include "artifacts/artifact_manager.h"
#include "characters/character_manager.h"
#include "gui/theme_palette.h"
#include "weapons/weapon_manager.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    QApplication::setApplicationVersion(QStringLiteral("3.7"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(paletteFromScheme(getThemeCollection().find(0)));

    // The catalogue ships beside the executable, under assets/.
    const QString catalogueDir = QCoreApplication::applicationDirPath();
    CharacterManager::init(catalogueDir);
    WeaponManager::init(catalogueDir);
    ArtifactManager::init(catalogueDir);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    window.resize(1600, 1000);
    window.show();
    return app.exec();
}
