#include "utils/startup.h"

#include "artifacts/artifact_manager.h"
#include "calculator/buff.h"
#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/logging.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/weapon_type.h"
#include "weapons/weapon_manager.h"

void initData(const QString& baseDir) {
    loadCharactersStep(baseDir);
    loadWeaponsStep(baseDir);
    loadArtifactsAndBuffsStep(baseDir);
}

void loadCharactersStep(const QString& baseDir) {
    GlobalState& gs = GlobalState::instance();
    gs.setLoaded();
    CharacterManager::init(baseDir);
    gs.setCharacterLoaded(true);
}

void loadWeaponsStep(const QString& baseDir) {
    WeaponManager::init(baseDir);
    GlobalState::instance().setWeaponLoaded(true);
}

void loadArtifactsAndBuffsStep(const QString& baseDir) {
    GlobalState& gs = GlobalState::instance();
    ArtifactManager::init(baseDir);
    gs.setArtifactLoaded(true);
    BuffPool::init(baseDir);
    gs.setBuffLoaded(true);
}

namespace {
// The default path: the current character (at start "10000037") with its records loaded and
// its default weapon's record loaded; the weapon itself keeps its default.
void loadWeaponRecord(const std::string& id) {
    if (id.empty() || weaponTypeFromKey(id) != WeaponType::diy) return;  // custom weapons have none
    auto weapon = WeaponManager::getWeapon(id);
    if (!weapon->loaded) WeaponManager::loadFromRemote(weapon);
}

void loadDefaultBuild() {
    GlobalState& gs = GlobalState::instance();
    try {
        auto character = CharacterManager::getCharacter(gs.currentCharacter());
        if (!character->loaded) character = CharacterManager::loadFromRemote(character);
        loadWeaponRecord(character->defaultWeapon);
        loadWeaponRecord(gs.weaponSelect());
        // The passive switches start as declared (Key of Khaj-Nisut's party EM on, for one); the
        // preset sets them for the equipped weapon, as every other weapon choice does, so a fresh
        // build shows no bonus of a weapon it does not wear.
        weaponstatcontrol();
        gs.setCurrentCharacter(character->entity().id);
    } catch (const std::exception& e) {
        logger().error(std::string("load default build exception: ") + e.what());
    }
}
}  // namespace

RestoreResult applySavedState(Preferences& prefs) {
    const QString text = prefs.text(prefkey::savedState).value_or(QStringLiteral("999"));
    if (!text.startsWith(QLatin1Char('{'))) {
        loadDefaultBuild();
        return {RestoreOutcome::defaulted, {}, {}, {}};
    }
    logger().debug(text);
    const BuildRecordResult result = applyBuildRecordText(text.toStdString());
    if (result.ok) return {RestoreOutcome::applied, {}, {}, {}};
    loadDefaultBuild();
    return {RestoreOutcome::rejected, result.error, {}, text};
}

PreferencesWriteError keepRejectedState(Preferences& prefs, const QString& text,
                                        const std::string& reason) {
    const PreferencesWriteError error = prefs.setText(prefkey::rejectedState, text);
    logger().error(
        "saved build not restored" +
        std::string(error.isEmpty() ? ", kept as savedstate.rejected: " : " nor kept aside: ") +
        reason);
    return error;
}

RestoreResult restoreSavedState(Preferences& prefs) {
    RestoreResult restore = applySavedState(prefs);
    if (restore.outcome == RestoreOutcome::rejected)
        restore.keepError = keepRejectedState(prefs, restore.rejectedText, restore.reason);
    return restore;
}

PreferencesWriteError autosave(Preferences& prefs) {
    const PreferencesWriteError error =
        prefs.setText(prefkey::savedState, QString::fromStdString(exportdataText()));
    if (error.isEmpty()) logger().debug("saved");
    return error;
}
