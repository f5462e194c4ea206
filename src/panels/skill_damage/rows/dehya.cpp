// Dehya (10000079): a pyro claymore user whose skill and burst scale on ATK and HP.
#include "panels/skill_damage/rows/dehya.h"

#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace dehya {

Val skillHpRatio() {
    // The skill rows get an HP section of 3.6 while constellation 1 is on and 0 otherwise.
    return pick(&Switches::dehyac1On, 3.6, 0);
}
Val burstHpRatio() {
    // The burst rows get 6 under the same switch.
    return pick(&Switches::dehyac1On, 6, 0);
}
Val fieldBonus() {
    // The field rows get a 50 bonus while the field switch is on.
    return pick(&Switches::dehyamolteninfernofieldOn, 50, 0);
}
Val burstCritRate() {
    // The burst rows get a flat crit rate of 10 while the Lioness switch is on.
    return pick(&Switches::dehyalionessbiteOn, 10, 0);
}
Val burstCritDamage() {
    // Crit damage is 15 per stack, so 3 stacks give 45. It is 0 while the switch is off, whatever
    // the stack count.
    return pick(&Switches::dehyalionessbiteOn, Val(&Switches::dehyalionessbitestack) * 15, 0);
}

}  // namespace dehya

CharacterRows dehyaRows() {
    using R = Results;
    using namespace dehya;

    // The third hit lands twice, so the string counts it twice, as its row's "×2" says.
    const Node normalBlock = group({
        tile(normalLoop({1, 2, 3, 3, 4}, physical),
             {spaced({normalHit(1, physical), normalHit(2, physical),
                      normalHit(3, physical, "% ×2)"), normalHit(4, physical),
                      chargedSpinning(physical), chargedFinal(physical), plungeHit(physical),
                      lowPlunge(physical), highPlunge(physical)})}),
        spacer(),
    });

    // Her variant tiles open on a spacer: spacer, Vaporize, spacer, Melt, spacer.
    const auto reactions = [](const Node& row) {
        // Each row becomes a tile title followed by a spacer, then the spaced Vaporize (1.5) and
        // Melt (2) variants.
        return tile(row, {spacer(), spaced({vaporize(row, 1.5), melt(row, 2)})});
    };
    // "key:(a%ATK + h%HP)"; the constellation's HP section is not printed.
    const auto atkHpTitle = [](const char* key, const Val& a, const Val& h) {
        // For example, a of 120 and h of 6 print as "key:(120%ATK + 6%HP)".
        return tr(key) + ":(" + shortest(a) + "%ATK + " + shortest(h) + "%HP)";
    };
    const auto flame = [](const char* key, const Val& ratio) {
        // A flame row takes its ATK multiplier and the constellation HP section, and its title
        // shows only the ATK ratio.
        return damage(stdTitle(key, ratio), {atk(ratio), hp(skillHpRatio())}, pyro, skill);
    };
    const Val fieldAtk = &R::dehyamolteninfernofieldatkdmgratio;
    const Val fieldHp = &R::dehyamolteninfernofieldhpbonusratio;
    // The field row carries its own HP section next to the constellation's and adds the field
    // bonus.
    const Node skillBlock = group({
        reactions(flame("Molten Inferno:Indomitable Flame DMG",
                        &R::dehyamolteninfernoindomitableflamedmgratio)),
        reactions(
            flame("Molten Inferno:Ranging Flame DMG", &R::dehyamolteninfernorangingflamedmgratio)),
        reactions(damage(atkHpTitle("Molten Inferno:Field DMG", fieldAtk, fieldHp),
                         {atk(fieldAtk), hp(fieldHp), hp(skillHpRatio())}, pyro, skill)
                      .bonus({fieldBonus()})),
    });

    const auto bite = [&](const char* key, const Val& a, const Val& h) {
        // Both bites pair an ATK and an HP multiplier with the constellation HP section and the
        // constellation's crit rate and crit damage.
        return reactions(
            damage(atkHpTitle(key, a, h), {atk(a), hp(h), hp(burstHpRatio())}, pyro, burst)
                .critRate(burstCritRate())
                .critDamage(burstCritDamage()));
    };
    const Node burstBlock = group({
        bite("The Lioness' Bite: Flame-Mane's Fist DMG", &R::dehyaflamemanefistatkratio,
             &R::dehyaflamemanefisthpratio),
        bite("The Lioness' Bite: Incineration Drive DMG", &R::dehyaincinerationdriveatkratio,
             &R::dehyaincinerationdrivehpratio),
    });

    // The rows are returned as Dehya's id with the normal, skill and burst blocks.
    return {"10000079", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
