#include "fuzz_support.h"

#include <cmath>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "calculator/panel_fields.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "fuzz_check.h"
#include "support/pass_figures.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/logging.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

namespace {
const QString kBase = QStringLiteral(VEXMORA_SOURCE_DIR);
bool gBundledCharacters = false;  // the character registry holds the bundled list

void markLoaded() {
    GlobalState& gs = GlobalState::instance();
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
}
}  // namespace

void useBundledCatalogue() {
    static const bool once = [] {
        logger().setSink([](std::string_view) {});
        WeaponManager::init(kBase);
        ArtifactManager::init(kBase);
        // What the background reads do right after the start: every weapon's record is in.
        for (const auto& [id, weapon] : WeaponManager::getWeapons())
            WeaponManager::loadFromRemote(weapon);
        return true;
    }();
    (void)once;
    // The replay runs every entry in one process: after one that stored a list of its own, the
    // builds would otherwise meet that list and find no record to read.
    if (!gBundledCharacters) {
        CharacterManager::resetForTesting();
        CharacterManager::init(kBase);
        gBundledCharacters = true;
        markLoaded();
    }
}

void setUpBundledCatalogue() {
    static const bool once = [] {
        useBundledCatalogue();
        freshBuildState();
        checkPassComputes();
        return true;
    }();
    (void)once;
}

void characterRegistryReplaced() { gBundledCharacters = false; }

void freshBuildState() {
    switches() = {};
    results() = {};
    panelFields() = {};
    GlobalState::instance().restoreDefaults();
    // As the program starts: the passive switches are set for the equipped weapon. Declared as
    // they are, some belong to other weapons (Key of Khaj-Nisut's EM), which no build the
    // program shows has on while another weapon is worn, and which no record carries.
    weaponstatcontrol();
    markLoaded();
}

void checkPassComputes() {
    buildcalc();
    const PassStatus& pass = lastPassStatus();
    if (!pass.ok)
        std::fprintf(stderr, "pass failed at %s: %s\n", pass.stage.c_str(), pass.reason.c_str());
    FUZZ_CHECK(pass.ok);
    const Results& r = results();
    for (const ResultInfo& info : kResultInfo)
        std::visit(
            [&](auto member) {
                if constexpr (std::is_floating_point_v<
                                  std::remove_reference_t<decltype(r.*member)>>)
                    FUZZ_CHECK(std::isfinite(r.*member));
            },
            info.member);
}

void checkReadsBackTheSame() {
    const Results before = figuresOfOnePass();
    const std::string record = exportdataText();
    freshBuildState();
    const BuildRecordResult read = applyBuildRecordText(record);
    if (!read.ok) std::fprintf(stderr, "the written record is refused: %s\n", read.error.c_str());
    FUZZ_CHECK(read.ok);
    FUZZ_CHECK(exportdataText() == record);
    const std::string differs = firstDifferentFigure(before, figuresOfOnePass());
    if (!differs.empty())
        std::fprintf(stderr, "read back, a figure differs: %s\n", differs.c_str());
    FUZZ_CHECK(differs.empty());
}
