#include "fuzz_support.h"

#include <cmath>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "calculator/panel_fields.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "fuzz_check.h"
#include "utils/logging.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

namespace {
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
        const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
        CharacterManager::init(base);
        WeaponManager::init(base);
        ArtifactManager::init(base);
        markLoaded();
        return true;
    }();
    (void)once;
}

void freshBuildState() {
    switches() = {};
    results() = {};
    panelFields() = {};
    GlobalState::instance().restoreDefaults();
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
