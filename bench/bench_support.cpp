#include "bench_support.h"

#include <QCoreApplication>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "characters/character_manager.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"

void loadCatalogueLists() {
    const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
    CharacterManager::resetForTesting();
    WeaponManager::resetForTesting();
    ArtifactManager::resetForTesting();
    CharacterManager::init(base);
    WeaponManager::init(base);
    ArtifactManager::init(base);
    while (WeaponManager::pendingRecordLoads() > 0 || ArtifactManager::pendingRecordLoads() > 0)
        QCoreApplication::processEvents();
}

bool loadBundledCatalogue() {
    logger().setSink([](std::string_view) {});
    loadCatalogueLists();
    CharacterManager::loadFromRemote(
        CharacterManager::getCharacter(GlobalState::instance().currentCharacter()));
    logger().setSink({});
    return WeaponManager::getWeapon(GlobalState::instance().weaponSelect())->loaded;
}
