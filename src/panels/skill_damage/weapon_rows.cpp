// The extra hits of weapon passives at the end of the normal attack box, for every character:
// three numbers the engine has computed, titled with the passive's percentage at the current
// refinement (a whole number).
#include "calculator/global_state.h"
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
using R = Results;

// Each passive row shows three figures the engine has already computed, read from Results fields.
// The bars are grey, grey 700 and grey 900, for the non-crit, expectation and crit figures in
// fixedRow's order.
Node proc(Title title, double R::*nc, double R::*exp, double R::*crit) {
    return fixedRow(std::move(title), nc, exp, crit, mc::grey, mc::grey700, mc::grey900);
}

// label ":(" a × refinement + b "%)"
Title percentTitle(Title label, int a, int b) {
    // The Val arithmetic is an expression that is evaluated when the panel refreshes, so the title
    // follows whatever refinement is current. For example, with a = 5 and b = 15, refinement 1
    // gives "(20%)" and refinement 5 gives "(40%)"; whole() prints it without a point.
    return label + ":(" + whole(Val(&GlobalState::weaponRef) * a + b) + "%)";
}
}  // namespace

// Every call returns the same descriptor tree, so a caller may keep the reference or compare it
// with sameAs.
const Node& weaponRows() {
    // The static is built once, on the first call. Each row, or each two-row group, carries its
    // own condition, so only the passives whose switch or equipped weapon matches are shown.
    // Within a pair, the spacer separates the plain and Cryo figures.
    static const Node rows = group({
        proc(tr("Echoing Ballad Physical AoE") + ":(125%)", &R::skywardharpprocdmg,
             &R::skywardharpprocdmgexp, &R::skywardharpprocdmgcrit)
            .when(&Switches::skywardharpOn),
        proc(percentTitle(tr("Sky-Piercing Fang additional ATK"), 5, 15), &R::skywardbladeprocdmg,
             &R::skywardbladeprocdmgexp, &R::skywardbladeprocdmgcrit)
            .when(&Switches::skywardblade2On),
        proc(percentTitle(tr("Black Wing Vacuum Blade AoE"), 15, 25), &R::skywardspineprocdmg,
             &R::skywardspineprocdmgexp, &R::skywardspineprocdmgcrit)
            .when(&Switches::skywardspine2On),
        proc(percentTitle(tr("Vacuum Blade"), 20, 60), &R::skywardprideprocdmg,
             &R::skywardprideprocdmgexp, &R::skywardprideprocdmgcrit)
            .when(weaponIs("12501")),
        proc(percentTitle(joined(tr("Skyward Atlas"), tr("Physical DMG")), 40, 120),
             &R::skywardatlasprocdmg, &R::skywardatlasprocdmgexp, &R::skywardatlasprocdmgcrit)
            .when(weaponIs("14501")),
        group({proc(percentTitle(tr("Everfrost Icicle"), 15, 65), &R::snowtombprocdmg,
                    &R::snowtombprocdmgexp, &R::snowtombprocdmgcrit),
               spacer(5),
               proc(percentTitle(tr("Everfrost Icicle(Affected by Cryo)"), 40, 160),
                    &R::snowtombcryoprocdmg, &R::snowtombcryoprocdmgexp,
                    &R::snowtombcryoprocdmgcrit)})
            .when(weaponIs("12411")),
        proc(percentTitle(tr("a huge onrush of tuna"), 25, 75), &R::sealordprocdmg,
             &R::sealordprocdmgexp, &R::sealordprocdmgcrit)
            .when(weaponIs("12412")),
        proc(percentTitle(joined(tr("The Viridescent Hunt"), tr("DMG")), 10, 30),
             &R::theviridescenthuntprocdmg, &R::theviridescenthuntprocdmgexp,
             &R::theviridescenthuntprocdmgcrit)
            .when(weaponIs("15409")),
        group({proc(percentTitle(tr("Dragon Spine"), 15, 65), &R::dragonspineprocdmg,
                    &R::dragonspineprocdmgexp, &R::dragonspineprocdmgcrit),
               spacer(),
               proc(percentTitle(joined(tr("Dragon Spine"), tr("Cryo")), 40, 160),
                    &R::dragonspinecryoprocdmg, &R::dragonspinecryoprocdmgexp,
                    &R::dragonspinecryoprocdmgcrit)})
            .when(weaponIs("13409")),
        proc(percentTitle(tr("Crescent Pike"), 5, 15), &R::crescentpikeprocdmg,
             &R::crescentpikeprocdmgexp, &R::crescentpikeprocdmgcrit)
            .when(weaponIs("13403")),
    });
    // This returns a reference to the function-local static, which lives until the program exits.
    return rows;
}

}  // namespace skillpanel
