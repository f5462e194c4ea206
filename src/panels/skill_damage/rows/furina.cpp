// Furina (10000089): a hydro sword user. Her constellation-6 switches infuse her attacks with
// hydro and add HP sections; her skill's summons scale on HP, on the party members above half
// HP and on her total HP. Her reaction variants are titled in blue.
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/rows/neuvillette_to_clorinde.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
using R = Results;
using S = Switches;
}  // namespace

Sections furinaC6Sections(const Val& ratio) {
    return {atk(ratio), hp(18).when(&S::furinac6On1), hp(25).when(&S::furinac6On2)};
}

Val furinaMembersFactor() {
    return Val(1) + Val(0.1) * &S::furinahpover50count;
}

Val furinaHpBonus() {
    const Val bonus = Val(&R::totalhp) * 0.7 / 1000;
    return pick(bonus <= 28, bonus, 28);  // a bonus that is not a number is capped too
}

CharacterRows furinaRows() {
    const Elem infusion = pick(&S::furinac6On1, hydro, physical);
    const auto blue = [](const Node& row) { return vaporize(row, 2).colour(mc::blue); };

    // Each attack, then while the first constellation-6 switch is on its Vaporize. Those of the
    // normal and charged attacks pass "other".
    std::vector<Node> attacks;
    const auto attack = [&](const char* key, const Val& ratio, AttackKind kind) {
        const Node row = damage(stdTitle(key, ratio), furinaC6Sections(ratio), infusion, kind);
        const Node variant = kind == plunge ? blue(row) : blue(row).kind(other);
        attacks.push_back(group({row, spacer(), spaced({variant}).when(&S::furinac6On1)}));
    };
    std::vector<Entry> string;
    for (int n = 1; n <= 4; ++n) {
        attack(hitKey(n), hitRatio(n), normal);
        string.push_back(entry(furinaC6Sections(hitRatio(n))));
    }
    attack("Charged Attack Damage", &R::chargedatkratio, charged);
    attack("Plunge Damage", &R::plungeratio, plunge);
    attack("Low Plunge Damage", &R::lowplungeratio, plunge);
    attack("High Plunge Damage", &R::highplungeratio, plunge);
    const Node blade =
        hit("Spiritbreath Thorn/Surging Blade DMG", &R::surgingbladedmgratio, hydro, other);
    const Node normalBlock = group({
        tile(loop(loopTitle(), std::move(string), infusion, normal), std::move(attacks)),
        variantTile(blade, {blue(blade)}),
        healRow("Extra Healing", Val(&R::totalhp) * 0.04, literal("(4%HP)")).when(&S::furinac6On2),
    });

    // The summons: the title prints the bare multiplier; the Vaporize leaves out the HP bonus.
    const auto summon = [&](const char* key, double R::*ratio) {
        const Node row = damage(tr(key) + ":(" + shortest(ratio) + "%HP)",
                                {hp(Val(ratio) * furinaMembersFactor())}, hydro, skill)
                             .bonus({furinaHpBonus()});
        return variantTile(row, {blue(row).bonus({})});
    };
    const Val singerRatio = &R::furinasingermanywatershealingratio;
    const Val singerFlat = &R::furinasingermanywatershealingbonusratio;
    const Node skillBlock = group({
        summon("Ousia Bubble DMG", &R::furinaousiabubbledmgratio),
        summon("Gentilhomme Usher DMG", &R::furinagentilhommeusherdmgratio),
        summon("Surintendante Chevalmarin DMG", &R::furinasurintendantechevalmarindmgratio),
        summon("Mademoiselle Crabaletta DMG", &R::furinamademoisellecrabalettadmgratio),
        healRow("Singer of Many Waters Healing", hp(singerRatio), singerFlat),
    });

    const Node rejoice = damage(tr("Let the People Rejoice DMG") + ":(" +
                                    shortest(&R::furinaletpeoplerejoicedmgratio) + "%HP)",
                                {hp(&R::furinaletpeoplerejoicedmgratio)}, hydro, burst);
    return {"10000089", {normalBlock}, {skillBlock}, {variantTile(rejoice, {blue(rejoice)})}};
}

}  // namespace skillpanel
