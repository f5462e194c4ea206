#include "utils/build_record_reader.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <variant>

#include "artifacts/artifact_enums.h"
#include "calculator/global_state.h"
#include "calculator/panel_fields.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "characters/character_name_mapping.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/theme_switcher.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_name_mapping.h"

namespace {

// What the record's integer switch keys may hold: the party talent levels and stacks stay inside
// their tables, typed amounts inside what their fields accept.
struct IntRange {
    std::string_view key;
    Int min, max;
};
constexpr IntRange kIntRanges[] = {
    {"bennetbasicatk", 0, 9999},  {"kujobasicatk", 0, 999},     {"bennetqlv", 1, 15},
    {"kujoelv", 1, 15},           {"kazuhaem", 0, 9999},        {"baizhuhp", 0, 99999},
    {"raidenelv", 1, 15},         {"gorouelv", 1, 15},          {"shenheatk", 0, 9999},
    {"shenheelv", 1, 15},         {"shenheqlv", 1, 15},         {"yunjinqlv", 1, 15},
    {"yunjindef", 0, 9999},       {"yunjinpartynum", 1, 4},     {"monaqlv", 1, 15},
    {"elegyfortheendref", 1, 5},  {"freedomswornref", 1, 5},    {"faruzanqlv", 1, 15},
    {"faruzanbasicatk", 0, 999},  {"mikascount", 1, 5},         {"manualatk", 0, 9999},
    {"manualbasicatk", 0, 9999},  {"manualatkpercent", 0, 999}, {"manualCRpercent", 0, 99},
    {"manualCDpercent", 0, 999},  {"manualEM", 0, 999},         {"manualDMGpercent", 0, 999},
    {"manualresdebuff", 0, 99},   {"manualhppercent", 0, 999},  {"manualdefpercent", 0, 999},
    {"manualERpercent", 0, 999},
};

const IntRange* rangeOf(std::string_view key) {
    for (const IntRange& r : kIntRanges)
        if (r.key == key) return &r;
    return nullptr;
}

// The record's members by key, looked up in constant time (the JSON object itself searches
// linearly, and a record is read by some 300 lookups).
class RecordView {
public:
    explicit RecordView(const Json& object) {
        index_.reserve(object.size());
        for (auto it = object.begin(); it != object.end(); ++it) index_.emplace(it.key(), &*it);
    }
    const Json* find(std::string_view key) const {
        const auto it = index_.find(key);
        if (it == index_.end() || it->second->is_null()) return nullptr;  // absent and null read the same
        return it->second;
    }

private:
    std::unordered_map<std::string_view, const Json*> index_;
};

const Json* find(const RecordView& record, std::string_view key) { return record.find(key); }

// A JSON integer (no fraction, no exponent) that fits 64 bits.
std::optional<Int> asInt(const Json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(u);
    }
    if (v.is_number_integer()) return v.get<Int>();
    return std::nullopt;
}

class Checker {
public:
    explicit Checker(const RecordView& record) : record_(record) {}

    bool failed() const { return !error.empty(); }
    void fail(std::string_view key, std::string_view what) {
        if (!error.empty()) return;
        error.reserve(key.size() + what.size() + 4);
        error += '"';
        error += key;
        error += "\": ";
        error += what;
    }

    void integer(std::string_view key, Int min, Int max, bool required = true) {
        if (failed()) return;
        const Json* v = find(record_, key);
        if (!v) {
            if (required) fail(key, "is missing");
            return;
        }
        const auto i = asInt(*v);
        if (!i) return fail(key, "must be a whole number");
        if (*i < min || *i > max)
            fail(key, "must be from " + numtext::integer(min) + " to " + numtext::integer(max));
    }
    void boolean(std::string_view key, bool required = true) {
        if (failed()) return;
        const Json* v = find(record_, key);
        if (!v) {
            if (required) fail(key, "is missing");
        } else if (!v->is_boolean()) {
            fail(key, "must be true or false");
        }
    }
    void number(std::string_view key) {
        if (failed()) return;
        const Json* v = find(record_, key);
        if (!v) return fail(key, "is missing");
        if (!v->is_number()) return fail(key, "must be a number");
        if (!std::isfinite(v->get<double>())) fail(key, "must be a finite number");
    }
    void real(std::string_view key) {  // optional; a number written with a fraction
        if (failed()) return;
        const Json* v = find(record_, key);
        if (!v) return;
        if (!v->is_number_float()) return fail(key, "must be a number with a fraction");
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < 0) fail(key, "must be a finite number of 0 or more");
    }
    void setKey(std::string_view key) {
        if (failed()) return;
        const Json* v = find(record_, key);
        if (!v) return fail(key, "is missing");
        if (!v->is_string()) return fail(key, "must be a text");
        const std::string& s = v->get_ref<const std::string&>();
        if (!s.empty() && !artifactSetFromName(s)) fail(key, "is not an artifact set");
    }

    std::string error;

