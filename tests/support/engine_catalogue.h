#pragma once
// The engine tests' catalogue: tests/fixtures/engine, round numbers for exact arithmetic. Every
// character and weapon record is read (list entries alone carry no level rows).
#include <QTest>

#include "characters/character_manager.h"
#include "support/catalogue_folder.h"
#include "weapons/weapon_manager.h"

inline bool loadEngineCatalogue() {
    const QString dir = QStringLiteral(VEXMORA_TEST_FIXTURES "/engine");
    clearCatalogue();
    CharacterManager::init(dir);
    WeaponManager::init(dir);
    if (!QTest::qWaitFor([] { return WeaponManager::pendingRecordLoads() == 0; })) return false;
    for (const auto& [id, character] : CharacterManager::getCharacters())
        CharacterManager::loadFromRemote(character);
    return true;
}
