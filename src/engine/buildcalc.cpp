/*
 * Runs one engine pass: it fills a context from the build state and switches, then runs the stages
 * in a fixed order, and each stage writes results that later stages read. Any exception ends the
 * pass and is recorded in a status kept across passes. Its log line is written only the first time
 * that stage-and-reason text appears.
 */
#include "engine/buildcalc.h"

#include <charconv>
#include <exception>
#include <vector>

#include "calculator/enemy_resistance.h"
#include "characters/character_manager.h"
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "engine/talent_tables.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"

// Takes 1 to 18 decimal digits with no leading zero, so the value fits an int64. Anything else, or
// text that from_chars stops short of ("10000005-hydro" stops at the dash), gives 0.
std::int64_t numericId(std::string_view id) {
    // "010000037" is not the id "10000037": ids are compared as texts, so a leading zero must
    // not alias another id.
    if (id.empty() || id.size() > 18 || id.front() == '0') return 0;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), v);
    return (ec == std::errc() && end == id.data() + id.size() && v > 0) ? v : 0;
}

namespace {
PassStatus gStatus;
std::vector<std::string> gLogged;  // failures already logged, so a repeated one stays quiet

// The custom character is built anew by every catalogue lookup; the engine keeps one.
const CharacterManager::Entry& diyCharacter() {
    static const CharacterManager::Entry diy = CharacterManager::getCharacter("diy");
    return diy;
}

// The status takes every failure, a repeated one too; only the log line is skipped for a text
// already seen.
void recordFailure(const char* stage, const char* reason) {
    gStatus.ok = false;
    gStatus.stage = stage;
    gStatus.reason = reason;
    std::string key = gStatus.stage + ": " + gStatus.reason;
    for (const std::string& seen : gLogged)
        if (seen == key) return;
    logger().error("calculation stopped at " + key);
    gLogged.push_back(std::move(key));
}
}  // namespace

const PassStatus& lastPassStatus() { return gStatus; }

void buildcalc() noexcept {
    // Moved forward before each step so the catch names the step that threw; a throw while the
    // context is being filled reports as this first stage.
    const char* stage = "early talent values";
    // Counted before the try, so passes that fail are counted too.
    ++gStatus.passes;
    try {
        const GlobalState& gs = GlobalState::instance();
        PassContext ctx{gs, switches(), results()};
        ctx.current = numericId(ctx.sw.currentcharacter);
        ctx.talentBlock = talentBlockIndex(ctx.sw.currentcharacter);
        ctx.level = saturatingInt(gs.level());
        ctx.weaponLv = saturatingInt(gs.weaponLv());
        ctx.refinement = gs.weaponRef();

        stageEarlyTalentValues(ctx);

        stage = "enemy resistance";
        calResistance();

        stage = "records";
        // These entries stay in scope to the end of the try, while the stages read the record
        // pointers put into ctx below.
        CharacterManager::Entry character = gs.currentCharacter() == "diy"
                                                ? diyCharacter()
                                                : CharacterManager::getCharacter(gs.currentCharacter());
        WeaponManager::Entry weapon = WeaponManager::getWeapon(gs.weaponSelect());
        ctx.character = character.get();
        ctx.weapon = weapon.get();
        ctx.weaponId = numericId(weapon->entity().id);

        stage = "any-buff flag";
        stageAnyBuffFlag(ctx);
        stage = "enemy DEF reduction";
        stageDefReduction(ctx);
        stage = "energy recharge, HP, DEF and elemental mastery";
        // Writes the HP, DEF, EM and energy recharge totals that the ATK stage reads, so it must
        // run before it.
        stageBaseStats(ctx);
        stage = "ATK";
        stageAtk(ctx);
        stage = "shields, healing and Bond of Life";
        stageShieldHealing(ctx);
        stage = "crit rate and crit damage";
        stageCrit(ctx);
        stage = "attack-kind damage bonuses";
        stageAttackKindBonuses(ctx);
        stage = "element damage bonuses";
        stageElementBonuses(ctx);
        stage = "resistance multipliers";
        stageResistanceMultipliers(ctx);
        stage = "talent multipliers";
        stageTalentRows(ctx);
        stage = "reactions";
        stageReactions(ctx);
        stage = "character values";
        stageCharacterValues(ctx);
        stage = "weapon procs";
        stageWeaponProcs(ctx);

        if (!gStatus.ok) {
            gStatus.ok = true;
            gStatus.stage.clear();
            gStatus.reason.clear();
        }
    } catch (const std::exception& e) {
        recordFailure(stage, e.what());
    } catch (...) {
        recordFailure(stage, "unknown failure");
    }
}

void installEngine() { GlobalState::instance().setEngine(&buildcalc); }
