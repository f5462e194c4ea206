// The build record as pasted or restored: parse, validate, apply to a fresh state; and the
// engine pass over every build that a record or the controls set, whose written record must
// read back to the same figures.
#include "artifacts/artifact_enums.h"
#include "calculator/build_inputs.h"
#include "calculator/character_choice.h"
#include "calculator/global_state.h"
#include "calculator/panel_fields.h"
#include "characters/character_manager.h"
#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {
// Everything a record may change: the build (through its record), every switch, every field.
struct Snapshot {
    Json build = exportdata();
    Switches sw = switches();
    PanelFields fields = panelFields();
    bool operator==(const Snapshot&) const = default;
};
// Inputs that do not start with "{" are edit scripts over a valid record: each three bytes pick a
// member, an operation and a value from pools of the values that matter (limits of every range,
// ids, set keys, stat names), so mutations reach the checks behind the JSON syntax at once.
Json editedRecord(const std::uint8_t* data, std::size_t size) {
    static const Json base = [] {
        GlobalState::instance().restoreDefaults();
        return exportdata();
    }();
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (auto it = base.begin(); it != base.end(); ++it) k.push_back(it.key());
        return k;
    }();
    static const std::int64_t ints[] = {
        -1,   0,     1,     2,      3,       4,       5,         6,        7,   8,   9,
        10,   11,    12,    13,     14,      15,      16,        19,       20,  21,  80,
        85,   89,    90,    91,     99,      100,     101,       186,      187, 999, 1000,
        9999, 10000, 99999, 100000, 1000000, 1000001, INT64_MAX, INT64_MIN};
    static const double reals[] = {0.0,  -1.0,   0.5,   3.9, 100.0, 1e308, -1e308,
                                   46.8, 1e-300, -50.0, 1e6, -1e6,  1.5e6};
    static const char* texts[] = {"", "ganyu", "amos", "10000037", "10000052", "diy", "sword", "bow",
                                  "15502", "13415", "blizzard", "glideddream", "../x", "cryoDmg",
                                  "hpPercent", "CRpercent", "healingBonus", "10000005-hydro", "x"};
    Json rec = base;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const std::string& key = keys[data[i] % keys.size()];
        const std::uint8_t v = data[i + 2];
        switch (data[i + 1] % 7) {
            case 0: rec.erase(key); break;
            case 1: rec[key] = (v & 1) != 0; break;
            case 2: rec[key] = ints[v % std::size(ints)]; break;
            case 3: rec[key] = reals[v % std::size(reals)]; break;
            case 4: rec[key] = texts[v % std::size(texts)]; break;
            case 5: rec[key] = nullptr; break;
            default: rec[key] = Json::array({v}); break;
        }
    }
    return rec;
}

// Either a record's text (it starts with "{") or an edit script over a valid record.
BuildRecordResult applyInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    return (size > 0 && data[0] == '{') ? applyBuildRecordText(raw)
                                        : applyBuildRecord(editedRecord(data, size));
}
// A whole number anywhere in the text ("-3", "x85"), 0 when it has none; it is folded into a
// control's range below, so every mutation of its digits sets some value.
std::int64_t numberIn(std::string_view text) {
    const std::size_t start = text.find_first_of("-0123456789");
    std::int64_t n = 0;
    if (start != std::string_view::npos)
        std::from_chars(text.data() + start, text.data() + text.size(), n);
    return n;
}
std::int64_t fold(std::int64_t n, std::int64_t from, std::int64_t to) {
    const std::int64_t span = to - from + 1;
    return from + ((n % span) + span) % span;
}
// An item of `choices`: the one named, else the one at the text's number.
std::string pick(const std::vector<std::string>& choices, std::string_view text) {
    for (const std::string& c : choices)
        if (c == text) return c;
    return choices[static_cast<std::size_t>(
        fold(numberIn(text), 0, std::int64_t(choices.size()) - 1))];
}

