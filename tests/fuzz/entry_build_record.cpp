// The build record as pasted or restored: parse, validate, apply to a fresh state.
#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "calculator/panel_fields.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"


namespace {
void loadCatalogueOnce() {
    static const bool once = [] {
        logger().setSink([](std::string_view) {});
        const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
        CharacterManager::init(base);
        WeaponManager::init(base);
        ArtifactManager::init(base);
        GlobalState& gs = GlobalState::instance();
        gs.setCharacterLoaded(true);
        gs.setWeaponLoaded(true);
        gs.setArtifactLoaded(true);
        installEngine();  // the engine runs on every applied field, as in the program
        return true;
    }();
    (void)once;
}

// Everything a record may change: the build (through its record), every switch, every field.
struct Snapshot {
    Json build = exportdata();
    Switches sw = switches();
    PanelFields fields = panelFields();
    bool operator==(const Snapshot&) const = default;
};
}  // namespace

int fuzzBuildRecord(const std::uint8_t* data, std::size_t size) {
    loadCatalogueOnce();
    switches() = {};
    results() = {};
    panelFields() = {};
    GlobalState::instance().restoreDefaults();
    GlobalState& gs = GlobalState::instance();
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);

    const Snapshot before;
    const BuildRecordResult r =
        applyBuildRecordText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.ok) {
        FUZZ_CHECK(!r.error.empty());
        FUZZ_CHECK(Snapshot() == before);  // nothing of an invalid record is applied
        return 0;
    }
    const std::string once = exportdataText();
    FUZZ_CHECK(applyBuildRecordText(once).ok);
    FUZZ_CHECK(exportdataText() == once);
    return 0;
}
