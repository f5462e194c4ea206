/*
 * Turns one entry of a showcase reply (avatarInfoList[position]) into a ShowcasePlan, then applies
 * that plan to GlobalState. planShowcasedCharacter reads the level, constellation count, talents,
 * weapon and artifact pieces. Its helpers throw Malformed at the first unusable field, and any
 * exception becomes nullopt plus an error text. GlobalState is not touched while the plan is
 * built. applyShowcasePlan then sets the character, theme, levels, weapon, each slot's stats and
 * the two sets, running the weapon and artifact presets before the engine. setPanelFromUid joins
 * the two steps and logs the reason when the plan fails.
 */
#include "utils/showcase_apply.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "utils/build_record_reader.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/theme_switcher.h"
#include "utils/weapon_type.h"
#include "weapons/weapon_manager.h"

namespace {

// Pairs a set number as it appears in an icon name with the set's key.
struct SetId {
    std::string_view number, key;
};
// Searched from the start by artifactSetKeyFromGameId. A number that is not listed gives an empty
// key.
constexpr SetId kSetIds[] = {
    {"14001", "blizzard"},       {"15003", "troupe"},
    {"15007", "royal"},          {"15001", "gladiator"},
    {"14004", "maiden"},         {"15005", "thunderbird"},
    {"14002", "thundersoother"}, {"15019", "reminiscenceofshime"},
    {"15006", "witch"},          {"15020", "tsuba"},
    {"15018", "pale"},           {"15021", "husk"},
    {"15008", "blood"},          {"15002", "viridescent"},
    {"15014", "archaic"},        {"15017", "tenacity"},
    {"15015", "bolide"},         {"15024", "echo"},
    {"15023", "vermillion"},     {"15016", "heartofdepth"},
    {"15022", "oceanhued"},      {"15026", "glideddream"},
    {"15025", "deepwood"},       {"15027", "desert"},
    {"15028", "flower"},         {"15029", "nymph"},
    {"15030", "glow"},           {"15031", "marechaussee"},
    {"15032", "golden"},         {"15033", "daypast"},
    {"15034", "nighttime"},      {"15035", "fragment"},
    {"15036", "reverie"},
};

// The sub stats a showcased piece can carry; every other tag is passed over.
std::optional<ArtifactAttr> subStatFromTag(std::string_view tag) {
    struct Row {
        std::string_view tag;
        ArtifactAttr attr;
    };
    // Tags are matched whole, so FIGHT_PROP_HP maps to hp and FIGHT_PROP_HP_PERCENT to hpPercent,
    // with no prefix confusion.
    static constexpr Row kRows[] = {
        {"FIGHT_PROP_ATTACK_PERCENT", ArtifactAttr::atkPercent},
        {"FIGHT_PROP_HP_PERCENT", ArtifactAttr::hpPercent},
        {"FIGHT_PROP_DEFENSE_PERCENT", ArtifactAttr::defPercent},
        {"FIGHT_PROP_CRITICAL_HURT", ArtifactAttr::cdPercent},
        {"FIGHT_PROP_CRITICAL", ArtifactAttr::crPercent},
        {"FIGHT_PROP_ELEMENT_MASTERY", ArtifactAttr::em},
        {"FIGHT_PROP_CHARGE_EFFICIENCY", ArtifactAttr::erPercent},
        {"FIGHT_PROP_ATTACK", ArtifactAttr::atk},
        {"FIGHT_PROP_HP", ArtifactAttr::hp},
        {"FIGHT_PROP_DEFENSE", ArtifactAttr::def},
    };
    for (const Row& r : kRows)
        if (r.tag == tag) return r.attr;
    return std::nullopt;
}

// Carries a reason text. Every helper here throws it, and planShowcasedCharacter catches it
// together with any other std::exception and copies what() into the caller's error.
struct Malformed : std::exception {
    explicit Malformed(std::string w) : what_(std::move(w)) {}
    const char* what() const noexcept override { return what_.c_str(); }
    std::string what_;
};

// Throws instead of returning null, so a missing required field stops the whole plan. `where`
// names the parent in the message, as in "\"propMap\" has no \"4001\"".
const Json& member(const Json& object, const char* key, const char* where) {
    if (!object.is_object()) throw Malformed(std::string(where) + " is not an object");
    const auto it = object.find(key);
    if (it == object.end()) throw Malformed(std::string(where) + " has no \"" + key + "\"");
    return *it;
}

// For optional fields, a parent that is not an object counts the same as an absent key.
const Json* optionalMember(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A whole number given as a JSON integer or as a real without a fraction.
std::optional<long long> wholeNumber(const Json& v) {
    // Values are held to ±1e15. An unsigned 2^64−1 gives 1e15 and a float 3.0 gives 3, while 3.5,
    // NaN or infinity give nullopt.
    constexpr double kLimit = 1e15;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u > std::uint64_t(kLimit) ? std::optional<long long>(kLimit) : (long long)u;
    }
    if (v.is_number_integer()) return std::clamp<long long>(v.get<std::int64_t>(), -kLimit, kLimit);
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d))
            return (long long)std::clamp(d, -kLimit, kLimit);
    }
    return std::nullopt;
}

