// The damage-bonus panel: fourteen totals from the engine, each with its sources as rows and
// percent bars. The rows repeat the engine's terms with the same conditions and constants.
#include <algorithm>

#include "characters/character_info_mapping.h"
#include "panels/panel_models.h"
#include "panels/row_macros.h"
#include "variables/party_tables.h"

using rowfn::lin;

namespace {
double n(Int v) {
    return static_cast<double>(v);
}

// The weapon's name as the label: the catalogue name in the interface language.
#define WEAPON_ROW(id, value, form, colour)                                                 \
    RowDesc {                                                                               \
        nullptr, nullptr, IF(c.weapon(id)), value, form, colour, BarRule::same, nullptr, 0, \
            nullptr, LabelHead::weaponName                                                  \
    }

// Picks the Rule by Thunder term by stack count. Only counts 1 and 2 get their own lines; 0, 3 and
// any larger or negative count all fall to the default, top tier.
Int thunderingPulse(const PanelContext& c) {
    switch (c.s.thunderingpulsestack) {
        case 1:
            return lin(3, c.ref, 9);
        case 2:
            return lin(6, c.ref, 18);
        default:
            return lin(10, c.ref, 30);
    }
}
// Emblem term of the Mistsplitter row by stack count. As in thunderingPulse, every count other
// than 1 and 2, including 0, takes the third tier.
Int mistEmblem(const PanelContext& c) {
    switch (c.s.mistsplitterreforgedstack) {
        case 1:
            return lin(2, c.ref, 6);
        case 2:
            return lin(4, c.ref, 12);
        default:
            return lin(7, c.ref, 21);
    }
}
// True for any weapon kind except the two strings "bow" and "catalyst", so an unknown or empty
// kind also passes and the Gladiator row can show.
bool gladiatorFits(const PanelContext& c) {
    const std::string kind = c.env.characterWeaponKind(c.s.currentcharacter);
    return kind != "bow" && kind != "catalyst";
}
// Takes 0.06 per point of total mastery, capped at 60. For example, 500 mastery gives 30 and 1000
// or more gives the cap of 60.
double scholarlyBlade(const PanelContext& c) {
    return std::min(0.06 * n(c.r.totalem), 60.0);
}
// Doubles the term through statmath::mul when the toggle is on and otherwise returns it unchanged.
// The row's visibility does not depend on this toggle.
Int twiceIf(bool twice, Int v) {
    return twice ? statmath::mul(2, v) : v;
}
// Uses freedomswornref, the refinement entered for the party buff, rather than c.ref of the
// equipped weapon. The all-damage row for weapon 11503 uses c.refd instead.
Int freedomSworn(const PanelContext& c) {
    return lin(4, c.s.freedomswornref, 12);
}

// Rows of the normal-attack section, shown in array order. Each row shows only when its IF
// condition holds. ROW_FIXED rows carry a constant percent, and the others compute theirs from the
// context.
constexpr RowDesc kNormal[] = {
    {"Strong Willed1", nullptr, IF(c.s.amos1On), VAL(lin(3, c.ref, 9)), Form::whole, mc::purple300},
    {"Strong Willed2", nullptr, IF(c.s.amos2On),
     VAL(statmath::mul(lin(2, c.ref, 6), c.s.amosstack)), Form::whole, mc::blue300},
    {"Rule by Thunder2", nullptr, IF(c.s.thunderingpulse2On), VAL(thunderingPulse(c)), Form::whole,
     mc::amber},
    {"Rapid Firing", nullptr, IF(c.s.rustOn), VAL(lin(10, c.ref, 30)), Form::whole, mc::teal300},
    ROW_FIXED("Reminiscence4", IF(c.s.reminiscenceofshime4On), 50, mc::red),
    ROW_FIXED("Desert4", IF(c.s.desert4On), 40, mc::lightBlue300),
    ROW_FIXED("amatsumi", IF(c.current("10000002") && c.s.ayakaamatsumiOn), 30, mc::blue),
    ROW_FIXED("Gladiator", IF(c.s.gladiator4On&& gladiatorFits(c)), 35, mc::red),
    {"Justice", nullptr, IF(c.s.theblackswordOn), VAL(lin(5, c.ref, 15)), Form::whole, mc::black},
    ROW_FIXED("Shenhe(skill:hold)", IF(c.s.shenheeholdOn), 15, mc::blue),
    ROW_FIXED("Yun Jin(Constellation2)", IF(c.s.yunjinc2On), 15, mc::orange),
    {"Bane of All Evil", nullptr, IF(c.current("10000026") && c.s.xiaobaneallevilOn),
     VAL(c.r.xiaodmgbonusratio), Form::plain, mc::green700},
    ROW_FIXED("Bolide4", IF(c.s.bolide4On), 40, mc::orange300),
    ROW_FIXED("HOD4", IF(c.s.heartofdepth4On), 30, mc::red400),
    {"Hamayumi", nullptr, IF(c.weapon("15414")), VAL(twiceIf(c.s.hamayumiOn, lin(4, c.ref, 12))),
     Form::whole, mc::purple200},
    {"White Tassel", nullptr, IF(c.weapon("13301")), VAL(lin(6, c.ref, 18)), Form::whole, mc::grey},
    {"Haran Geppaku Futsu", nullptr, IF(c.weapon("11510")),
     VAL(statmath::mul(lin(5, c.ref, 15), c.s.haranstack)), Form::whole, mc::indigo300},
    {"Kamisato Art:Suiyuu", nullptr, IF(c.current("10000066") && c.s.ayatokamisatoartOn),
     VAL(c.r.ayatosuiyuudmgbonusratio), Form::plain, mc::blue300},
    {"Freedom-Sworn", nullptr, IF(c.s.freedomswornbuffOn), VAL(freedomSworn(c)), Form::whole,
     mc::blue600},
    {"Slingshot", nullptr, IF(c.weapon("15304")), VAL(lin(6, c.ref, 30)), Form::whole, mc::grey},
    {"Tulaytullah’s Remembrance", nullptr, IF(c.weapon("14512")),
     VAL((3.6 + 1.2 * c.refd) * n(c.s.tulaytullahstack)), Form::d1, mc::cyan},
    ROW_FIXED("Marechaussee2", IF(c.s.marechaussee2On), 15, mc::yellow700),
    WEAPON_ROW("14513", VAL(statmath::mul(lin(4, c.ref, 12), c.s.weapon14513stack)), Form::whole,
               mc::blue300),
    WEAPON_ROW("14426", VAL(statmath::mul(lin(2, c.ref, 6), c.s.weapon14426stack)), Form::whole,
               mc::blue300),
    ROW_FIXED("Undisclosed Distribution Channels",
              IF(c.current("10000091") && c.s.naviadistributionchannelsOn), 40, mc::yellow),
    WEAPON_ROW("11514", VAL(twiceIf(c.s.weapon11514On, lin(4, c.ref, 12))), Form::whole,
               mc::yellow700),
};

// Charged-attack rows. Several entries share keys with kNormal but not their numbers. Rapid Firing
// is a fixed −10 with BarRule::none in place of the default rule. Hamayumi uses lin(3, ref, 9)
// here against lin(4, ref, 12) for normal attacks. Weapons 14513 and 14426 use real-valued refd
// formulas instead of lin.
constexpr RowDesc kCharged[] = {
    {"Strong Willed1", nullptr, IF(c.s.amos1On), VAL(lin(3, c.ref, 9)), Form::whole, mc::purple300},
    {"Strong Willed2", nullptr, IF(c.s.amos2On),
     VAL(statmath::mul(lin(2, c.ref, 6), c.s.amosstack)), Form::whole, mc::blue300},
    ROW_FIXED("Troupe's Dawnlight 4 set", IF(c.s.troupe4On), 35, mc::green400),
    ROW_FIXED("Reminiscence4", IF(c.s.reminiscenceofshime4On), 50, mc::red),
    ROW_FIXED("Desert4", IF(c.s.desert4On), 40, mc::lightBlue300),
    {"Rapid Firing", nullptr, IF(c.s.rustOn), VAL(Int{-10}), Form::whole, mc::teal300,
     BarRule::none},
    ROW_FIXED("amatsumi", IF(c.current("10000002") && c.s.ayakaamatsumiOn), 30, mc::blue),
    {"Justice", nullptr, IF(c.s.theblackswordOn), VAL(lin(5, c.ref, 15)), Form::whole, mc::black},
    ROW_FIXED("ayakaconstellation6", IF(c.current("10000002") && c.s.ayakac6On), 298, mc::grey),
    ROW_FIXED("Shenhe(skill:hold)", IF(c.s.shenheeholdOn), 15, mc::blue),
    {"Bane of All Evil", nullptr, IF(c.current("10000026") && c.s.xiaobaneallevilOn),
     VAL(c.r.xiaodmgbonusratio), Form::plain, mc::green700},
    ROW_FIXED("Bolide4", IF(c.s.bolide4On), 40, mc::orange300),
    ROW_FIXED("HOD4", IF(c.s.heartofdepth4On), 30, mc::red400),
    {"Hamayumi", nullptr, IF(c.weapon("15414")), VAL(twiceIf(c.s.hamayumiOn, lin(3, c.ref, 9))),
     Form::whole, mc::purple200},
    {"Freedom-Sworn", nullptr, IF(c.s.freedomswornbuffOn), VAL(freedomSworn(c)), Form::whole,
     mc::blue600},
    {"Scholarly Blade", nullptr, IF(c.current("10000069")), VAL(scholarlyBlade(c)), Form::d1,
     mc::green300},
    {"Slingshot", nullptr, IF(c.weapon("15304")), VAL(lin(6, c.ref, 30)), Form::whole, mc::grey},
    ROW_FIXED("Noelle(C2)", IF(c.current("10000034") && c.s.noellec2On), 15, mc::yellow400),
    ROW_FIXED("Marechaussee2", IF(c.s.marechaussee2On), 15, mc::yellow700),
    WEAPON_ROW("15512", VAL(lin(4, c.ref, 12)), Form::whole, mc::red300),
    WEAPON_ROW("14514", VAL(statmath::mul(lin(4, c.ref, 10), c.s.weapon14514stack)), Form::whole,
               mc::blue500),
    WEAPON_ROW("14513", VAL((10.5 + 3.5 * c.refd) * n(c.s.weapon14513stack)), Form::plain,
               mc::blue300),
    WEAPON_ROW("14426", VAL((4.5 + 1.5 * c.refd) * n(c.s.weapon14426stack)), Form::plain,
               mc::blue300),
    ROW_FIXED("Undisclosed Distribution Channels",
              IF(c.current("10000091") && c.s.naviadistributionchannelsOn), 40, mc::yellow),
};

// Plunge rows: a subset of the normal-attack sources, using the same conditions and constants.
constexpr RowDesc kPlunge[] = {
    ROW_FIXED("Reminiscence4", IF(c.s.reminiscenceofshime4On), 50, mc::red),
    ROW_FIXED("Desert4", IF(c.s.desert4On), 40, mc::lightBlue300),
    ROW_FIXED("Shenhe(skill:hold)", IF(c.s.shenheeholdOn), 15, mc::blue),
    {"Bane of All Evil", nullptr, IF(c.current("10000026") && c.s.xiaobaneallevilOn),
     VAL(c.r.xiaodmgbonusratio), Form::plain, mc::green700},
    {"Freedom-Sworn", nullptr, IF(c.s.freedomswornbuffOn), VAL(freedomSworn(c)), Form::whole,
     mc::blue600},
    ROW_FIXED("Undisclosed Distribution Channels",
              IF(c.current("10000091") && c.s.naviadistributionchannelsOn), 40, mc::yellow),
};

// The three rows every element section begins with: the character's and the weapon's bonus and
// the goblet's main stat. The weapon row's bar is blue whatever its swatch.
#define ELEMENT_BASE(charBonus, weaponBonus, attr, weaponSwatch)                                 \
    RowDesc{                                                                                     \
        "character", nullptr, IF(c.r.charBonus != 0), VAL(c.r.charBonus), Form::plain, mc::red}, \
        RowDesc{"weapon",                                                                        \
                nullptr,                                                                         \
                IF(c.r.weaponBonus != 0),                                                        \
                VAL(c.r.weaponBonus),                                                            \
                Form::plain,                                                                     \
                weaponSwatch,                                                                    \
                BarRule::same,                                                                   \
                nullptr,                                                                         \
                mc::blue},                                                                       \
        RowDesc {                                                                                \
        "a4", nullptr, IF(c.mainIs(kGoblet, attr)), VAL(c.main(kGoblet, attr)), Form::plain,     \
            mc::purple                                                                           \
    }

// Rows that recur in several element sections.
#define MIST_EDGE                                                                             \
    RowDesc {                                                                                 \
        "mistsplitteredge1", nullptr, IF(c.s.mistsplitterreforged1On), VAL(lin(3, c.ref, 9)), \
            Form::whole, mc::purple                                                           \
    }
// The Emblem part of Mistsplitter appears only in the section whose element string matches the
// current character's element. The same toggle therefore shows this row in at most one element
// section.
#define MIST_EMBLEM(element)                                                                   \
    RowDesc {                                                                                  \
        "mistsplitteredge2", nullptr,                                                          \
            IF(c.s.mistsplitterreforged2On&& c.currentElementIs(element)), VAL(mistEmblem(c)), \
            Form::whole, mc::amber                                                             \
    }
// Takes 0.04 percent per point of the mastery typed in for the party member, not the build's own
// mastery. For example, 800 gives 32.0, shown with one decimal.
#define KAZUHA                                                                               \
    RowDesc {                                                                                \
        "Kazuha(talent)", nullptr, IF(c.s.kazuhatOn), VAL(0.04 * n(c.s.kazuhaem)), Form::d1, \
            mc::green                                                                        \
    }
// Shared flat row for weapon 11510 in the element sections. The normal-attack section has its own
// stack-scaled row for the same weapon.
#define HARAN                                                                                      \
    RowDesc {                                                                                      \
        "Haran Geppaku Futsu", nullptr, IF(c.weapon("11510")), VAL(lin(3, c.ref, 9)), Form::whole, \
            mc::indigo300                                                                          \
    }
// Shared flat row for weapon 15511, repeated in every element section except Physical.
#define HUNTER                                                                               \
    RowDesc {                                                                                \
        "Hunter’s Path", nullptr, IF(c.weapon("15511")), VAL(lin(3, c.ref, 9)), Form::whole, \
            mc::green300                                                                     \
    }
// Base row of weapon 14425, shown whenever the weapon is equipped and labelled with the weapon's
// catalogue name.
#define W14425 WEAPON_ROW("14425", VAL(lin(2, c.ref, 6)), Form::whole, mc::blue300)
// Stacking part of weapon 14425. It needs the damage toggle as well as the weapon. The value is
// (1.5 + 0.5·refd) per stack; for example, refd 1 with 3 stacks gives 6.0.
#define W14425_STACKS                                                                      \
    RowDesc {                                                                              \
        nullptr, nullptr, IF(c.weapon("14425") && c.s.weapon14425dmgOn),                   \
            VAL((1.5 + 0.5 * c.refd) * n(c.s.weapon14425stack)), Form::plain, mc::blue300, \
            BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName                      \
    }

// Gives 50 only when the 4-piece toggle is on and the stack count is exactly 2, and 25 in every
// other case, including a stack count of 1 or 3.
Int paleTwo(const PanelContext& c) {
    return c.s.pale4On && c.s.palestack == 2 ? 50 : 25;
}
// With the 4-piece toggle the value becomes real: 15 + 7.5 per stack, so 2 stacks give 30. Without
// it the value stays the integer 15.
Num witchTwo(const PanelContext& c) {
    if (c.s.witch4On) return Num(15 + 7.5 * n(c.s.witchstack));
    return Num(Int{15});
}
// Maps Nymph stack counts 1, 2 and 3 to 4, 9 and 15. Any other count, 0 included, yields 0, and
// the row still shows whenever nymph4On is set.
Int nymphHydro(const PanelContext& c) {
    switch (c.s.nymphstack) {
        case 1:
            return 4;
        case 2:
            return 9;
        case 3:
            return 15;
        default:
            return 0;
    }
}

// Physical section: the three shared base rows, then set, constellation and party sources. Mika's
// row takes 10 per count.
constexpr RowDesc kPhysical[] = {
    ELEMENT_BASE(charphysicaldmgbonus, weaponphysicaldmgbonus, A::physicalDmg, mc::blue),
    {"pale2", nullptr, IF(c.s.pale2On), VAL(paleTwo(c)), Form::whole, mc::blueGrey300},
    ROW_FIXED("Constellation1", IF(c.current("10000051") && c.s.eulac1On), 30, mc::grey),
    ROW_FIXED("blood2", IF(c.s.blood2On), 25, mc::grey400),
    {"Mika(Talent)", nullptr, IF(c.s.mikasOn), VAL(statmath::mul(10, c.s.mikascount)), Form::whole,
     mc::blue400},
};

// Pyro section. The Tricks row is 2 per stack and is hidden at 0 stacks even for the matching
// character.
constexpr RowDesc kPyro[] = {
    ELEMENT_BASE(charpyrodmgbonus, weaponpyrodmgbonus, A::pyroDmg, mc::green),
    {"Tricks of the Trouble-Maker", nullptr,
     IF(c.current("10000049") && c.s.yoimiyatricksstack != 0),
     VAL(statmath::mul(2, c.s.yoimiyatricksstack)), Form::whole, mc::red},
    ROW_FIXED("A Procession of Bonfires",
              IF(c.current("10000049") && c.s.yoimiyaprocessionbonfiresOn), 25, mc::amber),
    MIST_EDGE,
    MIST_EMBLEM("pyro"),
    // 15 alone is a whole number; with the 4-piece part the sum is a real.
    {"witch2", nullptr, IF(c.s.witch2On), witchTwo, Form::plain, mc::red600},
    ROW_FIXED("Sanguine Rouge", IF(c.current("10000046") && c.s.hpbelow50On), 33, mc::amber),
    KAZUHA,
    HARAN,
    HUNTER,
    ROW_FIXED("Condensed Pyronado", IF(c.current("10000023") && c.s.xianglingc6On), 15, mc::red400),
    W14425,
    W14425_STACKS,
    ROW_FIXED("The Balemoon Alone May Know", IF(c.current("10000096")), 40, mc::red400),
};

// Hydro section. The Neuvillette row adds 0.6 per stack, so 5 stacks give 3.0.
constexpr RowDesc kHydro[] = {
    ELEMENT_BASE(charhydrodmgbonus, weaponhydrodmgbonus, A::hydroDmg, mc::green),
    MIST_EDGE,
    MIST_EMBLEM("hydro"),
    KAZUHA,
    HARAN,
    HUNTER,
    ROW_FIXED("HOD2", IF(c.s.heartofdepth2On), 15, mc::red400),
    ROW_FIXED("Nymph2", IF(c.s.nymph2On), 15, mc::green400),
    {"Nymph4", nullptr, IF(c.s.nymph4On), VAL(nymphHydro(c)), Form::whole, mc::green600},
    ROW_FIXED("Blades Amidst Raindrops",
              IF(c.current("10000025") && c.s.xingqiubladesamidstraindropsOn), 20, mc::blue400),
    ROW_FIXED("Kokomi(Constellation6)", IF(c.current("10000054") && c.s.kokomic6On), 40,
              mc::blue400),
    {"Discipline of the Supreme Arbitration", nullptr,
     IF(c.current("10000087") && c.s.neuvillettedisciplinesupremearbitrationOn),
     VAL(0.6 * n(c.s.neuvilletteover30hpstack)), Form::plain, mc::blue400},
    W14425,
    W14425_STACKS,
};

// Cryo section: the base rows, then set, talent and weapon sources, including the shared
// Mistsplitter, Kazuha, Haran, Hunter and 14425 rows.
constexpr RowDesc kCryo[] = {
    ELEMENT_BASE(charcryodmgbonus, weaponcryodmgbonus, A::cryoDmg, mc::green),
    ROW_FIXED("Blizzard2", IF(c.s.blizzard2On), 15, mc::blue300),
    ROW_FIXED("Harmony between Heaven and Earth",
              IF(c.current("10000037") && c.s.ganyuharmonybetweenheavenOn), 20, mc::amber),
    ROW_FIXED("katen", IF(c.current("10000002") && c.s.ayakakantenOn), 18, mc::blue),
    MIST_EDGE,
    MIST_EMBLEM("cryo"),
    KAZUHA,
    ROW_FIXED("Shenhe(burst)", IF(c.s.shenheqOn), 15, mc::blue),
    HARAN,
    HUNTER,
    W14425,
    W14425_STACKS,
};

// Electro section. Enlightened One takes 0.4 per point of energy recharge above 100; for example,
// 180 gives 32.0.
constexpr RowDesc kElectro[] = {
    ELEMENT_BASE(charelectrodmgbonus, weaponelectrodmgbonus, A::electroDmg, mc::green),
    ROW_FIXED("Thundering Fury 2 Set", IF(c.s.thunderbird2On), 15, mc::purple400),
    MIST_EDGE,
    MIST_EMBLEM("electro"),
    {"Enlightened One", nullptr, IF(c.current("10000052")), VAL((c.r.totaler - 100) * 0.4),
     Form::d1, mc::purple400},
    KAZUHA,
    ROW_FIXED("Yae(Constellation4)", IF(c.s.yaec4On&& c.current("10000058")), 20, mc::purple400),
    HARAN,
    HUNTER,
    {"Cyno(Constellation2)", nullptr, IF(c.s.cynoc2On&& c.current("10000071")),
     VAL(statmath::mul(10, c.s.cynoc2stack)), Form::whole, mc::purple300},
    {"Keqing(Constellation6)", nullptr, IF(c.s.keqingc6On&& c.current("10000042")),
     VAL(statmath::mul(6, c.s.keqingc6stack)), Form::whole, mc::purple300},
    W14425,
    W14425_STACKS,
};

// Anemo section. The Faruzan row looks up its ratio by burst level in faruzanqlvtoratio through
// orZero.
constexpr RowDesc kAnemo[] = {
    ELEMENT_BASE(charanemodmgbonus, weaponanemodmgbonus, A::anemoDmg, mc::green),
    MIST_EDGE,
    MIST_EMBLEM("anemo"),
    ROW_FIXED("VV2", IF(c.s.viridescent2On), 15, mc::green300),
    ROW_FIXED("Desert2", IF(c.s.desert2On), 15, mc::lightBlue300),
    HARAN,
    HUNTER,
    {"Faruzan(burst)", nullptr, IF(c.s.faruzanqOn), VAL(faruzanqlvtoratio.orZero(c.s.faruzanqlv)),
     Form::compact, mc::teal},
    W14425,
    W14425_STACKS,
};

// Geo section. The husk row needs at least one stack and adds 6 per stack, so 4 stacks give 24.
constexpr RowDesc kGeo[] = {
    ELEMENT_BASE(chargeodmgbonus, weapongeodmgbonus, A::geoDmg, mc::green),
    MIST_EDGE,
    MIST_EMBLEM("geo"),
    {"husk4", nullptr, IF(c.s.husk4On&& c.s.huskstack > 0), VAL(statmath::mul(6, c.s.huskstack)),
     Form::whole, mc::yellow900},
    ROW_FIXED("Gorou(skill:3 geo)", IF(c.s.goroue3On), 15, mc::yellow800),
    ROW_FIXED("Archaic2", IF(c.s.archaic2On), 15, mc::brown300),
    HARAN,
    HUNTER,
    W14425,
    W14425_STACKS,
    ROW_FIXED("Nighttime4", IF(c.s.nighttime4On), 50, mc::orange500),
    ROW_FIXED("The Finishing Touch", IF(c.current("10000094") && c.s.chiorifinishingtouchOn), 20,
              mc::yellow900),
};

// Dendro section. The Alhaitham row takes 10 per stack.
constexpr RowDesc kDendro[] = {
    ELEMENT_BASE(chardendrodmgbonus, weapondendrodmgbonus, A::dendroDmg, mc::green),
    MIST_EDGE,
    MIST_EMBLEM("dendro"),
    HARAN,
    HUNTER,
    ROW_FIXED("Deepwood2", IF(c.s.deepwood2On), 15, mc::green300),
    ROW_FIXED("Tighnari(Constellation2)", IF(c.current("10000069") && c.s.tighnaric2On), 20,
              mc::lightGreen700),
    {"Alhaitham(Constellation4)", nullptr, IF(c.current("10000078") && c.s.alhaithamc4On),
     VAL(statmath::mul(10, c.s.alhaithamc4stack)), Form::whole, mc::green900},
    ROW_FIXED("Five Fortunes Forever", IF(c.current("10000082") && c.s.baizhufivefortunesdendroOn),
              25, mc::green500),
    W14425,
    W14425_STACKS,
};

// Elemental-skill rows. The two Golden4 entries share a key but have complementary conditions on
// golden4offfieldOn, so at most one shows: 25 when the toggle is off, 50 when it is on. Glow4
// passes the stack count, not the refinement, to lin. Enlightened Blessing takes 0.15 per mastery
// point, so 400 gives 60.0.
constexpr RowDesc kSkill[] = {
    ROW_FIXED("Shenhe(skill:press)", IF(c.s.shenheepressOn), 15, mc::blue),
    {"Polar Star", nullptr, IF(c.weapon("15507")), VAL(lin(3, c.ref, 9)), Form::whole, mc::blue300},
    {"Dissolution Eon", nullptr, IF(c.current("10000026") && c.s.xiaodissolutioneonvalue > 0),
     VAL(c.s.xiaodissolutioneonvalue), Form::whole, mc::green},
    {"Enlightened Blessing", nullptr, IF(c.current("10000058") && c.r.totalem > 0),
     VAL(n(c.r.totalem) * 0.15), Form::d1, mc::purple300},
    {"Kagura's Verity", nullptr, IF(c.weapon("14509")),
     VAL(statmath::mul(lin(3, c.ref, 9), c.s.kagurastack)), Form::whole, mc::purple200},
    {"The Stringless", nullptr, IF(c.weapon("15402")), VAL(lin(6, c.ref, 18)), Form::whole,
     mc::blue},
    {"Glow4", nullptr, IF(c.s.glow4On), VAL(lin(8, c.s.glowstack, 10)), Form::whole, mc::pink300},
    ROW_FIXED("Golden2", IF(c.s.golden2On), 20, mc::yellow400),
    ROW_FIXED("Golden4", IF(c.s.golden4On && !c.s.golden4offfieldOn), 25, mc::yellow400),
    ROW_FIXED("Golden4", IF(c.s.golden4On&& c.s.golden4offfieldOn), 50, mc::yellow400),
    WEAPON_ROW("11513", VAL(statmath::mul(lin(2, c.ref, 6), c.s.weapon11513stack1)), Form::whole,
               mc::blue),
    WEAPON_ROW("11413", VAL(lin(4, c.ref, 12)), Form::whole, mc::purple),
    WEAPON_ROW("12512", VAL((13.5 + 4.5 * c.refd) * n(c.s.weapon12512stack)), Form::plain,
               mc::yellow700),
    WEAPON_ROW("11514", VAL(twiceIf(c.s.weapon11514On, lin(6, c.ref, 18))), Form::whole,
               mc::yellow700),
};

// The custom character's energy is 0; a character outside the information table gives none.
double raidenSkill(const PanelContext& c) {
    // The lookup may yield null, so the pointer is checked before energy is read.
    const CharacterInfo* info = characterInfo(c.s.currentcharacter);
    // Multiplies the character's energy by the ratio for the typed skill level. The result is 0.0
    // without an information entry.
    return info ? info->energy * raidenelvtoratio.orZero(c.s.raidenelv) : 0.0;
}

// Elemental-burst rows. The Emblem row takes a quarter of energy recharge capped at 75; for
// example, 200 gives 50, and 300 or more gives 75. Transcendence shows only for character 10000052
// and Raiden(skill) only for any other character, so the two never appear together.
constexpr RowDesc kBurst[] = {
    ROW_FIXED("Noblesse Oblige 2 Set", IF(c.s.royal2On), 20, mc::blue),
    {"Emblem of Severed Fate", nullptr, IF(c.s.tsuba4On), VAL(std::min(c.r.totaler / 4, 75.0)),
     Form::whole, mc::deepPurple},
    {"The Catch", nullptr, IF(c.weapon("13415")), VAL(lin(4, c.ref, 12)), Form::whole,
     mc::lightBlue},
    {"Polar Star", nullptr, IF(c.weapon("15507")), VAL(lin(3, c.ref, 9)), Form::whole, mc::blue300},
    {"Transcendence", nullptr, IF(c.current("10000052")),
     VAL(c.r.raidentranscendencebuffratio * 90), Form::whole, mc::purple},
    {"Raiden(skill)", nullptr, IF(c.s.raideneOn && !c.current("10000052")), VAL(raidenSkill(c)),
     Form::whole, mc::purple},
    {"Oceanic Victory", nullptr, IF(c.weapon("12412")), VAL(lin(3, c.ref, 9)), Form::whole,
     mc::blueGrey},
    ROW_FIXED("Shenhe(skill:press)", IF(c.s.shenheepressOn), 15, mc::blue),
    {"The Stringless", nullptr, IF(c.weapon("15402")), VAL(lin(6, c.ref, 18)), Form::whole,
     mc::blue},
    {"Scholarly Blade", nullptr, IF(c.current("10000069")), VAL(scholarlyBlade(c)), Form::d1,
     mc::green300},
    {"Glow4", nullptr, IF(c.s.glow4On), VAL(lin(8, c.s.glowstack, 10)), Form::whole, mc::pink300},
};

// Percent from total HP for weapon 14505: each 1000 HP gives (0.1 + 0.2·refd), clamped to a cap
// derived from refinement.
double jadefall(const PanelContext& c) {
    // The cap comes from lin on the integer refinement and is converted to double so that std::min
    // compares two doubles.
    const double cap = n(lin(8, c.ref, 4));
    // Example: 30000 HP at refd 1 gives 30 × 0.3 = 9.0, unless the cap is lower.
    return std::min(c.r.totalhp / 1000 * (0.1 + 0.2 * c.refd), cap);
}

constexpr Rgb kThundersoother = 0xFF6480FF;  // red 100, green 128, blue 255

// Rows of the all-damage bonus that applies to every attack. Kagura's Verity shows here only at
// exactly 3 stacks and The Widsith only at stack value 2. The Manual row shows the percent the
// user typed in.
constexpr RowDesc kAllDamage[] = {
    {"Mona(burst)", nullptr, IF(c.s.monaqOn), VAL(monaqlvtoratio.orZero(c.s.monaqlv)), Form::d1,
     mc::purple300},
    ROW_FIXED("Thundersoother 4 Set", IF(c.s.thundersoother4On), 35, kThundersoother),
    {"Eagle Spear of Justice", nullptr, IF(c.s.primordialjadewingedspearmaxOn),
     VAL(lin(3, c.ref, 9)), Form::whole, mc::greenAccent},
    {"Bane of Flame and Water", nullptr, IF(c.s.dragonsbaneOn), VAL(lin(4, c.ref, 16)), Form::whole,
     mc::red700},
    {"Manual", nullptr, IF(c.s.manualDMGpercentOn), VAL(n(c.s.manualDMGpercent)), Form::d1,
     mc::red300},
    {"Sky-ripping Dragon Spine1", nullptr, IF(c.weapon("12501")), VAL(lin(2, c.ref, 6)),
     Form::whole, mc::tealAccent},
    {"Lost Prayer to the Sacred Winds", nullptr, IF(c.weapon("14502")),
     VAL(statmath::mul(c.s.lostprayerstack, lin(2, c.ref, 6))), Form::whole, mc::blue},
    {"Skyward Atlas", nullptr, IF(c.weapon("14501")), VAL(lin(3, c.ref, 9)), Form::whole,
     mc::tealAccent},
    {"Wavesplitter", nullptr, IF(c.weapon("12409") && c.s.serpentstack != 0),
     VAL(statmath::mul(lin(1, c.ref, 5), c.s.serpentstack)), Form::whole, mc::grey},
    ROW_FIXED("2 Geo", IF(c.s.geo2On), 15, mc::yellow300),
    {"Conqueror of Evil", nullptr, IF(c.current("10000026") && c.s.xiaobaneallevilOn),
     VAL(c.s.xiaoconquerorevilvalue), Form::whole, mc::green},
    {"Kagura's Verity", nullptr, IF(c.weapon("14509") && c.s.kagurastack == 3),
     VAL(lin(3, c.ref, 9)), Form::whole, mc::purple200},
    {"The Widsith", nullptr, IF(c.weapon("14402") && c.s.widsithstack == 2),
     VAL(lin(12, c.ref, 36)), Form::whole, mc::grey},
    {"Aqua Simulacra", nullptr, IF(c.weapon("15508")), VAL(lin(5, c.ref, 15)), Form::whole,
     mc::indigo200},
    {"Adapt With Ease", nullptr, IF(c.current("10000060") && c.s.yelanadapteaseOn),
     VAL(c.s.yelanadaptdmgbonus), Form::plain, mc::blue300},
    {"Freedom-Sworn", nullptr, IF(c.weapon("11503")), VAL(2.5 * c.refd + 7.5), Form::plain,
     mc::blue},
    {"Iron Sting", nullptr, IF(c.weapon("11407")),
     VAL((4.5 + 1.5 * c.refd) * n(c.s.ironstingstack)), Form::plain, mc::grey400},
    WEAPON_ROW("14511", VAL(statmath::mul(lin(4, c.ref, 6), statmath::sub(4, c.s.atfdstack))),
               Form::whole, mc::green300),
    {"Magic Guide", nullptr, IF(c.s.magicguideOn), VAL(lin(3, c.ref, 9)), Form::whole,
     mc::blueGrey300},
    {"Lion's Roar", nullptr, IF(c.weapon("11405")), VAL(lin(4, c.ref, 16)), Form::whole,
     mc::red700},
    {"Jadefall's Splendor", nullptr, IF(c.weapon("14505")), VAL(jadefall(c)), Form::d1, mc::green},
    {"Fanfare", nullptr, IF(c.current("10000089")),
     VAL(n(c.s.furinafanfare) * c.r.furinafanfaredmgratio), Form::plain, mc::blue},
    {"Ashen Sun's Shadow", LIT("1"), IF(c.weapon("13512")), VAL(lin(4, c.ref, 8)), Form::whole,
     mc::red700},
    {"Ashen Sun's Shadow", LIT("2"), IF(c.weapon("13512") && c.r.lifebondpercent >= 30),
     VAL(lin(8, c.ref, 16)), Form::whole, mc::red900},
    {"Fragment4", nullptr, IF(c.s.fragment4On), VAL(statmath::mul(18, c.s.fragmentstack)),
     Form::whole, mc::blue500},
    {"Reverie4", nullptr, IF(c.s.reverie4On), VAL(statmath::mul(10, c.s.reveriestack)), Form::whole,
     mc::green500},
    WEAPON_ROW("11515", VAL(statmath::mul(lin(4, c.ref, 12), c.s.weapon11515stack)), Form::whole,
               mc::purple700),
};

// "Key:12.3%": the section's header line.
#define DAMAGE_HEADER(key, total) TXT(c.tr(key) + ":" + formatNum(Num(c.r.total), Form::d1) + "%")
// A total that is not a number counts as not 0.
#define NONZERO(total) IF(!(c.r.total == 0))
// A standard damage section. Its header reads "Key:total%" and the section shows only when the
// total is nonzero. The lines argument is passed through as given: some sections repeat the
// nonzero check there while others leave it null.
#define SECTION(key, total, lines, rows)                                                          \
    SectionDesc {                                                                                 \
        nullptr, DAMAGE_HEADER(key, total), NONZERO(total), lines, rows, BarScale::percent, 0, 0, \
            nullptr, nullptr, 0, 0, true                                                          \
    }

// The fourteen sections in display order. The charged section is written out rather than built
// with SECTION because it sets the extra values 20 and a condition that holds when its total is
// below 0. That total can be negative through the −10 Rapid Firing row.
const SectionDesc kSections[] = {
    SECTION("Normal Attack Damage", normalatkdmgbonus, NONZERO(normalatkdmgbonus), kNormal),
    {nullptr, DAMAGE_HEADER("Charged Attack Damage", chargedatkdmgbonus),
     NONZERO(chargedatkdmgbonus), NONZERO(chargedatkdmgbonus), kCharged, BarScale::percent, 0, 20,
     IF(c.r.chargedatkdmgbonus < 0), nullptr, 0, 0, true},
    SECTION("Plunge Damage", plungeatkdmgbonus, nullptr, kPlunge),
    SECTION("Physical Damage", physicaldmgbonus, nullptr, kPhysical),
    SECTION("Pyro Damage", pyrodmgbonus, NONZERO(pyrodmgbonus), kPyro),
    SECTION("Hydro Damage", hydrodmgbonus, nullptr, kHydro),
    SECTION("Cryo Damage", cryodmgbonus, nullptr, kCryo),
    SECTION("Electro Damage", electrodmgbonus, nullptr, kElectro),
    SECTION("Anemo Damage", anemodmgbonus, nullptr, kAnemo),
    SECTION("Geo Damage", geodmgbonus, nullptr, kGeo),
    SECTION("Dendro Damage", dendrodmgbonus, nullptr, kDendro),
    SECTION("Elemental Skill Damage", skilldmgbonus, nullptr, kSkill),
    SECTION("Elemental Burst Damage", burstdmgbonus, NONZERO(burstdmgbonus), kBurst),
    SECTION("Damage Bonus", dmgbonus, NONZERO(dmgbonus), kAllDamage),
};
}  // namespace

// Evaluates every section against the context under the panel's title key and appends the results
// to out.
void elementDamageView(const PanelContext& c, PanelView& out) {
    evalPanel("Damageplus Panel", kSections, c, out);
}
