/*
 * Reads a JSON build record into the calculator in two passes. check runs every key through a
 * Checker and resolves the character and weapon into a Plan on the way. applyPlan writes global
 * state, the switches and the panel field texts only when check found nothing wrong, and then runs
 * the engine. A RecordView indexes the object once, so both passes look keys up by hash. The
 * Checker keeps only the first failure, storing its message key and arguments alongside the
 * filled-in text.
 */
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

// The largest whole number a level or count may carry (see kMaxBuildMagnitude).
constexpr Int kMaxWhole = static_cast<Int>(kMaxBuildMagnitude);

// What the record's integer switch keys may hold. Typed amounts stay inside what their fields
// accept. Party talent levels, counts and refinements may lie outside their drop-downs: a table
// then gives 0, and a linear term stays finite.
struct IntRange {
    std::string_view key;
    Int min, max;
};
// Integer switch keys that have no entry here are checked from 0 to the largest Int instead.
constexpr IntRange kIntRanges[] = {
    {"bennetbasicatk", 0, 9999},
    {"kujobasicatk", 0, 999},
    {"bennetqlv", 0, kMaxWhole},
    {"kujoelv", 0, kMaxWhole},
    {"kazuhaem", 0, 9999},
    {"baizhuhp", 0, 99999},
    {"raidenelv", 0, kMaxWhole},
    {"gorouelv", 0, kMaxWhole},
    {"shenheatk", 0, 9999},
    {"shenheelv", 0, kMaxWhole},
    {"shenheqlv", 0, kMaxWhole},
    {"yunjinqlv", 0, kMaxWhole},
    {"yunjindef", 0, 9999},
    {"yunjinpartynum", 0, kMaxWhole},
    {"monaqlv", 0, kMaxWhole},
    {"elegyfortheendref", 0, kMaxWhole},
    {"freedomswornref", 0, kMaxWhole},
    {"faruzanqlv", 0, kMaxWhole},
    {"faruzanbasicatk", 0, 999},
    {"mikascount", 0, kMaxWhole},
    {"manualatk", 0, 9999},
    {"manualbasicatk", 0, 9999},
    {"manualatkpercent", 0, 999},
    {"manualCRpercent", 0, 99},
    {"manualCDpercent", 0, 999},
    {"manualEM", 0, 999},
    {"manualDMGpercent", 0, 999},
    {"manualresdebuff", 0, 99},
    {"manualhppercent", 0, 999},
    {"manualdefpercent", 0, 999},
    {"manualERpercent", 0, 999},
};

// A set key names one of the sets or nothing the build knows (then it adds nothing); it is shown,
// so it is held to the length of a key.
constexpr std::size_t kMaxSetKeyBytes = 64;

// A linear search that returns null for a key with no entry.
const IntRange* rangeOf(std::string_view key) {
    for (const IntRange& r : kIntRanges)
        if (r.key == key) return &r;
    return nullptr;
}

// The record's members by key, looked up in constant time (the JSON object itself searches
// linearly, and a record is read by some 300 lookups).
class RecordView {
public:
    // The keys are string_views into the JSON object's own key strings, so the view must not
    // outlive the object it was built from.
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
    // An unsigned value above Int's maximum is refused rather than wrapped. A value stored as a
    // float, even 5.0, matches neither branch and gives nullopt.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(u);
    }
    if (v.is_number_integer()) return v.get<Int>();
    return std::nullopt;
}

// `key` with "%1", "%2", ... replaced by the arguments, in one pass.
std::string filled(std::string_view key, const std::vector<std::string>& arguments) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // n is the argument index that the next character names: '1' gives 0 and '2' gives 1. A
        // character below '1' wraps to a huge size_t, and a '%' at the end gets arguments.size(),
        // so both are copied literally. For example, "%1 must be from %2 to %3" with level, 1 and
        // 90 gives "level must be from 1 to 90".
        const std::size_t n = i + 1 < key.size() ? std::size_t(key[i + 1] - '1') : arguments.size();
        if (key[i] == '%' && n < arguments.size()) {
            out += arguments[n];
            ++i;
        } else {
            out += key[i];
        }
    }
    return out;
}

