#pragma once
// The catalogue registries emptied, or read afresh from a folder of list and record files.
#include <QString>

#include "artifacts/artifact_manager.h"
#include "characters/character_manager.h"
#include "weapons/weapon_manager.h"

// No lists and no records: a start before the catalogue has loaded.
inline void clearCatalogue() {
    CharacterManager::resetForTesting();
    WeaponManager::resetForTesting();
    ArtifactManager::resetForTesting();
}

// The three lists of `dir`, with its weapon and set records queued on the event loop.
inline void readCatalogueAfresh(const QString& dir) {
    clearCatalogue();
    CharacterManager::init(dir);
    WeaponManager::init(dir);
    ArtifactManager::init(dir);
}
