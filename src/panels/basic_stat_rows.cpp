// The health, defence, energy recharge, shield strength and healing rows of the basic panel.
// H and D are the engine's base HP and DEF; the artifact percentage rows use H0 and D0.
#include "panels/basic_rows.h"
#include "panels/row_macros.h"
#include "variables/party_tables.h"

using rowfn::lin;
using rowfn::pct;
using rowfn::pctTail;

namespace {
// Base HP read from the engine result. The health percentage rows outside the artifact share
// macros multiply this value.
Int H(const PanelContext& c) {
    return c.r.charbasehp;
}
double Hd(const PanelContext& c) {
    return static_cast<double>(c.r.charbasehp);
}
// Base DEF, the multiplicand of the defence percentage rows outside the artifact macros.
Int D(const PanelContext& c) {
    return c.r.charbasedef;
}
// The same tail builder as in the attack rows: the refinement's lin value with one decimal.
std::string refTail(const PanelContext& c, Int a, Int b) {
    return pctTail(Num(lin(a, c.ref, b)), Form::d1);
}

// Health rows in display order. The weapon row shows only for positive flat HP, while its tail
// quotes the weapon's percentage. Turn Control appears twice with conditions that exclude each
// other: fewer than 4 party element types give 6% per type, and exactly 4 give a fixed 30%, so 3
// types give 18% and 4 give 30%, not 24%. The Ayato row also needs at least 3 stacks. The 11513
// row gives (10.5 + 3.5 × refinement) percent of H per stack, which is 28% at refinement 1 with 2
// stacks. Rows with a null label take their head from the weapon's name.
constexpr RowDesc kHealth[] = {
    {"level", nullptr, nullptr, VAL(H(c)), Form::whole, mc::red},
    {"weapon", TXT(pctTail(Num(c.r.weaponhppercent), Form::plain)), IF(c.r.weaponhpflat > 0),
     VAL(c.r.weaponhpflat), Form::d1, mc::blue},
    {"level", TXT(pctTail(Num(c.r.charhppercent), Form::plain)), IF(c.r.charhppercent != 0),
     VAL(Hd(c) * c.r.charhppercent / 100), Form::d1, mc::red},
    ROW_SUB_FLAT("a1", kFlower, A::hp, mc::yellow),
    ROW_SUB_SHARE("a1", kFlower, A::hpPercent, H0, mc::yellow700),
    {"a1", nullptr, nullptr, VAL(c.main(kFlower, A::hp)), Form::plain, mc::yellow},
    ROW_SUB_FLAT("a2", kPlume, A::hp, mc::pink),
    ROW_SUB_SHARE("a2", kPlume, A::hpPercent, H0, mc::pink700),
    ROW_MAIN_SHARE("a3", kSands, A::hpPercent, H0, mc::blueGrey),
    ROW_SUB_SHARE("a3", kSands, A::hpPercent, H0, mc::blueGrey),
    ROW_SUB_FLAT("a3", kSands, A::hp, mc::blueGrey700),
    ROW_MAIN_SHARE("a4", kGoblet, A::hpPercent, H0, mc::purple),
    ROW_SUB_SHARE("a4", kGoblet, A::hpPercent, H0, mc::purple),
    ROW_SUB_FLAT("a4", kGoblet, A::hp, mc::purple700),
    ROW_MAIN_SHARE("a5", kCirclet, A::hpPercent, H0, mc::teal),
    ROW_SUB_SHARE("a5", kCirclet, A::hpPercent, H0, mc::teal),
    ROW_SUB_FLAT("a5", kCirclet, A::hp, mc::teal700),
    {"Protector's Virtue", TXT(refTail(c, 5, 15)), IF(c.s.jadecutterOn),
     VAL(pct(lin(5, c.ref, 15), H(c))), Form::d1, mc::green},
    {"Reckless Cinnabar1", TXT(refTail(c, 5, 15)), IF(c.weapon("13501")),
     VAL(pct(lin(5, c.ref, 15), H(c))), Form::d1, mc::red},
    {"Tenacity2", LIT("%(20)"), IF(c.s.tenacity2On), VAL(pct(H(c), 20)), Form::d1, mc::yellow300},
    {"Glow2", LIT("%(20)"), IF(c.s.glow2On), VAL(pct(H(c), 20)), Form::d1, mc::pink300},
    {"Ayato Constellation2", LIT("%(50)"),
     IF(c.current("10000066") && c.s.ayatoc2On && c.s.ayatonamisenstack >= 3), VAL(pct(H(c), 50)),
     Form::d1, mc::blue300},
    {"Aqua Simulacra", TXT(refTail(c, 4, 12)), IF(c.weapon("15508")),
     VAL(pct(H(c), lin(4, c.ref, 12))), Form::d1, mc::indigo200},
    {"Turn Control", TXT(pctTail(Num(statmath::mul(6, c.s.yelanpartyelementtypes)), Form::d1)),
     IF(c.current("10000060") && c.s.yelanpartyelementtypes < 4),
     VAL(pct(H(c), c.s.yelanpartyelementtypes, 6)), Form::d1, mc::blue300},
    {"Turn Control", LIT("%(30)"), IF(c.current("10000060") && c.s.yelanpartyelementtypes == 4),
     VAL(pct(H(c), 30)), Form::d1, mc::blue300},
    {"Yelan Constellation4", TXT(pctTail(Num(statmath::mul(10, c.s.yelanc4stack)), Form::d1)),
     IF(c.current("10000060") && c.s.yelanc4On), VAL(pct(H(c), c.s.yelanc4stack, 10)), Form::d1,
     mc::blue600},
    {"2 Hydro", LIT("%(25)"), IF(c.s.hydro2On), VAL(pct(H(c), 25)), Form::d1, mc::blue},
    {"Key of Khaj-Nisut", TXT(refTail(c, 5, 15)), IF(c.weapon("11511")),
     VAL(pct(lin(5, c.ref, 15), H(c))), Form::d1, mc::yellow400},
    {"Beacon of the Reed Sea", TXT(refTail(c, 8, 24)), IF(c.weapon("12511") && c.s.reedsea3On),
     VAL(pct(H(c), lin(8, c.ref, 24))), Form::d1, mc::yellow400},
    {"Constellation1", LIT("%(20)"), IF(c.current("10000079") && c.s.dehyac1On), VAL(pct(H(c), 20)),
     Form::d1, mc::red300},
    {"Tome of the Eternal Flow", TXT(refTail(c, 4, 12)), IF(c.weapon("14514")),
     VAL(pct(H(c), lin(4, c.ref, 12))), Form::d1, mc::blue500},
    {nullptr, TXT(refTail(c, 8, 24)), IF(c.weapon("14424")), VAL(pct(H(c), lin(8, c.ref, 24))),
     Form::d1, mc::green500, BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    {nullptr, LIT("%(24)"), IF(c.weapon("14425") && c.s.weapon14425hpOn), VAL(Hd(c) * 0.24),
     Form::d1, mc::blue300, BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    {"Furina(C2)",
     TXT(pctTail(Num(0.35 * static_cast<double>(c.s.furinafanfareoverlimit)), Form::d1)),
     IF(c.current("10000089") && c.s.furinac2On),
     VAL(static_cast<double>(c.s.furinafanfareoverlimit) * 0.35 * Hd(c) / 100), Form::d1, mc::blue},
    {nullptr,
     TXT(pctTail(Num((10.5 + 3.5 * c.refd) * static_cast<double>(c.s.weapon11513stack2)),
                 Form::d1)),
     IF(c.weapon("11513")),
     VAL((10.5 + 3.5 * c.refd) * static_cast<double>(c.s.weapon11513stack2) * Hd(c) / 100),
     Form::d1, mc::blue300, BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    {"Manual", TXT(rowfn::cat(":", c.tr("HP"), pctTail(Num(c.s.manualhppercent), Form::whole))),
     IF(c.s.manualhppercentOn), VAL(pct(H(c), c.s.manualhppercent)), Form::d1, mc::red300},
};

// Defence rows. Unlike the health weapon row, the weapon row here shows whenever flat DEF is
// nonzero. The Gladiator switch and the Whiteblind stacks that raise ATK in the attack table are
// read again here for DEF, with the same percentages applied to D. husk4 and Grimheart need at
// least one stack. The Gorou skill row is a flat table value looked up by talent level with
// orZero.
constexpr RowDesc kDefence[] = {
    {"level", nullptr, nullptr, VAL(D(c)), Form::whole, mc::red},
    {"level", TXT(pctTail(Num(c.r.chardefpercent), Form::plain)), IF(c.r.chardefpercent != 0),
     VAL(static_cast<double>(D(c)) * c.r.chardefpercent / 100), Form::d1, mc::red},
    {"weapon", TXT(pctTail(Num(c.r.weapondefpercent), Form::plain)), IF(c.r.weapondefflat != 0),
     VAL(c.r.weapondefflat), Form::d1, mc::blue},
    ROW_SUB_FLAT("a1", kFlower, A::def, mc::yellow),
    ROW_SUB_SHARE("a1", kFlower, A::defPercent, D0, mc::yellow700),
    ROW_SUB_FLAT("a2", kPlume, A::def, mc::pink),
    ROW_SUB_SHARE("a2", kPlume, A::defPercent, D0, mc::pink700),
    ROW_MAIN_SHARE("a3", kSands, A::defPercent, D0, mc::blueGrey),
    ROW_SUB_SHARE("a3", kSands, A::defPercent, D0, mc::blueGrey),
    ROW_SUB_FLAT("a3", kSands, A::def, mc::blueGrey700),
    ROW_MAIN_SHARE("a4", kGoblet, A::defPercent, D0, mc::purple),
    ROW_SUB_SHARE("a4", kGoblet, A::defPercent, D0, mc::purple),
    ROW_SUB_FLAT("a4", kGoblet, A::def, mc::purple700),
    ROW_MAIN_SHARE("a5", kCirclet, A::defPercent, D0, mc::teal),
    ROW_SUB_SHARE("a5", kCirclet, A::defPercent, D0, mc::teal),
    ROW_SUB_FLAT("a5", kCirclet, A::def, mc::teal700),
    {"Gladiator", TXT(refTail(c, 4, 12)), IF(c.s.deathmatch1On), VAL(pct(D(c), lin(4, c.ref, 12))),
     Form::d1, mc::tealAccent},
    {"Gokadaiou Otogibanashi", TXT(refTail(c, 7, 21)), IF(c.weapon("12510")),
     VAL(pct(lin(7, c.ref, 21), D(c))), Form::d1, mc::brown200},
    {"Whiteblind",
     TXT(pctTail(Num((4.5 + 1.5 * c.refd) * static_cast<double>(c.s.whiteblindstack)), Form::d1)),
     IF(c.weapon("12407")),
     VAL((4.5 + 1.5 * c.refd) * static_cast<double>(c.s.whiteblindstack) *
         static_cast<double>(D(c)) / 100),
     Form::d1, mc::blue300},
    {"husk2", LIT("%(30)"), IF(c.s.husk2On), VAL(pct(D(c), 30)), Form::d1, mc::yellow800},
    {"husk4", TXT(pctTail(Num(statmath::mul(6, c.s.huskstack)), Form::d1)),
     IF(c.s.husk4On&& c.s.huskstack >= 1), VAL(pct(D(c), c.s.huskstack, 6)), Form::d1,
     mc::yellow900},
    {"Grimheart", TXT(pctTail(Num(statmath::mul(30, c.s.eulagrimheartstack)), Form::d1)),
     IF(c.s.eulagrimheart2On&& c.s.eulagrimheartstack >= 1),
     VAL(pct(D(c), c.s.eulagrimheartstack, 30)), Form::d1, mc::yellow900},
    {"Gorou(skill:1 geo)", nullptr, IF(c.s.goroue1On),
     VAL(static_cast<double>(gorouelvtodef.orZero(c.s.gorouelv))), Form::d1, mc::yellow800},
    {"Gorou(talent)", LIT("%(25)"), IF(c.s.goroutalentOn), VAL(pct(D(c), 25)), Form::d1,
     mc::yellow700},
    {nullptr, TXT(refTail(c, 5, 15)), IF(c.weapon("11514")), VAL(pct(lin(5, c.ref, 15), D(c))),
     Form::plain, mc::yellow700, BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    {"Manual", TXT(rowfn::cat(":", c.tr("DEF"), pctTail(Num(c.s.manualdefpercent), Form::whole))),
     IF(c.s.manualdefpercentOn), VAL(pct(D(c), c.s.manualdefpercent)), Form::d1, mc::red300},
};

// Recharge rows in percentage points, each added to the base recharge, hence the "%" tails. Only
// the sands has both a main-stat row and a substat row; the other pieces have substats only. The
// Timeless Dream row here is a flat lin value, separate from the ATK row that reads total
// recharge. The emblem row is a fixed 20.
constexpr RowDesc kEnergyRecharge[] = {
    {"baseER", LIT("%"), nullptr, VAL(c.r.charer), Form::plain, mc::red},
    {"weapon", LIT("%"), IF(c.r.weaponer != 0), VAL(c.r.weaponer), Form::d1, mc::blue},
    ROW_SUB_PLAIN("a1", LIT("%"), kFlower, A::erPercent, mc::yellow700),
    ROW_SUB_PLAIN("a2", LIT("%"), kPlume, A::erPercent, mc::pink700),
    ROW_MAIN_PLAIN("a3", LIT("%"), kSands, A::erPercent, mc::blueGrey),
    ROW_SUB_PLAIN("a3", LIT("%"), kSands, A::erPercent, mc::blueGrey),
    ROW_SUB_PLAIN("a4", LIT("%"), kGoblet, A::erPercent, mc::purple),
    ROW_SUB_PLAIN("a5", LIT("%"), kCirclet, A::erPercent, mc::teal),
    {"Emblem of Severed Fate", LIT("%"), IF(c.s.tsuba2On), VAL(Int{20}), Form::whole,
     mc::deepPurple},
    {"Timeless Dream", nullptr, IF(c.s.engulfinglightning2On), VAL(lin(5, c.ref, 25)), Form::whole,
     mc::amber},
    ROW_FIXED("Aristocratic Dignity", IF(c.current("10000042") && c.s.keqingaristocraticdignityOn),
              15, mc::purple300),
    {"Manual", nullptr, IF(c.s.manualERpercentOn), VAL(static_cast<double>(c.s.manualERpercent)),
     Form::d1, mc::red300},
};

// Shield strength rows in percent. Golden Majesty counts here whenever that weapon is equipped,
// with no stack needed. Resonant Waves gives 5 per stack, so 3 stacks give 15.
constexpr RowDesc kShield[] = {
    ROW_FIXED("Tenacity4", IF(c.s.tenacity4On), 30, mc::yellow300),
    ROW_FIXED("Bolide2", IF(c.s.bolide2On), 35, mc::orange300),
    {"Golden Majesty", nullptr, IF(c.weapon("13504")), VAL(lin(5, c.ref, 15)), Form::whole,
     mc::yellow},
    ROW_FIXED("2 Geo", IF(c.s.geo2On), 15, mc::yellow300),
    {"Resonant Waves", nullptr, IF(c.current("10000030") && c.s.zhonglieOn),
     VAL(statmath::mul(5, c.s.zhongliresonantwavesstack)), Form::whole, mc::amber},
};

// Healing rows in percent. The kokomi row needs only that character to be current. Weapon 14506
// gives 7.5 + 2.5 × refinement, which is 10 at refinement 1. Only the circlet contributes a main
// stat here. Fanfare multiplies the fanfare points by the engine's ratio, so 100 points at a ratio
// of 0.09 give 9.
constexpr RowDesc kHealing[] = {
    {"character", nullptr, IF(c.r.charhealingbonus != 0), VAL(c.r.charhealingbonus), Form::plain,
     mc::red},
    ROW_FIXED("kokomi", IF(c.current("10000054")), 25, mc::blue300),
    ROW_FIXED("Maiden2", IF(c.s.maiden2On), 15, mc::pink300),
    ROW_FIXED("Ocean2", IF(c.s.oceanhued2On), 15, mc::blue700),
    {nullptr, nullptr, IF(c.weapon("14506")), VAL(7.5 + 2.5 * c.refd), Form::plain, mc::purple300,
     BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    ROW_MAIN_PLAIN("a5", LIT("%"), kCirclet, A::healingBonus, mc::teal),
    ROW_FIXED("Five Fortunes Forever", IF(c.current("10000082") && c.s.baizhufivefortuneshealingOn),
              20, mc::green500),
    ROW_FIXED("Maiden4", IF(c.s.maiden4On), 20, mc::pink400),
    {"Fanfare", nullptr, IF(c.current("10000089")),
     VAL(static_cast<double>(c.s.furinafanfare) * c.r.furinafanfareincominghealingratio),
     Form::plain, mc::blue},
    ROW_FIXED("Daypast2", IF(c.s.daypast2On), 15, mc::blueGrey500),
};
}  // namespace

// Each accessor hands out a span over its static table, valid for the life of the program.
std::span<const RowDesc> basic_rows::health() {
    return kHealth;
}
std::span<const RowDesc> basic_rows::defence() {
    return kDefence;
}
std::span<const RowDesc> basic_rows::energyRecharge() {
    return kEnergyRecharge;
}
std::span<const RowDesc> basic_rows::shield() {
    return kShield;
}
std::span<const RowDesc> basic_rows::healing() {
    return kHealing;
}