// The text is filled from key and arguments before both are moved into the result.
BuildRecordResult failure(std::string key, std::vector<std::string> arguments = {}) {
    BuildRecordResult r;
    r.ok = false;
    r.error = filled(key, arguments);
    r.errorKey = std::move(key);
    r.arguments = std::move(arguments);
    return r;
}

class Checker {
public:
    explicit Checker(const RecordView& record) : record_(record) {}

    bool failed() const { return !result.ok; }
    // What is wrong with the record's `key`: `what` may hold "%2" and "%3" for `low` and `high`.
    void fail(std::string_view key, std::string_view what, std::string low = {},
              std::string high = {}) {
        // Only the first failure is kept, so the result names the earliest problem in check's
        // order.
        if (failed()) return;
        std::vector<std::string> arguments{std::string(key)};
        // Only non-empty bounds are passed, so a message without %2 and %3 carries the key alone.
        if (!low.empty()) arguments.push_back(std::move(low));
        if (!high.empty()) arguments.push_back(std::move(high));
        result = failure("\"%1\": " + std::string(what), std::move(arguments));
    }

    // An absent or null key fails only when it is required. A present key must be a whole number
    // from min to max inclusive: Constellation 7 against 0 to 6 fails with the bounds 0 and 6.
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
            fail(key, "must be from %2 to %3", numtext::integer(min), numtext::integer(max));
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
    // Accepts integer and float JSON numbers alike, always requires the key, and then bounds the
    // magnitude.
    void number(std::string_view key) {
        if (failed()) return;
        const Json* v = find(record_, key);
        if (!v) return fail(key, "is missing");
        if (!v->is_number()) return fail(key, "must be a number");
        magnitude(key, v->get<double>());
    }
    void real(std::string_view key) {  // optional; a number written with a fraction
        if (failed()) return;
        const Json* v = find(record_, key);
        if (!v) return;
        // An integer such as 3 is refused here, so a double switch is only ever read from a value
        // written with a fraction.
        if (!v->is_number_float()) return fail(key, "must be a number with a fraction");
        magnitude(key, v->get<double>());
    }
    void setKey(std::string_view key) {
        if (failed()) return;
        const Json* v = find(record_, key);
        if (!v) return fail(key, "is missing");
        if (!v->is_string()) return fail(key, "must be a text");
        // The length is counted in bytes of the UTF-8 text, not in characters.
        if (v->get_ref<const std::string&>().size() > kMaxSetKeyBytes)
            fail(key, "is too long for an artifact set");
    }
    // A level from 1 to 90 (what the compiled tables hold) that has a row in the catalogue, as
    // `hasRow` says; every such level computes.
    template <class HasRow>
    void catalogueLevel(std::string_view key, HasRow hasRow) {
        // Once integer passes, the key is present and whole, so asInt and find both yield values.
        // If integer failed, the !failed() test keeps hasRow, and with it the catalogue entry,
        // from being touched.
        integer(key, 1, 90);
        if (!failed() && !hasRow(static_cast<int>(*asInt(*find(record_, key)))))
            fail(key, "is a level that the catalogue has no row for");
    }

    BuildRecordResult result;

private:
  void magnitude(std::string_view key, double d) {
      // Rejects NaN and the infinities as well as anything beyond kMaxBuildMagnitude in either
      // direction.
      if (!std::isfinite(d) || std::abs(d) > kMaxBuildMagnitude)
          fail(key, "must be a number from %2 to %3", numtext::integer(-kMaxWhole),
               numtext::integer(kMaxWhole));
  }

    const RecordView& record_;
};

// The main stat of sands, goblet or circlet: a member name, or a 1-based position in the slot's
// list of allowed main stats.
std::optional<ArtifactAttr> mainStatOf(const Json& v, ArtifactType t) {
    const auto allowed = info(t).allowedMainAttrs;
    // A number picks from the slot's allowed list: 2 gives the second entry, while 0 or a number
    // past the end gives nullopt.
    if (const auto k = asInt(v)) {
        if (*k < 1 || *k > static_cast<Int>(allowed.size())) return std::nullopt;
        return allowed[static_cast<std::size_t>(*k - 1)];
    }
    if (!v.is_string()) return std::nullopt;
    // A stat the slot does not allow is still a stat: the panel shows it, the sums count it.
    return artifactAttrFromName(v.get_ref<const std::string&>());
}

constexpr const char* kNotAnObject = "a build record must be a JSON object";

