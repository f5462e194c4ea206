// The elemental reactions box: the transformative reactions that the build would trigger, as the
// engine computed them. Its bars are value / 50 and do not follow the damage scale, except the
// critical form of the bloom family and of Burning (fixed rows) while bloom-like reactions can
// crit (nahidaconstellation2On2).
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel {

namespace {
using R = Results;

// "Superconduct:(100.0%)": the reaction's multiplier times the label's factor, one decimal.
Title label(const char* key, double R::*mult, double factor, const char* ending = "%)") {
    return tr(key) + ":(" + d1(Val(mult) * factor) + ending;
}

Node reaction(Title t, double R::*dmg, Rgb colour, const char* suffix = "") {
    return reactionRow(std::move(t), {{tr("DMG") + ":", dmg, colour, suffix}});
}

// The reaction row, or while reactions can crit a fixed row of v, 1.2 v and 2 v.
Node critical(const char* key, double R::*mult, double factor, double R::*dmg,
              std::array<Rgb, 3> shades) {
    const Cond canCrit = &Switches::nahidaconstellation2On2;
    const Val v = dmg;
    return group(
        {reaction(label(key, mult, factor), dmg, shades[0]).when(!canCrit),
         fixedRow(label(key, mult, factor), v, v * 1.2, v * 2, shades[0], shades[1], shades[2])
             .when(canCrit)});
}

constexpr std::array<Rgb, 3> kGreen = {mc::green, mc::green700, mc::green900};
constexpr std::array<Rgb, 3> kRed = {mc::red, mc::red700, mc::red900};
}  // namespace

const Node& reactionRows() {
    static const Node rows = group({
        // The Sea-Dyed Foam label keeps its fixed text while its value follows the enemy.
        group({reaction(tr("Sea-Dyed Foam") + ":(30000HP)", &R::oceanhuedclamdmg, mc::grey400),
               spacer()})
            .when(&Switches::oceanhued4On),
        reaction(label("Superconduct", &R::superconductmult, 1), &R::superconductdmg,
                 mc::lightBlue400),
        spacer(),
        reaction(label("Overloaded", &R::overloadedmult, 4), &R::overloadeddmg, mc::red400),
        spacer(),
        critical("Bloom", &R::bloommult, 4, &R::bloomdmg, kGreen),
        spacer(),
        group({critical("Bountiful Cores Bloom", &R::bountifulcorebloommult, 4,
                        &R::bountifulcorebloomdmg, kGreen),
               spacer()})
            .when(characterIs("10000070")),
        critical("Hyperbloom", &R::hyperbloommult, 6, &R::hyperbloomdmg, kGreen),
        spacer(),
        critical("Burgeon", &R::burgeonmult, 6, &R::burgeondmg, kGreen),
        spacer(),
        reaction(label("Electro-Charged", &R::electrochargedmult, 2.4, "% × 2)"),
                 &R::electrochargeddmg, mc::purple400, " × 2"),
        spacer(),
        // Shattered and Swirl show the multiplier alone, not their level factors 3 and 1.2.
        reaction(label("Shattered", &R::shatteredmult, 1), &R::shattereddmg, mc::grey400),
        spacer(),
        reactionRow(label("Swirl", &R::swirlmult, 1),
                    {{tr("DMG on Cryo") + ":", &R::swirlcryodmg, mc::lightBlue400},
                     {tr("DMG on Pyro") + ":", &R::swirlpyrodmg, mc::red400},
                     {tr("DMG on Hydro") + ":", &R::swirlhydrodmg, mc::blue400},
                     {tr("DMG on Electro") + ":", &R::swirlelectrodmg, mc::purple400}},
                    5),
        spacer(),
        critical("Burning", &R::burningmult, 0.5, &R::burningdmg, kRed),
    });
    return rows;
}

}  // namespace skillpanel
