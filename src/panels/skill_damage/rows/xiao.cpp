// Xiao (10000026): an anemo polearm user whose burst turns his attacks anemo; his high plunge
// heads the normal tile.
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

CharacterRows xiaoRows() {
    using R = Results;
    // Bane of All Evil makes every row of the normal tile anemo.
    const Elem e = pick(&Switches::xiaobaneallevilOn, anemo, physical);
    const Node normalBlock =
        tile(highPlunge(e),
             {spaced({normalHit(1, e), normalHit(2, e), normalHit(3, e, "% ×2)"),
                      normalHit(4, e, "% ×2)"), normalHit(5, e, "% ×2)"), normalHit(6, e, "% ×2)"),
                      chargedHit(e), plungeHit(e), lowPlunge(e)})});

    const Node skillRow = hitDec2("Lemniscatic Wind Cycling DMG",
                                  &R::xiaolemniscaticwindcyclingdmgratio, anemo, skill);

    return {"10000026", {normalBlock}, {skillRow}, {}};
}

}  // namespace skillpanel