// Holds what check resolves and applyPlan consumes: ids after name mapping, the loaded catalogue
// entries, each slot's main stat and the theme.
struct Plan {
    std::string character;
    std::string weapon;
    CharacterManager::Entry characterEntry;
    WeaponManager::Entry weaponEntry;
    std::array<ArtifactAttr, kArtifactTypeCount> mainStats{};
    int themeId = 0;
};

// The record's character overrides the current one, and the id goes through the name mapping
// before lookup. An entry that is not yet loaded is fetched here, during validation. A throw from
// getCharacter or loadFromRemote becomes a failure.
std::string resolveCharacter(const RecordView& record, Checker& c, Plan& plan) {
    const GlobalState& gs = GlobalState::instance();
    std::string id = gs.currentCharacter();
    if (const Json* v = find(record, "character")) {
        // The comma expression records the failure and then returns an empty id.
        if (!v->is_string()) return c.fail("character", "must be a text"), "";
        id = v->get<std::string>();
    }
    if (const auto* mapped = lookup(characterNameMapping(), id)) id = std::string(*mapped);
    try {
        auto entry = CharacterManager::getCharacter(id);
        if (!entry->supported) return c.fail("character", "is not a supported character"), "";
        if (!entry->loaded) entry = CharacterManager::loadFromRemote(entry);
        // diy takes the diy theme, and every other character takes the theme of its element.
        plan.themeId = id == "diy" ? themeId(ElementType::diy) : themeId(entry->elementType());
        plan.characterEntry = std::move(entry);
    } catch (const std::exception&) {
        c.fail("character", "is not a character of the catalogue");
    }
    return id;
}

// Reads plan.characterEntry, so it must run after resolveCharacter has succeeded; check only calls
// it then.
std::string resolveWeapon(const RecordView& record, Checker& c, Plan& plan) {
    std::string id = GlobalState::instance().weaponSelect();
    if (const Json* v = find(record, "weapon")) {
        if (!v->is_string()) return c.fail("weapon", "must be a text"), "";
        id = v->get<std::string>();
    }
    if (const auto* mapped = lookup(weaponNameMapping(), id)) id = std::string(*mapped);
    // "diy", the weapon of a showcased character that wears none, is no catalogue entry: the
    // custom weapon of the character's kind stands in.
    if (id == "diy") id = plan.characterEntry->customWeapon();
    try {
        auto entry = WeaponManager::getWeapon(id);  // a kind key gives the custom weapon
        if (!entry->loaded) entry = WeaponManager::loadFromRemote(entry);
        plan.weaponEntry = std::move(entry);
    } catch (const std::exception&) {
        c.fail("weapon", "is not a weapon of the catalogue");
    }
    return id;
}