private:
    const RecordView& record_;
};

// The main stat of sands, goblet or circlet: an allowed member name, or its 1-based position.
std::optional<ArtifactAttr> mainStatOf(const Json& v, ArtifactType t) {
    const auto allowed = info(t).allowedMainAttrs;
    if (const auto k = asInt(v)) {
        if (*k < 1 || *k > static_cast<Int>(allowed.size())) return std::nullopt;
        return allowed[static_cast<std::size_t>(*k - 1)];
    }
    if (!v.is_string()) return std::nullopt;
    const auto a = artifactAttrFromName(v.get_ref<const std::string&>());
    if (!a || !isAllowedMainAttr(t, *a)) return std::nullopt;
    return a;
}

constexpr const char* kNotAnObject = "a build record must be a JSON object";

struct Plan {
    std::string character;
    std::string weapon;
    std::array<ArtifactAttr, kArtifactTypeCount> mainStats{};
    int themeId = 0;
};

std::string resolveCharacter(const RecordView& record, Checker& c, Plan& plan) {
    const GlobalState& gs = GlobalState::instance();
    std::string id = gs.currentCharacter();
    if (const Json* v = find(record, "character")) {
        if (!v->is_string()) return c.fail("character", "must be a text"), "";
        id = v->get<std::string>();
    }
    if (const auto* mapped = lookup(characterNameMapping(), id)) id = std::string(*mapped);
    if (id == "diy") {
        plan.themeId = themeId(ElementType::diy);
        return id;
    }
    try {
        auto entry = CharacterManager::getCharacter(id);
        if (!entry->supported) return c.fail("character", "is not a supported character"), "";
        if (!entry->loaded) entry = CharacterManager::loadFromRemote(entry);
        plan.themeId = themeId(entry->elementType());
    } catch (const std::exception&) {
        c.fail("character", "is not a character of the catalogue");
    }
    return id;
}

std::string resolveWeapon(const RecordView& record, Checker& c) {
    std::string id = GlobalState::instance().weaponSelect();
    if (const Json* v = find(record, "weapon")) {
        if (!v->is_string()) return c.fail("weapon", "must be a text"), "";
        id = v->get<std::string>();
    }
    if (const auto* mapped = lookup(weaponNameMapping(), id)) id = std::string(*mapped);
    if (weaponTypeFromKey(id) != WeaponType::diy) return id;  // a custom weapon of that kind
    try {
        auto entry = WeaponManager::getWeapon(id);
        if (!entry->loaded) WeaponManager::loadFromRemote(entry);
    } catch (const std::exception&) {
        c.fail("weapon", "is not a weapon of the catalogue");
    }
    return id;
}

BuildRecordResult check(const RecordView& record, Plan& plan) {
    Checker c(record);
    plan.character = resolveCharacter(record, c, plan);
    if (!c.failed()) plan.weapon = resolveWeapon(record, c);
    c.integer("level", 1, 90);
    c.integer("normalatklv", 1, 15);
    c.integer("eskilllv", 1, 15);
    c.integer("eburstlv", 1, 15);
    c.integer("Constellation", 0, 6);
    c.integer("weaponlv", 1, 90);
    c.integer("weaponref", 1, 5);
    c.setKey("artifactAselect");
    c.setKey("artifactBselect");
    for (int i = 0; i < static_cast<int>(kArtifactTypeCount) && !c.failed(); ++i) {
        const ArtifactType t = kArtifactTypes[i];
        c.integer(slotStarKey(i), 4, 5);
        if (!c.failed()) {
            const std::string key = slotLevelKey(i);
            c.integer(key, 1, 20);
            const Json* lv = find(record, key);
            if (!c.failed() && lv) {
                const Int level = *asInt(*lv);
                if (level != 1 && level != 4 && level != 8 && level != 12 && level != 16 && level != 20)
                    c.fail(key, "must be one of 1, 4, 8, 12, 16, 20");
            }
        }
        if (t == ArtifactType::flower) plan.mainStats[i] = ArtifactAttr::hp;
        else if (t == ArtifactType::plume) plan.mainStats[i] = ArtifactAttr::atk;
        else if (!c.failed()) {
            const std::string key = slotMainStatKey(i);
            const Json* v = find(record, key);
            const auto attr = v ? mainStatOf(*v, t) : std::nullopt;
            if (!v) c.fail(key, "is missing");
            else if (!attr) c.fail(key, "is not a main stat of this piece");
            else plan.mainStats[i] = *attr;
        }
        for (ArtifactAttr a : allArtifactAttrs()) {
            const std::string_view suffix = info(a).saveKey;
            if (suffix.empty()) continue;
            c.boolean(subStatOnKey(i, suffix));
            c.number(subStatValueKey(i, suffix));
        }
    }
    c.integer("enemylv", 1, 100, false);
    c.integer("enemytype", 1, 186, false);
    c.integer("enemydefinput", 0, 100, false);
    for (const SwitchInfo& var : kSwitchInfo) {
        if (!(var.flags & kRecord) || c.failed()) continue;
        if (std::holds_alternative<bool Switches::*>(var.member)) {
            c.boolean(var.name, false);
        } else if (std::holds_alternative<Int Switches::*>(var.member)) {
            const IntRange* r = rangeOf(var.name);
            c.integer(var.name, r ? r->min : 0, r ? r->max : std::numeric_limits<Int>::max(), false);
        } else if (std::holds_alternative<double Switches::*>(var.member)) {
            c.real(var.name);
        } else {
            c.fail(var.name, "is not read from a record");
        }
    }
    if (c.failed()) return {false, c.error};
    return {};
}