// Inputs that start with "@" are control scripts: lines "control=value" set the build as the
// panels, the drawer and the import do. Characters are those the drawer offers (the custom one
// among them), weapons every weapon of the catalogue (an import equips any) and the custom ones;
// numbers are folded into each control's range. Unknown lines are passed over.
void applyControls(std::string_view script) {
    static const std::vector<std::string> characters = [] {
        std::vector<std::string> ids;
        for (const auto& [id, c] : CharacterManager::getSortedCharacters()) ids.push_back(id);
        return ids;
    }();
    static const std::vector<std::string> weapons = [] {
        std::vector<std::string> ids;
        for (const auto& [id, w] : WeaponManager::getWeapons()) ids.push_back(id);
        for (WeaponType kind : kWeaponTypes)
            if (kind != WeaponType::diy) ids.emplace_back(key(kind));
        return ids;
    }();
    static const std::vector<std::string> sets = [] {
        std::vector<std::string> keys;
        for (ArtifactSet set : allArtifactSets()) keys.emplace_back(info(set).name);
        return keys;
    }();
    GlobalState& gs = GlobalState::instance();
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view control = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        const std::int64_t n = numberIn(value);
        if (control == "character") {
            FUZZ_CHECK(selectCharacter(pick(characters, value)));
        } else if (control == "weapon") {
            // As the weapon choice does: the record is read before the weapon is equipped.
            const std::string id = pick(weapons, value);
            const auto weapon = WeaponManager::getWeapon(id);
            if (!weapon->loaded) WeaponManager::loadFromRemote(weapon);
            equipWeapon(id);
        } else if (control == "level") {
            gs.setLevel(fold(n, 1, 90));
        } else if (control == "cons") {
            gs.setCons(fold(n, 0, 6));
        } else if (control == "natk") {
            gs.setNatkLv(fold(n, 1, 15));
        } else if (control == "eskill") {
            gs.setEskillLv(fold(n, 1, 15));
        } else if (control == "eburst") {
            gs.setEburstLv(fold(n, 1, 15));
        } else if (control == "weaponlv") {
            gs.setWeaponLv(fold(n, 1, 90));
        } else if (control == "weaponref") {
            gs.setWeaponRef(fold(n, 1, 5));
        } else if (control == "setA") {
            chooseArtifactSet(SetSide::A, pick(sets, value));
        } else if (control == "setB") {
            chooseArtifactSet(SetSide::B, pick(sets, value));
        }
    }
}
}  // namespace

void setUpBuildEntries() {
    static const bool once = [] {
        setUpBundledCatalogue();
        // The smallest input of each kind, an empty edit script (the default record) and an
        // empty control script: what inputs make at their first use (the pools they pick from,
        // the default character's record, the tables of the pass and of the record) is made here.
        static constexpr std::uint8_t kNoControls[] = {'@'};
        fuzzBuildPass(nullptr, 0);
        fuzzBuildPass(kNoControls, sizeof kNoControls);
        return true;
    }();
    (void)once;
}

int fuzzBuildRecord(const std::uint8_t* data, std::size_t size) {
    useBundledCatalogue();
    freshBuildState();
    const Snapshot before;
    const BuildRecordResult r = applyInput(data, size);
    if (!r.ok) {
        FUZZ_CHECK(!r.error.empty());
        FUZZ_CHECK(Snapshot() == before);  // nothing of an invalid record is applied
        return 0;
    }
    // Written and read again, the record comes back the same (compared as JSON values: the
    // text is one dump of them).
    const Json once = exportdata();
    FUZZ_CHECK(applyBuildRecord(once).ok);
    FUZZ_CHECK(exportdata() == once);
    return 0;
}

int fuzzBuildPass(const std::uint8_t* data, std::size_t size) {
    useBundledCatalogue();
    freshBuildState();
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (!raw.empty() && raw.front() == '@')
        applyControls(raw.substr(1));
    else if (!applyInput(data, size).ok)
        return 0;
    checkPassComputes();
    checkReadsBackTheSame();
    return 0;
}