long long requireWhole(const Json& v, const char* what) {
    if (const auto n = wholeNumber(v)) return *n;
    throw Malformed(std::string(what) + " is not a whole number");
}

int clampInt(long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// "propMap" → "4001" → "val": a text of digits (a JSON whole number is taken too).
long long characterLevel(const Json& entry) {
    const Json& val = member(member(member(entry, "propMap", "the entry"), "4001", "\"propMap\""),
                             "val", "\"4001\"");
    // A text must be 1 to 9 digits, so stoll cannot overflow and signs or spaces are rejected:
    // "90" gives 90, while "" or "9a" throws.
    if (val.is_string()) {
        const std::string& s = val.get_ref<const std::string&>();
        if (s.empty() || s.size() > 9 ||
            !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw Malformed("the level is not a whole number");
        return std::stoll(s);
    }
    return requireWhole(val, "the level");
}

// n/10 rounded up, times 10: 81 → 90, 80 → 80, 1 → 10.
long long upToMultiple(long long n, long long step) {
    // Only positive values round up. Zero and negatives use truncating division, so −15 gives −10,
    // and the caller clamps the result to 1..90.
    return n <= 0 ? (n / step) * step : ((n + step - 1) / step) * step;
}

// Needs plan.cons set first. Levels are taken in the order the map yields them: character
// "10000002" needs four and takes its normal attack from the fourth, while the others take it from
// the first, with skill and burst second and third. Constellations 3 and 5 each add 3 to the
// talents chosen by constype (1: skill, then burst; 2: burst, then skill; 3: normal attack, then
// burst). With constype 1, cons 5 and levels 9/10/10 the result is 9/13/13. An unknown character
// gets no bonus, and every level ends in 1..15.
void readTalents(const Json& entry, std::string_view character, ShowcasePlan& plan) {
    const Json& map = member(entry, "skillLevelMap", "the entry");
    if (!map.is_object()) throw Malformed("\"skillLevelMap\" is not an object");
    std::vector<long long> levels;
    for (const auto& item : map.items())
        levels.push_back(requireWhole(item.value(), "a talent level"));
    const std::size_t needed = character == "10000002" ? 4 : 3;
    if (levels.size() < needed) throw Malformed("\"skillLevelMap\" has too few talents");
    long long natk = character == "10000002" ? levels[3] : levels[0];
    long long eskill = levels[1];
    long long eburst = levels[2];
    const CharacterInfo* row = characterInfo(character);
    const int constype = row ? row->constype : 0;
    long long* at3 = constype == 1   ? &eskill
                     : constype == 2 ? &eburst
                     : constype == 3 ? &natk
                                     : nullptr;
    long long* at5 = constype == 1   ? &eburst
                     : constype == 2 ? &eskill
                     : constype == 3 ? &eburst
                                     : nullptr;
    if (at3 && plan.cons >= 3) *at3 += 3;
    if (at5 && plan.cons >= 5) *at5 += 3;
    plan.natkLv = clampInt(natk, 1, 15);
    plan.eskillLv = clampInt(eskill, 1, 15);
    plan.eburstLv = clampInt(eburst, 1, 15);
}

// True when the catalogue has the weapon, loading it from remote if it is not loaded yet. An
// exception from either step counts as unknown.
bool weaponKnown(const std::string& id) {
    try {
        auto weapon = WeaponManager::getWeapon(id);
        if (!weapon->loaded) WeaponManager::loadFromRemote(weapon);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Uses the first equip entry that has a "weapon" member. Without one, or without its "itemId", the
// custom weapon is planned and level and refinement stay unset.
void readWeapon(const Json& equipList, const CharacterManager::Entry& character,
                ShowcasePlan& plan) {
    const Json* weaponEntry = nullptr;
    for (const Json& e : equipList)
        if (optionalMember(e, "weapon")) {
            weaponEntry = &e;
            break;
        }
    logger().info(weaponEntry ? clipForLog(weaponEntry->dump()) : std::string("{}"));
    const Json* itemId = weaponEntry ? optionalMember(*weaponEntry, "itemId") : nullptr;
    if (itemId) {
        const long long id = requireWhole(*itemId, "the weapon id");
        const Json& weapon = member(*weaponEntry, "weapon", "the weapon entry");
        const Json& levelValue = member(weapon, "level", "\"weapon\"");
        if (!levelValue.is_number()) throw Malformed("the weapon level is not a number");
        // Any JSON number is accepted: 81 becomes 85 below, and 0 or negatives become 1.
        const double level = levelValue.get<double>();
        std::optional<int> ref;
        if (const Json* affix = optionalMember(weapon, "affixMap")) {
            if (!affix->is_object()) throw Malformed("\"affixMap\" is not an object");
            // Refinement is the first affix value plus 1, so affix 0 gives refinement 1, clamped
            // to 1..5. An empty map leaves it unset.
            if (!affix->empty())
                ref = clampInt(requireWhole(affix->begin().value(), "the refinement") + 1, 1, 5);
        }
        const std::string text = numtext::integer(id);
        // Level and refinement are taken and the preset runs also for a weapon the catalogue does
        // not know, whose place the custom weapon takes: the last weapon's passives go off.
        plan.weapon = id >= 0 && weaponKnown(text) ? text : character->customWeapon();
        if (plan.weapon != text) logger().info("unknown showcased weapon: " + text);
        // Rounded up to a multiple of 5 in the double range, then held to the levels there are.
        plan.weaponLv = static_cast<int>(std::clamp(std::ceil(level / 5.0) * 5.0, 1.0, 90.0));
        plan.weaponRef = ref;
        return;
    }
    plan.weapon = character->customWeapon();
}

// Takes the first equip entry whose "flat" → "equipType" maps to `slot`. When none does, the piece
// stays not found and nothing more is read for it.
void readPiece(const Json& equipList, ArtifactType slot, ShowcasePiece& piece) {
    const Json* flat = nullptr;
    for (const Json& e : equipList) {
        const Json* f = optionalMember(e, "flat");
        const Json* type = f ? optionalMember(*f, "equipType") : nullptr;
        if (!type || !type->is_string()) continue;
        if (artifactTypeFromAmbrType(type->get_ref<const std::string&>()) == slot) {
            flat = f;
            break;
        }
    }
    if (!flat) return;
    piece.found = true;
    const Json& icon = member(*flat, "icon", "\"flat\"");
    if (!icon.is_string()) throw Malformed("\"icon\" is not a text");
    const std::string& iconText = icon.get_ref<const std::string&>();
    std::string_view rest = iconText;
    std::string_view third;
    // The set number is the third '_'-separated part of the icon, so "X_Y_15003_4" gives "15003"
    // and then "troupe". An icon with fewer than two '_' gives an empty number and so an empty set
    // name.
    for (int part = 0; part < 3; ++part) {
        const auto cut = rest.find('_');
        if (part == 2)
            third = rest.substr(0, cut);
        else if (cut == std::string_view::npos)
            break;
        else
            rest.remove_prefix(cut + 1);
    }
    piece.setName = std::string(artifactSetKeyFromGameId(third));

    const Json& mainProp = member(member(*flat, "reliquaryMainstat", "\"flat\""), "mainPropId",
                                  "\"reliquaryMainstat\"");
    if (!mainProp.is_string()) throw Malformed("\"mainPropId\" is not a text");
    const std::string& tag = mainProp.get_ref<const std::string&>();
    // An empty main tag is passed over. A tag that does not fit the slot is logged and leaves
    // mainAttr unset.
    if (!tag.empty()) {
        const ArtifactAttr a = artifactAttrFromAmbrTag(tag);
        if (isAllowedMainAttr(slot, a))
            piece.mainAttr = a;
        else
            logger().info("main stat " + tag + " does not fit " + std::string(info(slot).name));
    }

    // Sub stats with a missing, non-text or unlisted tag are skipped without a log. A listed one
    // must have a number within kMaxBuildMagnitude, and the negated test rejects NaN as well.
    if (const Json* subs = optionalMember(*flat, "reliquarySubstats")) {
        if (!subs->is_array()) throw Malformed("\"reliquarySubstats\" is not a list");
        for (const Json& sub : *subs) {
            const Json* prop = optionalMember(sub, "appendPropId");
            if (!prop || !prop->is_string()) continue;
            const auto attr = subStatFromTag(prop->get_ref<const std::string&>());
            if (!attr) continue;
            const Json& value = member(sub, "statValue", "a sub stat");
            if (!value.is_number()) throw Malformed("\"statValue\" is not a number");
            const double v = value.get<double>();
            if (!(std::abs(v) <= kMaxBuildMagnitude))
                throw Malformed("\"statValue\" is beyond what a sub stat can hold");
            piece.subStats.emplace_back(*attr, v);
        }
    }
}

// Joins the names with ", " inside brackets, so {"a", "b"} gives "[a, b]".
std::string listText(const std::vector<std::string>& names) {
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    return out + "]";
}

}  // namespace

std::string_view artifactSetKeyFromGameId(std::string_view gameSetId) {
    for (const SetId& s : kSetIds)
        if (s.number == gameSetId) return s.key;
    return {};
}

// Counts names in the order they are first seen. The first name with four or more fills both sets.
// Otherwise A gets the first name with at least two and B the next; a third such name overwrites
// B. For example, troupe×2, royal×2, blood×1 gives (troupe, royal). Empty names are counted like
// any other.
std::pair<std::optional<std::string>, std::optional<std::string>> chooseArtifactSets(
    const std::vector<std::string>& setNames) {
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& name : setNames) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == name; });
        if (it == counts.end())
            counts.emplace_back(name, 1);
        else
            ++it->second;
    }
    std::optional<std::string> a, b;
    for (const auto& [name, count] : counts) {
        if (count >= 4) return {name, name};
        if (count >= 2) (a ? b : a) = name;
    }
    return {a, b};
}

