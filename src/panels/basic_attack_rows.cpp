// The attack rows of the basic panel: every source of ATK above the base, each recomputed from
// its own switches and constants (the header shows the engine's totals; nothing here is summed).
// B is the engine's base ATK; the artifact percentage rows use B0, the catalogue's at refresh.
#include <algorithm>

#include "engine/talent_tables.h"
#include "calculator/party_weapons.h"
#include "panels/basic_rows.h"
#include "panels/row_macros.h"
#include "variables/party_tables.h"

using rowfn::lin;
using rowfn::pct;
using rowfn::pctTail;

namespace {
// Base ATK read from the engine result on every call. Every non-artifact percentage row below
// multiplies this value.
Int B(const PanelContext& c) {
    return c.r.baseatk;
}
// The same base as a double, for rows whose percentage is fractional.
double Bd(const PanelContext& c) {
    return static_cast<double>(c.r.baseatk);
}
// "%(" + (a·r + b) as a one-decimal text + ")".
std::string refTail(const PanelContext& c, Int a, Int b) {
    // Builds the label tail from the current refinement, so the shown percentage comes from the
    // same lin arguments as the row's value.
    return pctTail(Num(lin(a, c.ref, b)), Form::d1);
}

// The two party weapons do not stack: the larger refinement among those switched on counts.
Int teamRefinement(const PanelContext& c) { return partyWeaponAtkRefinement(c.s); }
// The two single party weapon rows, the combined row and the shared bar all use this value: the
// base times 15% plus 5% per counted refinement. With a base of 800 and refinement 1 that is 800 ×
// 0.20 = 160.
double teamShare(const PanelContext& c) {
    return Bd(c) * (0.05 * static_cast<double>(teamRefinement(c)) + 0.15);
}

double timelessDream(const PanelContext& c) {
    // This cap is a percentage of the base, the same unit as x.
    const Int cap = lin(10, c.ref, 70);
    // Only the total energy recharge above 100 counts, scaled by lin(7, ref, 21) per hundred. A
    // total of 180 gives 0.8 × lin(7, ref, 21).
    const double x = (c.r.totaler - 100) * static_cast<double>(lin(7, c.ref, 21)) / 100;
    return x >= static_cast<double>(cap) ? static_cast<double>(cap) : x;
}

Num paramita(const PanelContext& c) {
    // Stays 0 when the lookup throws, so the row then shows no ATK.
    double t = 0;
    try {
        // The level is clamped to -1..16 while it is still an Int and only then narrowed to int,
        // so a large stored value cannot wrap in the cast.
        t = hutaoParamitaAtkIncrease(static_cast<int>(std::clamp<Int>(c.gs.eskillLv(), -1, 16)));
    } catch (const std::exception&) {
        // a skill level outside the table (only a build record can carry one): no share
    }
    // The share is t percent of total HP, capped at four times the base. With 30000 HP, t = 6 and
    // a base of 900, y is 1800, which is under the cap of 3600.
    const double y = c.r.totalhp * t / 100;
    const Int cap = statmath::mul(4, B(c));
    // At or above the cap the row gets the integer cap; below it, the fractional share.
    return y > static_cast<double>(cap) ? Num(cap) : Num(y);
}

double memoryPercent(const PanelContext& c, Int stack, bool shield) {
    // Percentage for the two stacking Golden Majesty rows: lin(1, ref, 3) per stack, doubled while
    // the shield switch is on. Zero stacks give zero.
    return static_cast<double>(statmath::mul(lin(1, c.ref, 3), stack, shield ? 2 : 1));
}

double polarStar(const PanelContext& c) {
    const Int n = c.s.polarstarstack;
    // Four stacks take their own value from lin(12, ref, 36) instead of four times the per-stack
    // rate.
    if (n == 4) return static_cast<double>(lin(12, c.ref, 36));
    // Below four stacks, each stack adds 7.5 + 2.5 × refinement percent, so 2 stacks at refinement
    // 1 give 20.
    return (7.5 + 2.5 * c.refd) * static_cast<double>(n);
}

double ittoShare(const PanelContext& c) {
    // A share of total DEF at the engine's ratio. It is already flat ATK, so the base plays no
    // part.
    return c.r.totaldef * c.r.ittodef2atkratio / 100;
}

double noelleShare(const PanelContext& c) {
    // The sweeping-time DEF switch adds 50 points to the engine's ratio before the ratio is
    // applied to total DEF. A ratio of 80 with the switch on and 2000 DEF gives 130% of 2000,
    // which is 2600.
    return (c.r.noellesweepingtimeatkbonusratio + (c.s.noellesweepingtimedefOn ? 50 : 0)) *
           c.r.totaldef / 100;
}

Int nymphPercent(const PanelContext& c) {
    // Stack counts 1, 2 and 3 give 7, 16 and 25 percent. Zero or any other count gives 0, which
    // zeroes both the label tail and the value.
    switch (c.s.nymphstack) {
        case 1:
            return 7;
        case 2:
            return 16;
        case 3:
            return 25;
        default:
            return 0;
    }
}

// The ATK that the equipped weapon's stacks give; nothing below one stack, as the total counts it.
double firstGreatMagic(const PanelContext& c) {
    // The stack count picks one of three refinement lines, and any count of three or more uses the
    // third.
    const Int n = c.s.thefirstgreatmagicstack;
    // With no stacks the row is 0 rather than the one-stack value.
    if (n <= 0) return 0;
    const Int p = n == 1 ? lin(4, c.ref, 12) : n == 2 ? lin(8, c.ref, 24) : lin(12, c.ref, 36);
    return pct(B(c), p);
}

std::string manualAtkLabelTail(const PanelContext& c) {
    // The shared head of both manual ATK rows: a colon and the translated ATK word. The percentage
    // row appends its tail to it.
    return rowfn::cat(":", c.tr("ATK"));
}

// One entry per row, in display order, and the numbers in the comments count entries from 1, so
// inserting a row shifts them. Each entry gives the label key, an optional tail, an optional
// condition and the value, then its format, bar colour and optional bar rule and further fields.
// Entries that share a label key, such as the two Noblesse4 or Gladiator rows, are separate rows
// with their own switches. The conditions of entries 56 to 58 exclude one another, none of the
// three draws a bar, and the unlabeled barOnly entry after them draws the single bar whenever
// either party weapon is on.
constexpr RowDesc kRows[] = {
    // 1, 2: the base; their bars are always drawn.
    {"level", nullptr, nullptr, VAL(c.charAtk0), Form::whole, mc::red, BarRule::always,
     VAL(c.r.charbaseatk)},
    {"weapon", nullptr, nullptr, VAL(c.weaponAtk0), Form::whole, mc::blue, BarRule::always,
     VAL(c.r.weaponbaseatk)},
    {"level", TXT(pctTail(Num(c.r.charatkpercent), Form::plain)), IF(c.r.charatkpercent != 0),
     VAL(Bd(c) * c.r.charatkpercent / 100), Form::d1, mc::red},
    {"Basic ATK", nullptr, IF(c.s.manualbasicatkOn), VAL(c.s.manualbasicatk), Form::whole,
     mc::pink900},
    // 5: the weapon's ATK %; its bar stands also while the row is hidden.
    {"weapon", TXT(pctTail(Num(c.r.weaponatkpercent), Form::d1)), IF(c.r.weaponatkpercent != 0),
     VAL(c.r.weaponatkflat), Form::d1, mc::green, BarRule::always},
    // 6 to 18: the five pieces.
    ROW_SUB_FLAT("a1", kFlower, A::atk, mc::yellow),
    ROW_SUB_SHARE("a1", kFlower, A::atkPercent, B0, mc::yellow700),
    {"a2", nullptr, nullptr, VAL(c.main(kPlume, A::atk)), Form::plain, mc::pink},
    ROW_SUB_SHARE("a2", kPlume, A::atkPercent, B0, mc::pink700),
    ROW_MAIN_SHARE("a3", kSands, A::atkPercent, B0, mc::blueGrey),
    ROW_SUB_SHARE("a3", kSands, A::atkPercent, B0, mc::blueGrey),
    ROW_SUB_FLAT("a3", kSands, A::atk, mc::blueGrey700),
    ROW_MAIN_SHARE("a4", kGoblet, A::atkPercent, B0, mc::purple),
    ROW_SUB_SHARE("a4", kGoblet, A::atkPercent, B0, mc::purple),
    ROW_SUB_FLAT("a4", kGoblet, A::atk, mc::purple700),
    ROW_MAIN_SHARE("a5", kCirclet, A::atkPercent, B0, mc::teal),
    ROW_SUB_SHARE("a5", kCirclet, A::atkPercent, B0, mc::teal),
    ROW_SUB_FLAT("a5", kCirclet, A::atk, mc::teal700),
    // 19 to 27: resonance and sets.
    {"2 Pyro", LIT("%(25)"), IF(c.s.pyro2On), VAL(pct(B(c), 25)), Form::d1, mc::red},
    {"Tenacity4", LIT("%(20)"), IF(c.s.tena4pOn), VAL(pct(B(c), 20)), Form::d1, mc::yellow400},
    {"Noblesse4", LIT("%(20)"), IF(c.s.nob4pOn), VAL(pct(B(c), 20)), Form::d1, mc::blue400},
    {"Gladiator2", LIT("%(18)"), IF(c.s.gladiator2On), VAL(pct(B(c), 18)), Form::d1, mc::red},
    {"Echoes2", LIT("%(18)"), IF(c.s.echo2On), VAL(pct(B(c), 18)), Form::d1, mc::lightGreen400},
    {"Vermillion2", LIT("%(18)"), IF(c.s.vermillion2On), VAL(pct(B(c), 18)), Form::d1,
     mc::purple400},
    {"Vermillion4", TXT(pctTail(Num(lin(10, c.s.vermillionstack, 8)), Form::whole)),
     IF(c.s.vermillion4On), VAL(pct(B(c), lin(10, c.s.vermillionstack, 8))), Form::d1,
     mc::deepPurple400},
    {"Reminiscence2", LIT("%(18)"), IF(c.s.reminiscenceofshime2On), VAL(pct(B(c), 18)), Form::d1,
     mc::red},
    {"Noblesse4", LIT("%(20)"), IF(c.s.royal4On), VAL(pct(B(c), 20)), Form::d1, mc::blue},
    // 28 to 32: weapon passives and a party buff.
    {"Unreturning", TXT(refTail(c, 9, 27)), IF(c.s.prototypecrescentOn),
     VAL(pct(B(c), lin(9, c.ref, 27))), Form::d1, mc::tealAccent},
    {"Gladiator", TXT(refTail(c, 4, 12)), IF(c.s.deathmatch1On), VAL(pct(B(c), lin(4, c.ref, 12))),
     Form::d1, mc::tealAccent},
    {"Gladiator", TXT(refTail(c, 6, 18)), IF(c.s.deathmatch2On), VAL(pct(B(c), lin(6, c.ref, 18))),
     Form::d1, mc::tealAccent},
    {"Eagle Spear of Justice", TXT(pctTail(Num(2.5 + 0.7 * c.refd), Form::d1)),
     IF(c.s.primordialjadewingedspearOn),
     VAL(Bd(c) * (2.5 + 0.7 * c.refd) / 100 *
         static_cast<double>(c.s.primordialjadewingedspearstack)),
     Form::d1, mc::tealAccent},
    {"Dragon Slayers", LIT("%(48)"), IF(c.s.dragonslayerOn), VAL(pct(B(c), 48)), Form::d1,
     mc::grey},
    // 33, 34: party members' buffs by their talent level.
    {"Bennet(burst)", nullptr, IF(c.s.bennetqOn),
     VAL(static_cast<double>(c.s.bennetbasicatk) *
         (bennetqlvtoratio.orZero(c.s.bennetqlv) + (c.s.bennetc1On ? 20 : 0)) / 100),
     Form::d1, mc::red},
    {"Kujo(skill)", nullptr, IF(c.s.kujoeOn),
     VAL(static_cast<double>(c.s.kujobasicatk) * kujoelvtoratio.orZero(c.s.kujoelv) / 100),
     Form::d1, mc::purple},
    // 35, 36: the manual adjustments.
    {"Manual", TXT(manualAtkLabelTail(c)), IF(c.s.manualatkOn),
     VAL(static_cast<double>(c.s.manualatk)), Form::d1, mc::red300},
    {"Manual", TXT(manualAtkLabelTail(c) + pctTail(Num(c.s.manualatkpercent), Form::whole)),
     IF(c.s.manualatkpercentOn), VAL(pct(B(c), c.s.manualatkpercent)), Form::d1, mc::red300},
    {"Rule by Thunder1", TXT(refTail(c, 5, 15)), IF(c.s.thunderingpulse1On),
     VAL(pct(B(c), lin(5, c.ref, 15))), Form::d1, mc::purple},
    {"Press the Advantage",
     TXT(pctTail(Num(statmath::mul(lin(3, c.ref, 9), c.s.blackclifflongswordstack)), Form::d1)),
     IF(c.s.blackclifflongswordOn&& c.s.blackclifflongswordstack > 0),
     VAL(pct(B(c), lin(3, c.ref, 9), c.s.blackclifflongswordstack)), Form::d1, mc::black,
     BarRule::none},
    // 39 to 43: shares of other totals.
    {"Protector's Virtue", nullptr, IF(c.s.jadecutterOn),
     VAL(c.r.totalhp*(0.9 + 0.3 * c.refd) / 100), Form::d1, mc::green},
    {"Timeless Dream%(", TXT(formatNum(Num(timelessDream(c)), Form::d1) + ")"),
     IF(c.s.engulfinglightning1On), VAL(Bd(c) / 100 * timelessDream(c)), Form::d1, mc::purple300},
    {"Reckless Cinnabar1", nullptr, IF(c.weapon("13501")),
     VAL(c.r.totalhp*(0.6 + 0.2 * c.refd) / 100), Form::d1, mc::red},
    {"Reckless Cinnabar2", nullptr, IF(c.weapon("13501") && c.s.hpbelow50On),
     VAL(c.r.totalhp*(0.8 + 0.2 * c.refd) / 100), Form::d1, mc::amber},
    {"Paramita Papilio", nullptr, IF(c.current("10000046") && c.s.hutaoparamitapapilioOn), paramita,
     Form::d1, mc::red},
    // 44 to 52: weapon passives and sets.
    {"Rebel's Banner-Hymn1", TXT(refTail(c, 4, 12)), IF(c.weapon("12503")),
     VAL(pct(B(c), lin(4, c.ref, 12))), Form::d1, mc::lightBlueAccent},
    {"Rebel's Banner-Hymn2", TXT(refTail(c, 5, 15)), IF(c.s.brokenpinesOn),
     VAL(pct(B(c), lin(5, c.ref, 15))), Form::d1, mc::tealAccent},
    {"pale4", nullptr, IF(c.s.pale4On&& c.s.palestack > 0), VAL(pct(B(c), c.s.palestack, 9)),
     Form::d1, mc::blueGrey300},
    {"Wolfish Tracker1", TXT(refTail(c, 5, 15)), IF(c.weapon("12502")),
     VAL(pct(B(c), lin(5, c.ref, 15))), Form::d1, mc::red300},
    {"Wolfish Tracker2", TXT(refTail(c, 10, 30)), IF(c.weapon("12502") && c.s.wolfOn),
     VAL(pct(B(c), lin(10, c.ref, 30))), Form::d1, mc::red400},
    {"Whiteblind",
     TXT(pctTail(Num((4.5 + 1.5 * c.refd) * static_cast<double>(c.s.whiteblindstack)), Form::d1)),
     IF(c.weapon("12407")),
     VAL(Bd(c) * (4.5 + 1.5 * c.refd) * static_cast<double>(c.s.whiteblindstack) / 100), Form::d1,
     mc::blue300},
    {"Golden Majesty",
     TXT(pctTail(Num(memoryPercent(c, c.s.memoryofduststack, c.s.memoryofdustshieldOn)), Form::d1)),
     IF(c.weapon("12504") || (c.weapon("14504") && c.s.memoryofduststack != 0)),
     VAL(Bd(c) * memoryPercent(c, c.s.memoryofduststack, c.s.memoryofdustshieldOn) / 100), Form::d1,
     mc::yellow},
    {"Golden Majesty",
     TXT(pctTail(Num(memoryPercent(c, c.s.vortexstack, c.s.vortexshieldOn)), Form::d1)),
     IF(c.weapon("13504") && c.s.vortexstack != 0),
     VAL(Bd(c) * memoryPercent(c, c.s.vortexstack, c.s.vortexshieldOn) / 100), Form::d1,
     mc::yellow},
    {"Polar Star", TXT(pctTail(Num(polarStar(c)), Form::d1)),
     IF(c.weapon("15507") && c.s.polarstarstack != 0), VAL(Bd(c) * polarStar(c) / 100), Form::d1,
     mc::blue300},
    // 53 to 55: the current character's talents and a weapon song.
    {"Royal Descent:Behold, Itto the Evil",
     TXT(rowfn::cat("(", formatNum(Num(ittoShare(c)), Form::d1), ")")),
     IF(c.current("10000057") && c.s.ittoroyaldescentOn), VAL(ittoShare(c)), Form::d1, mc::yellow},
    {"The Widsith", nullptr, IF(c.weapon("14402") && c.s.widsithstack == 1),
     VAL(pct(B(c), lin(15, c.ref, 45))), Form::d1, mc::grey},
    {"Beware,It's Super Hot", LIT("%(10)"),
     IF(c.current("10000023") && c.s.xianglingbewaresuperhotOn), VAL(Bd(c) * 0.1), Form::d1,
     mc::red},
    // 56 to 58: the two party weapons share one bar, drawn after them.
    {"Elegy for the End", TXT(pctTail(Num(lin(5, teamRefinement(c), 15)), Form::whole)),
     IF(c.s.elegyfortheendbuffOn && !c.s.freedomswornbuffOn), VAL(teamShare(c)), Form::d1,
     mc::blue600, BarRule::none},
    {"Freedom-Sworn", TXT(pctTail(Num(lin(5, teamRefinement(c), 15)), Form::whole)),
     IF(c.s.freedomswornbuffOn && !c.s.elegyfortheendbuffOn), VAL(teamShare(c)), Form::d1,
     mc::blue600, BarRule::none},
    {"Millennial Movement", TXT(pctTail(Num(lin(5, teamRefinement(c), 15)), Form::whole)),
     IF(c.s.elegyfortheendbuffOn&& c.s.freedomswornbuffOn), VAL(teamShare(c)), Form::d1,
     mc::blue600, BarRule::none},
    {nullptr, nullptr, nullptr, VAL(teamShare(c)), Form::d1, mc::blue600, BarRule::barOnly, nullptr,
     0, IF(c.s.elegyfortheendbuffOn || c.s.freedomswornbuffOn)},
    // 59 to 75.
    {"glided4", TXT(pctTail(Num(statmath::mul(14, c.s.glideddreamstack)), Form::whole)),
     IF(c.s.glideddream4On), VAL(pct(B(c), c.s.glideddreamstack, 14)), Form::d1, mc::blueGrey},
    {"Staff of the Scarlet Sands", nullptr, IF(c.weapon("13511")),
     VAL(statmath::percentOf(
         statmath::add(statmath::mul(lin(13, c.ref, 39), c.r.totalem),
                       statmath::mul(lin(7, c.ref, 21), c.r.totalem, c.s.scarletsandstack)))),
     Form::d1, mc::yellow400},
    {"Wandering Evenstar", nullptr, IF(c.weapon("14416")), VAL(pct(lin(6, c.ref, 18), c.r.totalem)),
     Form::d1, mc::teal},
    {"Keqing(Constellation4)", LIT("%(25)"), IF(c.current("10000042") && c.s.keqingc4On),
     VAL(Bd(c) * 0.25), Form::d1, mc::purple300},
    {"Jade-Claimed Flower(Pyro)", LIT("%(30)"),
     IF(c.current("10000075") && c.s.wandererjadeflowerpyroOn), VAL(Bd(c) * 0.3), Form::d1,
     mc::red300},
    {"Beacon of the Reed Sea", TXT(rowfn::cat("1", refTail(c, 5, 15))),
     IF(c.weapon("12511") && c.s.reedsea1On), VAL(pct(B(c), lin(5, c.ref, 15))), Form::d1,
     mc::brown300},
    {"Beacon of the Reed Sea", TXT(rowfn::cat("2", refTail(c, 5, 15))),
     IF(c.weapon("12511") && c.s.reedsea2On), VAL(pct(B(c), lin(5, c.ref, 15))), Form::d1,
     mc::brown400},
    {"Nymph4", TXT(pctTail(Num(nymphPercent(c)), Form::whole)), IF(c.s.nymph4On),
     VAL(pct(B(c), nymphPercent(c))), Form::d1, mc::green600},
    {"Sweeping Time", TXT(pctTail(Num(noelleShare(c)), Form::d1)),
     IF(c.current("10000034") && c.s.noellesweepingtimeOn), VAL(noelleShare(c)), Form::d1,
     mc::yellow400},
    {"The First Great Magic", nullptr, IF(c.weapon("15512")), VAL(firstGreatMagic(c)), Form::d1,
     mc::red700},
    {"There Shall Be a Reckoning for Sin",
     TXT(pctTail(Num(statmath::mul(6, c.s.wriothesleyreckoningsinstack)), Form::d1)),
     IF(c.current("10000086") && c.s.wriothesleytherereckoningsinOn),
     VAL(pct(B(c), c.s.wriothesleyreckoningsinstack, 6)), Form::d1, mc::blue300},
    // 70: the weapon's ATK is unconditional; its stacks raise attack damage, not ATK.
    {nullptr, nullptr, IF(c.weapon("14513")), VAL(pct(B(c), lin(4, c.ref, 12))), Form::plain,
     mc::blue300, BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    {"Mutual Assistance Network",
     TXT(pctTail(Num(statmath::mul(20, c.s.naviapyroelectrocryohydrocount)), Form::d1)),
     IF(c.current("10000091")),
     VAL(Bd(c) * 0.2 * static_cast<double>(c.s.naviapyroelectrocryohydrocount)), Form::d1,
     mc::yellow},
    {nullptr, nullptr, IF(c.weapon("12512")), VAL(pct(B(c), lin(5, c.ref, 15))), Form::plain,
     mc::yellow700, BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    {"Nighttime2", LIT("%(18)"), IF(c.s.nighttime2On), VAL(pct(B(c), 18)), Form::d1, mc::orange500},
    {"Fragment2", LIT("%(18)"), IF(c.s.fragment2On), VAL(pct(B(c), 18)), Form::d1, mc::blue500},
    {"Reverie2", LIT("%(18)"), IF(c.s.reverie2On), VAL(pct(B(c), 18)), Form::d1, mc::green500},
};
}  // namespace

// Hands out a view of the static table, which lives for the whole program, so the span stays valid
// inside the section list that evalPanel walks.
std::span<const RowDesc> basic_rows::attack() {
    return kRows;
}
