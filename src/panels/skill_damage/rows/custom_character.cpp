// The custom character ("diy"): no talent tables; the player types one multiplier per attack kind,
// and each tile shows that hit in every element and in the four amplifying-reaction cases.
#include "panels/skill_damage/character_rows.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
// Title row: Physical; children, each followed by a spacer: the other seven elements, each
// amplifying reaction right after the row it amplifies.
Node elementTile(const char* label, const Val& m, AttackKind kind) {
    const auto row = [&](const char* element, DmgElement e) {
        return damage(joined(tr(element), tr(label)) + ":(" + shortest(m) + "%)", {atk(m)}, e,
                      kind);
    };
    const auto reacting = [](const Node& base, const char* element, Reaction r, double k) {
        return variant(base, r, k)
            .title(joined(tr(element), tr(reactionKey(r))) + ":(" + d1(Val(k) * reactionMult(r)) +
                   "%)");
    };
    const Node cryoRow = row("Cryo", cryo);
    const Node pyroRow = row("Pyro", pyro);
    const Node hydroRow = row("Hydro", hydro);
    return tile(
        row("Physical", physical),
        {spaced({cryoRow, reacting(cryoRow, "Cryo", Reaction::melt, 1.5), pyroRow,
                 reacting(pyroRow, "Pyro", Reaction::vaporize, 1.5),
                 reacting(pyroRow, "Pyro", Reaction::melt, 2), row("Anemo", anemo),
                 row("Electro", electro), row("Geo", geo), hydroRow,
                 reacting(hydroRow, "Hydro", Reaction::vaporize, 2), row("Dendro", dendro)})});
}
}  // namespace

CharacterRows customCharacterRows() {
    using S = Switches;
    return {"diy",
            {group({elementTile("Normal Attack Damage", &S::manualnormalatk, normal), spacer(),
                    elementTile("Charged Attack Damage", &S::manualchargedatk, charged), spacer(),
                    elementTile("Plunge Damage", &S::manualplungeatk, plunge)})},
            {elementTile("Elemental Skill Damage", &S::manualelementalskill, skill)},
            {elementTile("Elemental Burst Damage", &S::manualelementalburst, burst)}};
}

}  // namespace skillpanel