// The stored text of a field follows the record whether or not a tile shows the field yet: the
// restore at start runs before any tile exists, and a tile opened later must show what the
// variable holds.
void writeField(const PanelFieldInfo* field, const Json* value) {
    if (!field || !value) return;
    panelFields().*(field->member) = value->is_number_float() ? numtext::shortest(value->get<double>())
                                                               : numtext::integer(*asInt(*value));
}

void applyPlan(const RecordView& record, const Plan& plan) {
    GlobalState& gs = GlobalState::instance();
    const auto integer = [&](std::string_view key, Int fallback) {
        const Json* v = find(record, key);
        return v ? *asInt(*v) : fallback;
    };

    gs.setCurrentCharacter(plan.character);  // writes `currentcharacter` too
    switchTheme(plan.themeId);

    gs.setLevel(integer("level", 0));
    gs.setNatkLv(integer("normalatklv", 0));
    gs.setEskillLv(integer("eskilllv", 0));
    gs.setEburstLv(integer("eburstlv", 0));
    gs.setCons(integer("Constellation", 0));

    gs.setWeaponSelect(plan.weapon);
    weaponstatcontrol();
    gs.setWeaponLv(integer("weaponlv", 0));
    gs.setWeaponRef(integer("weaponref", 0));

    gs.setArtifactSetA(find(record, "artifactAselect")->get<std::string>());
    gs.setArtifactSetB(find(record, "artifactBselect")->get<std::string>());
    artifactstatcontrol("A", gs.artifactSetA());
    artifactstatcontrol("B", gs.artifactSetB());

    for (int i = 0; i < static_cast<int>(kArtifactTypeCount); ++i) {
        const ArtifactType t = kArtifactTypes[i];
        gs.setArtifactStar(t, static_cast<int>(integer(slotStarKey(i), 5)));
        gs.setArtifactLevel(t, static_cast<int>(integer(slotLevelKey(i), 20)));
        gs.setArtifactMainAttr(t, plan.mainStats[i]);
        for (ArtifactAttr a : allArtifactAttrs()) {
            const std::string_view suffix = info(a).saveKey;
            if (suffix.empty()) continue;
            gs.setArtifactAttrOn(t, a, find(record, subStatOnKey(i, suffix))->get<bool>());
            gs.setArtifactAttrValue(t, a, find(record, subStatValueKey(i, suffix))->get<double>());
        }
    }

    gs.setEnemyLevel(integer("enemylv", 80));
    gs.setEnemyType(integer("enemytype", 1));
    gs.setEnemyDefence(integer("enemydefinput", 0));

    Switches& sw = switches();
    for (const SwitchInfo& var : kSwitchInfo) {
        if (!(var.flags & kRecord)) continue;
        const Json* v = find(record, var.name);
        if (v) {
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(sw.*member)>;
                    if constexpr (std::is_same_v<T, Int>) sw.*member = *asInt(*v);
                    else sw.*member = v->get<T>();
                },
                var.member);
        }
        if (var.name == "bennetbasicatk") logger().info(v ? v->dump() : std::string("null"));
        writeField(panelFieldForKey(var.name), v);
        if (var.name == "manualEM" && !v) panelFields().manualEmController = numtext::integer(sw.manualEM);
    }

    gs.runEngine();
}

}  // namespace

BuildRecordResult validateBuildRecord(const Json& record) {
    if (!record.is_object()) return {false, kNotAnObject};
    Plan plan;
    return check(RecordView(record), plan);
}

BuildRecordResult applyBuildRecord(const Json& record) {
    if (!record.is_object()) return {false, kNotAnObject};
    const RecordView view(record);
    Plan plan;
    BuildRecordResult result = check(view, plan);
    if (result.ok) applyPlan(view, plan);
    return result;
}

BuildRecordResult applyBuildRecordText(std::string_view text) {
    const JsonParseResult parsed = parseOutsideJson(text);
    if (!parsed.ok()) return {false, parsed.error};
    return applyBuildRecord(parsed.value);
}
