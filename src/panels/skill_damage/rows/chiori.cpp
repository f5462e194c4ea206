// Chiori (10000094): a geo sword user whose skill and burst scale on ATK and DEF together.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows chioriRows() {
    using R = Results;
    using S = Switches;
    const Elem e = pick(&S::chioritailoringOn, geo, physical);
    // Every normal hit passes a DEF section: 235 % with the switch on, 0 without.
    const Section extra = def(pick(&S::chiorinormalattackdmgOn, 235, 0));
    const auto normalRow = [&](int n, const char* ending = "%)") {
        return damage(stdTitle(hitKey(n), hitRatio(n), ending), {atk(hitRatio(n)), extra}, e,
                      normal);
    };
    const auto normalEntry = [&](int n) { return entry({atk(hitRatio(n)), extra}); };
    const Node string =
        loop(loopTitle(),
             {normalEntry(1), normalEntry(2), normalEntry(3), normalEntry(3), normalEntry(4)}, e,
             normal);
    const Node normalBlock = group({
        tile(string,
             {spaced({normalRow(1), normalRow(2), normalRow(3, "% ×2)"), normalRow(4),
                      hit("Charged Attack Damage", &R::chargedatkratio, e, charged, "% ×2)"),
                      plungeHit(e), lowPlunge(e), highPlunge(e)})}),
        spacer(),
    });

    // label ":(" a "%ATK + " d "%DEF)" then `ending`, on a section of each times `times`.
    const auto atkDef = [](Title label, const Val& a, const Val& d, AttackKind kind,
                           double times = 1, const char* ending = "") {
        return damage(label + ":(" + shortest(a) + "%ATK + " + shortest(d) + "%DEF)" + ending,
                      {atk(times == 1 ? a : a * times), def(times == 1 ? d : d * times)}, geo,
                      kind);
    };
    const Val sodeAtk = &R::chiorisodeatkdmgratio, sodeDef = &R::chiorisodedefdmgratio;
    const Node skillBlock = group({
        atkDef(tr("Fluttering Hasode DMG") + "/" + tr("Coordinated Attack DMG"),
               &R::chioriflutteringhasodeatkdmgratio, &R::chioriflutteringhasodedefdmgratio, skill),
        spacer(),
        atkDef(tr("Sode DMG"), sodeAtk, sodeDef, skill),
        spacer(),
        atkDef(tr("Kinu DMG"), sodeAtk, sodeDef, skill, 1.7, "*170%").when(&S::chiorikinudmgOn),
        // Closes the column while the normal-hit switch is on, whether or not Kinu shows.
        spacer().when(&S::chiorinormalattackdmgOn),
    });
    const Node burstBlock = group({
        atkDef(tr("Hiyoku: Twin Blades DMG"), &R::chiorihiyokutwinbladesatkdmgratio,
               &R::chiorihiyokutwinbladesdefdmgratio, burst),
        spacer(),
    });
    return {"10000094", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
