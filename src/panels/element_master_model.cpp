// The reaction panel: elemental mastery as base plus bonus with a row and a bar per source, then
// for each of thirteen reactions the raise of its damage with the mastery share and the sets and
// talents that add to it. Reaction bars are percent bars of a fifth of the figure.
#include <algorithm>

#include "engine/ascension_tables.h"
#include "engine/pass_context.h"
#include "panels/panel_models.h"
#include "panels/row_macros.h"

using rowfn::lin;

namespace {
// Converts an engine integer to double so that mastery and HP products are computed in floating
// point.
double n(Int v) {
    return static_cast<double>(v);
}

// The ascension mastery of the current character at its level; 0 for a level between the
// table's keys (only a build record can set one).
Int ascensionMastery(const PanelContext& c) {
    // Looks up the character's ascension row by numeric id. A character without a row yields 0.
    const auto* row = ascensionEmMapping.find(numericId(c.s.currentcharacter));
    if (!row) return 0;
    // The ten levels that index a row's values in order. A level matches only when it equals one
    // of them exactly.
    constexpr Int kLevels[kAscensionLevelCount] = {1, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    for (std::size_t i = 0; i < kAscensionLevelCount; ++i)
        if (kLevels[i] == c.gs.level()) return row->values[i];
    return 0;
}

// The base of 50 plus 20 and 30 for the two optional toggles, so both on gives 100.
Int dendroResonance(const PanelContext& c) {
    return 50 + (c.s.dendro2p1On ? 20 : 0) + (c.s.dendro2p2On ? 30 : 0);
}

// A quarter of the highest mastery, rounded through statmath::roundSat and capped at 250. For
// example, 800 gives 200, and 1000 or more gives 250.
double compassion(const PanelContext& c) {
    return std::min(250.0, n(statmath::roundSat(n(c.r.highestem) * 0.25)));
}

// Sub-stat mastery row for one artefact slot.
#define ROW_EM_SUB(key, slot, colour)                                                        \
    RowDesc {                                                                                \
        key, nullptr, IF(c.subOn(slot, A::em)), VAL(c.sub(slot, A::em)), Form::plain, colour \
    }
// Main-stat mastery row for one slot. In kMastery only sands, goblet and circlet get this row;
// each shares its key and colour with the slot's sub-stat row.
#define ROW_EM_MAIN(key, slot, colour)                                                         \
    RowDesc {                                                                                  \
        key, nullptr, IF(c.mainIs(slot, A::em)), VAL(c.main(slot, A::em)), Form::plain, colour \
    }

// The baseEM row shows whenever the character has an ascension row, even at a level that yields 0.
// The glided4 row is 150 − 50 per stack, so 1 stack gives 100 and 3 give 0. Khaj-Nisut 1 is HP ×
// (0.09 + 0.03·refd) × stacks / 100, so 30000 HP at refd 1 with 3 stacks gives 108. Weapon 14511
// scales with stacks minus 1, where its all-damage row uses 4 minus stacks.
constexpr RowDesc kMastery[] = {
    {"baseEM", nullptr, IF(ascensionEmMapping.find(numericId(c.s.currentcharacter)) != nullptr),
     VAL(ascensionMastery(c)), Form::whole, mc::red},
    {"weapon", nullptr, IF(c.r.weaponem != 0), VAL(c.r.weaponem), Form::whole, mc::blue},
    ROW_EM_SUB("a1", kFlower, mc::yellow),
    ROW_EM_SUB("a2", kPlume, mc::pink),
    ROW_EM_MAIN("a3", kSands, mc::blueGrey),
    ROW_EM_SUB("a3", kSands, mc::blueGrey),
    ROW_EM_MAIN("a4", kGoblet, mc::purple),
    ROW_EM_SUB("a4", kGoblet, mc::purple),
    ROW_EM_MAIN("a5", kCirclet, mc::teal),
    ROW_EM_SUB("a5", kCirclet, mc::teal),
    {"Troupe's Dawnlight 2 set", nullptr, IF(c.s.troupe2On), VAL(Int{80}), Form::whole, mc::teal,
     BarRule::same, nullptr, mc::green400},
    {"The Widsith", nullptr, IF(c.weapon("14402") && c.s.widsithstack == 3),
     VAL(lin(60, c.ref, 180)), Form::whole, mc::grey},
    {"Manual", nullptr, IF(c.s.manualEMOn), VAL(n(c.s.manualEM)), Form::d1, mc::red300},
    {"Elegy for the End", nullptr, IF(c.s.elegyfortheendbuffOn),
     VAL(lin(25, c.s.elegyfortheendref, 75)), Form::whole, mc::blue600},
    ROW_FIXED("Keen Sight", IF(c.current("10000069") && c.s.tighnarikeensightOn), 50, mc::green300),
    ROW_FIXED("Tighnari(Constellation4-1)", IF(c.current("10000069") && c.s.tighnaric4On1), 60,
              mc::lightGreen700),
    ROW_FIXED("Tighnari(Constellation4-2)", IF(c.current("10000069") && c.s.tighnaric4On2), 60,
              mc::lightGreen900),
    ROW_FIXED("Court of Dancing Petals", IF(c.current("10000070") && c.s.niloucourtdancingpetalsOn),
              100, mc::blueAccent),
    {"2 Dendro", nullptr, IF(c.s.dendro2On), VAL(dendroResonance(c)), Form::whole, mc::lightGreen},
    ROW_FIXED("glided2", IF(c.s.glideddream2On), 80, mc::brown400),
    ROW_FIXED("Flower2", IF(c.s.flower2On), 80, mc::deepPurple400),
    {"glided4", nullptr, IF(c.s.glideddream4On),
     VAL(statmath::sub(150, statmath::mul(50, c.s.glideddreamstack))), Form::whole, mc::blueGrey},
    {"Key of Khaj-Nisut", LIT("1"), IF(c.weapon("11511")),
     VAL(c.r.totalhp*(0.09 + 0.03 * c.refd) * n(c.s.khajstack) / 100), Form::fixed0, mc::yellow400},
    {"Key of Khaj-Nisut", LIT("2"), IF(c.s.khajOn), VAL(c.r.totalhp*(0.15 + 0.05 * c.refd) / 100),
     Form::fixed0, mc::brown200},
    ROW_FIXED("Wolf’s Swiftness", IF(c.current("10000071") && c.s.cynosacredriteOn), 100,
              mc::purple300),
    {nullptr, nullptr, IF(c.weapon("14511")),
     VAL(statmath::mul(lin(8, c.ref, 24), statmath::sub(c.s.atfdstack, 1))), Form::whole,
     mc::green300, BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    {"Compassion Illuminated", nullptr,
     IF(c.current("10000073") && c.s.nahidaillusoryheartOn && c.s.nahidacompassionilluminatedOn),
     VAL(compassion(c)), Form::fixed0, mc::green600},
    {"Nahida(Constellation4)", nullptr, IF(c.current("10000073") && c.s.nahidac4On),
     VAL(lin(20, c.s.nahidaseedsskandhacount, 80)), Form::fixed0, mc::green900},
    {"Alhaitham(Constellation2)", nullptr, IF(c.current("10000078") && c.s.alhaithamc2On),
     VAL(statmath::mul(50, c.s.alhaithamc2stack)), Form::fixed0, mc::green600},
    ROW_FIXED("Baizhu(C4)", IF(c.current("10000082") && c.s.baizhuc4On), 80, mc::green500),
    {nullptr, nullptr, IF(c.weapon("14424")), VAL(lin(10, c.ref, 30)), Form::whole, mc::green500,
     BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
};

// The mastery share of a reaction family, in percent; its bar is a fifth of it.
#define ROW_EM_SHARE(bonus)                                                                \
    RowDesc {                                                                              \
        "EM", nullptr, IF(c.r.totalem != 0), VAL(c.r.bonus * 100), Form::d1, mc::amber400, \
            BarRule::same, VAL(c.r.bonus * 100 / 5)                                        \
    }
// Fixed Crimson Witch raise for one reaction. Its bar is a fifth of the figure, so 15 draws a bar
// of 3.0.
#define ROW_WITCH(number)                                                                          \
    RowDesc {                                                                                      \
        "Crimson Witch of Flames 4 Set", nullptr, IF(c.s.witch4On), VAL(Int{number}), Form::whole, \
            mc::red600, BarRule::same, VAL(number / 5.0)                                           \
    }
// Fixed Thundering Fury raise; 40 draws a bar of 8.0.
#define ROW_THUNDER(number)                                                                      \
    RowDesc {                                                                                    \
        "Thundering Fury 4 Set", nullptr, IF(c.s.thunderbird4On), VAL(Int{number}), Form::whole, \
            mc::purple400, BarRule::same, VAL(number / 5.0)                                      \
    }
// Flower4 raise from lin on the stack count. The bar repeats the same computation and divides it
// by 5.
#define ROW_FLOWER                                                                             \
    RowDesc {                                                                                  \
        "Flower4", nullptr, IF(c.s.flower4On), VAL(lin(10, c.s.flowerstack, 40)), Form::whole, \
            mc::deepPurple400, BarRule::same, VAL(n(lin(10, c.s.flowerstack, 40)) / 5)         \
    }

// Baizhu's passive: on Baizhu from the build's HP, for a party member from the HP typed in.
double baizhu(double hp, double cap, double k) {
    // At 50000 HP or more the cap applies; below that it is HP × k / 1000. For example, 30000 HP
    // with k 0.8 gives 24. The formula at 50000 equals the cap for both (40, 0.8) and (100, 2).
    return hp >= 50000 ? cap : hp * k / 1000;
}
// Two rows with exclusive conditions. The first uses the build's HP when the current character is
// 10000082; the second uses baizhuhp for anyone else.
#define ROWS_BAIZHU(cap, k)                                                              \
    RowDesc{"All Things Are of the Earth",                                               \
            nullptr,                                                                     \
            IF(c.current("10000082") && c.s.allthingsareoftheearthOn),                   \
            VAL(baizhu(c.r.totalhp, cap, k)),                                            \
            Form::d2,                                                                    \
            mc::green500,                                                                \
            BarRule::same,                                                               \
            VAL(baizhu(c.r.totalhp, cap, k) / 5)},                                       \
        RowDesc {                                                                        \
        "All Things Are of the Earth", nullptr,                                          \
            IF(!c.current("10000082") && c.s.allthingsareoftheearthOn),                  \
            VAL(baizhu(n(c.s.baizhuhp), cap, k)), Form::d2, mc::green500, BarRule::same, \
            VAL(baizhu(n(c.s.baizhuhp), cap, k) / 5)                                     \
    }

// Vaporize and melt read ampembonus. Aggravate and spread read additiveembonus, and the other nine
// reactions read transformativeembonus.
constexpr RowDesc kVaporize[] = {ROW_EM_SHARE(ampembonus), ROW_WITCH(15)};
constexpr RowDesc kMelt[] = {ROW_EM_SHARE(ampembonus), ROW_WITCH(15)};
// Aggravate adds the Thundering Fury 20 and both Baizhu rows with cap 40 and factor 0.8.
constexpr RowDesc kAggravate[] = {ROW_EM_SHARE(additiveembonus), ROW_THUNDER(20),
                                  ROWS_BAIZHU(40, 0.8)};
constexpr RowDesc kSpread[] = {ROW_EM_SHARE(additiveembonus), ROWS_BAIZHU(40, 0.8)};
constexpr RowDesc kSuperconduct[] = {ROW_EM_SHARE(transformativeembonus), ROW_THUNDER(40)};
constexpr RowDesc kOverloaded[] = {ROW_EM_SHARE(transformativeembonus), ROW_THUNDER(40),
                                   ROW_WITCH(40)};
// Bloom, Hyperbloom, Burgeon and Burning use the Baizhu rows with cap 100 and factor 2.
constexpr RowDesc kBloom[] = {ROW_EM_SHARE(transformativeembonus), ROW_FLOWER, ROWS_BAIZHU(100, 2)};
constexpr RowDesc kHyperbloom[] = {ROW_EM_SHARE(transformativeembonus), ROW_THUNDER(40), ROW_FLOWER,
                                   ROWS_BAIZHU(100, 2)};
constexpr RowDesc kBurgeon[] = {ROW_EM_SHARE(transformativeembonus), ROW_WITCH(40), ROW_FLOWER,
                                ROWS_BAIZHU(100, 2)};
constexpr RowDesc kElectroCharged[] = {ROW_EM_SHARE(transformativeembonus), ROW_THUNDER(40)};
constexpr RowDesc kShattered[] = {ROW_EM_SHARE(transformativeembonus)};
constexpr RowDesc kSwirl[] = {ROW_EM_SHARE(transformativeembonus)};
constexpr RowDesc kBurning[] = {ROW_EM_SHARE(transformativeembonus), ROW_WITCH(40),
                                ROWS_BAIZHU(100, 2)};

// Bonus and total add up: Nahida's "Compassion Illuminated" is kept apart from the other mastery
// bonuses by the engine, yet it is part of the total and has its own row.
std::string masteryHeader(const PanelContext& c) {
    // The bonus shown is the engine's general mastery bonus plus Nahida's separate bonus, added
    // through statmath::add so that the header sum matches the total.
    const Int bonus = statmath::add(c.r.embonus, c.r.nahidaembonus);
    // Formats as "Elemental Mastery:base + bonus = total". The base is whole and the bonus and
    // total have one decimal.
    return c.tr("Elemental Mastery") + ":" + formatNum(Num(c.r.baseem), Form::whole) + " + " +
           formatNum(Num(n(bonus)), Form::d1) + " = " + formatNum(Num(n(c.r.totalem)), Form::d1);
}

// The header shows the multiplier minus 100 as a percent; for example, a multiplier of 150 reads
// "50.0%". The section is skipped unless the multiplier exceeds 100.
#define REACTION(key, mult, rows)                                                               \
    SectionDesc {                                                                               \
        nullptr, TXT(c.tr(key) + ":" + formatNum(Num(c.r.mult - 100), Form::d1) + "%"),         \
            IF(c.r.mult > 100), nullptr, rows, BarScale::percent, 0, 0, nullptr, nullptr, 0, 0, \
            true                                                                                \
    }

// The first entry is a header-only section with no rows and flat bars. The second lists the
// mastery sources with flat bars, followed by the thirteen reaction sections in display order.
const SectionDesc kSections[] = {
    {nullptr, masteryHeader, nullptr, nullptr, {}, BarScale::flat},
    {nullptr, nullptr, nullptr, nullptr, kMastery, BarScale::flat, 0, 0, nullptr, nullptr, 0, 0,
     true},
    REACTION("Vaporize Damage Plus", vaporizemult, kVaporize),
    REACTION("Melt Damage Plus", meltmult, kMelt),
    REACTION("Aggravate Damage Plus", aggravatemult, kAggravate),
    REACTION("Spread Damage Plus", spreadmult, kSpread),
    REACTION("Superconduct Damage Plus", superconductmult, kSuperconduct),
    REACTION("Overloaded Damage Plus", overloadedmult, kOverloaded),
    REACTION("Bloom Damage Plus", bloommult, kBloom),
    REACTION("Hyperbloom Damage Plus", hyperbloommult, kHyperbloom),
    REACTION("Burgeon Damage Plus", burgeonmult, kBurgeon),
    REACTION("Electro-Charge Damage Plus", electrochargedmult, kElectroCharged),
    REACTION("Shattered Damage Plus", shatteredmult, kShattered),
    REACTION("Swirl Damage Plus", swirlmult, kSwirl),
    REACTION("Burning Damage Plus", burningmult, kBurning),
};
}  // namespace

// Evaluates every section against the context under the panel's title key and appends the results
// to out.
void elementMasterView(const PanelContext& c, PanelView& out) {
    evalPanel("Reaction Panel", kSections, c, out);
}