BuildRecordResult check(const RecordView& record, Plan& plan) {
    Checker c(record);
    plan.character = resolveCharacter(record, c, plan);
    // The weapon waits for the character because a diy weapon is replaced by the character's
    // custom weapon.
    if (!c.failed()) plan.weapon = resolveWeapon(record, c, plan);
    c.catalogueLevel("level", [&](int level) { return plan.characterEntry->hasLevelRow(level); });
    c.integer("normalatklv", 1, 15);
    c.integer("eskilllv", 1, 15);
    c.integer("eburstlv", 1, 15);
    c.integer("Constellation", 0, 6);
    // When the character or the weapon failed, the else branch is taken and its integer call
    // returns at once, so an empty weaponEntry is never read.
    if (!c.failed() && plan.weaponEntry->hasLevelRows())
        c.catalogueLevel("weaponlv",
                         [&](int level) { return plan.weaponEntry->hasLevelRow(level); });
    else
        c.integer("weaponlv", 1, 90);  // the custom weapon has no rows: the slider's range
    c.integer("weaponref", 1, 5);
    c.setKey("artifactAselect");
    c.setKey("artifactBselect");
    // The loop stops at the first failure. Each slot's star and level are required, as are the
    // main stat of every slot except the flower and plume, and the on flag and value of every
    // sub-stat kind that has a save key.
    for (int i = 0; i < static_cast<int>(kArtifactTypeCount) && !c.failed(); ++i) {
        const ArtifactType t = kArtifactTypes[i];
        c.integer(slotStarKey(i), 4, 5);
        if (!c.failed()) {
            const std::string key = slotLevelKey(i);
            c.integer(key, 1, 20);
            const Json* lv = find(record, key);
            if (!c.failed() && lv) {
                // integer has just accepted this key as a whole number, so asInt yields a value.
                const Int level = *asInt(*lv);
                // Integers from 1 to 20 pass the range check, but only these six levels are
                // accepted: 2 or 19 fail here.
                if (level != 1 && level != 4 && level != 8 && level != 12 && level != 16 && level != 20)
                    c.fail(key, "must be one of 1, 4, 8, 12, 16, 20");
            }
        }
        // The flower and plume main stats are fixed and read from no key.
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
    // The enemy keys are optional; applyPlan gives them 80, 1 and 0 when they are absent.
    c.integer("enemylv", 0, kMaxWhole, false);
    c.integer("enemytype", 1, 186, false);
    c.integer("enemydefinput", 0, 100, false);
    // Only switches flagged kRecord are read, and all of them are optional. An Int switch takes
    // its range from kIntRanges, or 0 to the largest Int when it has no entry. A switch of any
    // other member type fails the record.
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
    return c.result;
}

// The stored text of a field follows the record whether or not a tile shows the field yet: the
// restore at start runs before any tile exists, and a tile opened later must show what the
// variable holds.
void writeField(const PanelFieldInfo* field, const Json* value) {
    // Without a field for the key or without a value, the stored text stays as it was.
    if (!field || !value) return;
    // A float value is written in its shortest form; any other value is read through asInt as a
    // whole number.
    panelFields().*(field->member) = value->is_number_float() ? numtext::shortest(value->get<double>())
                                                               : numtext::integer(*asInt(*value));
}

void applyPlan(const RecordView& record, const Plan& plan) {
    GlobalState& gs = GlobalState::instance();
    // The fallbacks matter only for the optional enemy keys. Every other key read through this
    // lambda was required by check.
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
    // Called after the weapon id is stored and before the weapon's level and refinement are set.
    weaponstatcontrol();
    gs.setWeaponLv(integer("weaponlv", 0));
    gs.setWeaponRef(integer("weaponref", 0));

    // check required both set keys to be texts, so find returns a string here.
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
            // check required both keys for every slot and every kind with a save key, so find is
            // not null here.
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
        // An absent or null switch keeps its current value.
        if (v) {
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(sw.*member)>;
                    // Int switches go through asInt, which check has already confirmed. bool and
                    // double switches take the JSON value directly.
                    if constexpr (std::is_same_v<T, Int>) sw.*member = *asInt(*v);
                    else sw.*member = v->get<T>();
                },
                var.member);
        }
        if (var.name == "bennetbasicatk") logger().info(v ? v->dump() : std::string("null"));
        // Also runs when v is null; writeField then leaves the text alone.
        writeField(panelFieldForKey(var.name), v);
        // When the record has no manualEM, the controller text is set from the switch's current
        // value instead.
        if (var.name == "manualEM" && !v) panelFields().manualEmController = numtext::integer(sw.manualEM);
    }

    // Runs once, after every value is in place.
    gs.runEngine();
}

}  // namespace

// Runs the full check, including catalogue lookups and any remote load of the character and
// weapon, then discards the plan without applying it.
BuildRecordResult validateBuildRecord(const Json& record) {
    if (!record.is_object()) return failure(kNotAnObject);
    Plan plan;
    return check(RecordView(record), plan);
}

BuildRecordResult applyBuildRecord(const Json& record) {
    if (!record.is_object()) return failure(kNotAnObject);
    // One view serves both passes, so the record must stay alive until applyPlan returns.
    const RecordView view(record);
    Plan plan;
    BuildRecordResult result = check(view, plan);
    if (result.ok) applyPlan(view, plan);
    return result;
}

BuildRecordResult applyBuildRecordText(std::string_view text) {
    const JsonParseResult parsed = parseOutsideJson(text);
    // A parse error keeps its message key, together with its argument when the parser gave one.
    if (!parsed.ok())
        return failure(parsed.errorKey, parsed.errorArgument.empty()
                                            ? std::vector<std::string>{}
                                            : std::vector<std::string>{parsed.errorArgument});
    return applyBuildRecord(parsed.value);
}
