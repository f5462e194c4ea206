#include <QApplication>
#include <QDir>

#include "artifacts/artifact_manager.h"
#include "characters/character_manager.h"
#include "components/main_frame.h"
#include "gui/application_setup.h"
#include "weapons/weapon_manager.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    QApplication::setApplicationVersion(QStringLiteral("3.7"));
    setUpApplication(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("langs")));

    // The catalogue ships beside the executable, under assets/.
    const QString catalogueDir = QCoreApplication::applicationDirPath();
    CharacterManager::init(catalogueDir);
    WeaponManager::init(catalogueDir);
    ArtifactManager::init(catalogueDir);

    MainFrame frame;
    frame.setWindowTitle(QStringLiteral("Vexmora Damage Calculator & Visualizer"));
    frame.resize(1600, 1000);
    frame.show();
    frame.setLoaded(true);
    return app.exec();
}