std::optional<ShowcasePlan> planShowcasedCharacter(const Json& reply, int position,
                                                   std::string_view applyId, std::string* error) {
    try {
        const Json& list = member(reply, "avatarInfoList", "the reply");
        // A negative or out-of-range position throws the same way as a missing list.
        if (!list.is_array() || position < 0 || std::size_t(position) >= list.size())
            throw Malformed("the reply has no showcased character at this position");
        const Json& entry = list[std::size_t(position)];
        if (!entry.is_object()) throw Malformed("the entry is not an object");

        CharacterManager::Entry character;
        // Malformed is caught before std::exception, so an unsupported character (any but "diy")
        // and a catalogue failure give different messages.
        try {
            character = CharacterManager::getCharacter(applyId);
            if (applyId != "diy" && !character->supported) throw Malformed("not supported");
            if (!character->loaded) character = CharacterManager::loadFromRemote(character);
        } catch (const Malformed&) {
            throw Malformed("the character is not supported");
        } catch (const std::exception&) {
            throw Malformed("the character is not in the catalogue");
        }

        ShowcasePlan plan;
        plan.character = std::string(applyId);
        // Rounds up to a multiple of 10 and clamps to 1..90, so 81 gives 90, 80 gives 80 and 0
        // gives 1.
        plan.level = clampInt(upToMultiple(characterLevel(entry), 10), 1, 90);
        // The constellation count is the number of talent ids, capped at 6. Without the list it
        // keeps the plan's default.
        if (const Json* talents = optionalMember(entry, "talentIdList")) {
            if (!talents->is_array()) throw Malformed("\"talentIdList\" is not a list");
            plan.cons = clampInt(static_cast<long long>(talents->size()), 0, 6);
        }
        // Must run after cons is set, because the constellation bonuses depend on it.
        readTalents(entry, applyId, plan);

        const Json& equipList = member(entry, "equipList", "the entry");
        if (!equipList.is_array()) throw Malformed("\"equipList\" is not a list");
        readWeapon(equipList, character, plan);
        // Each slot is read on its own. setNames gets one name for each found piece, empty names
        // included, so chooseArtifactSets counts every piece.
        for (std::size_t i = 0; i < kArtifactTypeCount; ++i) {
            readPiece(equipList, kArtifactTypes[i], plan.pieces[i]);
            if (plan.pieces[i].found) plan.setNames.push_back(plan.pieces[i].setName);
        }
        auto [a, b] = chooseArtifactSets(plan.setNames);
        // A name that is no set of the build (a set number not in the table) is not written.
        if (a && !artifactSetFromName(*a)) a.reset();
        if (b && !artifactSetFromName(*b)) b.reset();
        plan.setA = std::move(a);
        plan.setB = std::move(b);
        return plan;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The order matters. The character comes before levels and weapon, the weapon preset runs after
// level and refinement are set, and the artifact presets read the sets now held by GlobalState.
// The engine runs last.
void applyShowcasePlan(const ShowcasePlan& plan) {
    GlobalState& gs = GlobalState::instance();
    gs.setCurrentCharacter(plan.character);
    int theme = 0;
    try {
        // A character whose element cannot be read leaves theme 0.
        theme = themeId(CharacterManager::getCharacter(plan.character)->elementType());
    } catch (const std::exception&) {
    }
    switchTheme(theme);

    gs.setLevel(plan.level);
    gs.setCons(plan.cons);
    gs.setNatkLv(plan.natkLv);
    gs.setEskillLv(plan.eskillLv);
    gs.setEburstLv(plan.eburstLv);

    gs.setWeaponSelect(plan.weapon);
    if (plan.weaponLv) gs.setWeaponLv(*plan.weaponLv);
    if (plan.weaponRef) gs.setWeaponRef(*plan.weaponRef);
    // Also for the custom weapon that stands in for a missing or unknown one: the preset switches
    // the last weapon's passives off, which the engine would otherwise add whatever is equipped.
    weaponstatcontrol();

    for (std::size_t i = 0; i < kArtifactTypeCount; ++i) {
        const ArtifactType slot = kArtifactTypes[i];
        const ShowcasePiece& piece = plan.pieces[i];
        // Every slot is reset first, so a slot with no showcased piece ends empty instead of
        // keeping its earlier stats.
        gs.resetArtifactAttr(slot);
        if (!piece.found) continue;
        if (piece.mainAttr) gs.setArtifactMainAttr(slot, *piece.mainAttr);
        for (const auto& [attr, value] : piece.subStats) {
            gs.setArtifactAttrOn(slot, attr, true);
            gs.setArtifactAttrValue(slot, attr, value);
        }
    }
    logger().info("setnames:" + listText(plan.setNames));
    logger().info("Input: " + listText(plan.setNames));
    logger().info("SetA: " + plan.setA.value_or(""));
    logger().info("SetB: " + plan.setB.value_or(""));
    // A set missing from the plan leaves GlobalState's earlier set in place, and the presets below
    // then use that one.
    if (plan.setA) gs.setArtifactSetA(*plan.setA);
    if (plan.setB) gs.setArtifactSetB(*plan.setB);
    artifactstatcontrol("A", gs.artifactSetA());
    artifactstatcontrol("B", gs.artifactSetB());
    gs.runEngine();
}

// On failure the reason is logged, false is returned and GlobalState is left unchanged.
bool setPanelFromUid(const Json& reply, int position, std::string_view applyId) {
    std::string error;
    const auto plan = planShowcasedCharacter(reply, position, applyId, &error);
    if (!plan) {
        logger().error("import from uid: " + error);
        return false;
    }
    applyShowcasePlan(*plan);
    return true;
}
