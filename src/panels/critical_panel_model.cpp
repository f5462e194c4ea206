// The crit panel: crit rate and crit damage as the character's own value plus a bonus, each
// bonus broken down by source; the extra crit rate of burst hits; and the block of the weapon that
// gives it. Every bar is a percent bar.
#include <algorithm>

#include "panels/panel_models.h"
#include "panels/row_macros.h"

using rowfn::lin;

namespace {
// Formats with Form::d1, and the headers use it for all three numbers.
std::string d1(double v) {
    return formatNum(Num(v), Form::d1);
}

// Reads as an equation: the character's rate plus the bonus equals the total, each in percent,
// after the translated label.
std::string rateHeader(const PanelContext& c) {
    return c.tr("Critical Rate") + ":" + d1(c.r.charcr) + "% + " + d1(c.r.crbonus) +
           "% = " + d1(c.r.totalcr) + "%";
}
std::string damageHeader(const PanelContext& c) {
    return c.tr("Critical Damage") + ":" + d1(c.r.charcd) + "% + " + d1(c.r.cdbonus) +
           "% = " + d1(c.r.totalcd) + "%";
}
// Its section shows it only while burstcrbonus is above 0, and that section has no rows.
std::string burstLine(const PanelContext& c) {
    return c.tr("Elemental Burst Critical Rate") + ":" +
           formatNum(Num(c.r.burstcrbonus), Form::plain) + "%";
}

constexpr RowDesc kRate[] = {
    {"character", nullptr, nullptr, VAL(c.r.charcr), Form::plain, mc::red},
    {"weapon", nullptr, IF(c.r.weaponcr != 0), VAL(c.r.weaponcr), Form::d2, mc::blue700},
    ROW_SUB_PLAIN("a1", nullptr, kFlower, A::crPercent, mc::yellow700),
    ROW_SUB_PLAIN("a2", nullptr, kPlume, A::crPercent, mc::pink700),
    ROW_SUB_PLAIN("a3", nullptr, kSands, A::crPercent, mc::blueGrey),
    ROW_SUB_PLAIN("a4", nullptr, kGoblet, A::crPercent, mc::purple),
    ROW_MAIN_PLAIN("a5", nullptr, kCirclet, A::crPercent, mc::teal),
    ROW_SUB_PLAIN("a5", nullptr, kCirclet, A::crPercent, mc::teal),
    ROW_FIXED("Undevided Heart", IF(c.current("10000037") && c.s.ganyuundividedheartOn), 20,
              mc::amber),
    {"Sky-piercing Fang", nullptr, IF(c.s.skywardblade1On), VAL(lin(1, c.ref, 3)), Form::whole,
     mc::amber},
    {"Black Wing", nullptr, IF(c.s.skywardspine1On), VAL(lin(2, c.ref, 6)), Form::whole, mc::amber},
    ROW_FIXED("Blizzard Strayer 4 set(cryo)", IF(c.s.blizzard4cryoOn), 20, mc::blue300),
    ROW_FIXED("Blizzard Strayer 4 set(frozen)", IF(c.s.blizzard4frozenOn), 20, mc::blue400),
    ROW_FIXED("2 Cryo", IF(c.s.cryo2On), 15, mc::blue200),
    // 15: its bar follows the bar of the Nilou row.
    {"hutao C6", nullptr, IF(c.s.hutaoc6On), VAL(Int{100}), Form::whole, mc::grey, BarRule::none},
    {"Harbinger of Dawn", nullptr, IF(c.weapon("11302")), VAL(10.5 + 3.5 * c.refd), Form::plain,
     mc::grey300},
    // 17: a negative share that a bar cannot draw; the section's striped third line stands for it.
    {nullptr, nullptr, IF(c.current("10000054")), VAL(Int{-100}), Form::whole, mc::blue300,
     BarRule::none, nullptr, 0, nullptr, LabelHead::characterName},
    {"Nilou(Constellation6)", nullptr, IF(c.current("10000070") && c.s.nilouc6On),
     VAL(std::min(c.r.totalhp * 0.0006, 30.0)), Form::d1, mc::blueAccent},
    {nullptr, nullptr, nullptr, VAL(Int{100}), Form::whole, mc::grey, BarRule::barOnly, nullptr, 0,
     IF(c.s.hutaoc6On)},
    ROW_FIXED("Aristocratic Dignity", IF(c.current("10000042") && c.s.keqingaristocraticdignityOn),
              15, mc::purple300),
    ROW_FIXED("Jade-Claimed Flower(Cryo)",
              IF(c.current("10000075") && c.s.wandererjadeflowercryoOn), 20, mc::blue300),
    {"Light of Foliar Incision", nullptr, IF(c.weapon("11512")), VAL(lin(1, c.ref, 3)), Form::whole,
     mc::green},
    ROW_FIXED("Alhaitham(Constellation6)", IF(c.current("10000078") && c.s.alhaithamc6On), 10,
              mc::green900),
    {"Manual", nullptr, IF(c.s.manualCRpercentOn), VAL(static_cast<double>(c.s.manualCRpercent)),
     Form::d1, mc::red300},
    {"Marechaussee4", nullptr, IF(c.s.marechaussee4On),
     VAL(statmath::mul(12, c.s.marechausseestack)), Form::whole, mc::yellow700},
    {"Lawful Remuneration", nullptr, IF(c.current("10000098") && c.r.lifebondpercent >= 100),
     VAL(statmath::mul(10, c.s.clorindelawfulremunerationstack)), Form::whole, mc::purple300},
    ROW_FIXED("Clorinde(C6)", IF(c.current("10000098") && c.s.clorindeglimbrightshadedmgOn), 10,
              mc::purple500),
};

// Sums two switches into the Gorou(C6) crit damage: both on give 40, only goroue3On gives 30, only
// goroue1On gives 10 and none gives 0.
Int gorouCritDamage(const PanelContext& c) {
    return (c.s.goroue1On ? 10 : 0) + (c.s.goroue3On ? 30 : 0);
}

// Crit damage rows, ordered like the rate rows: own value, weapon when nonzero, artifact pieces,
// then bonus sources. Nilou's row here is 0.0012 of total HP capped at 60, so 40000 HP gives 48
// and the cap is reached at 50000 HP. The weapon-11515 row has no fixed label and is marked
// LabelHead::weaponName instead.
constexpr RowDesc kDamage[] = {
    {"character", nullptr, nullptr, VAL(c.r.charcd), Form::plain, mc::red},
    {"weapon", nullptr, IF(c.r.weaponcd != 0), VAL(c.r.weaponcd), Form::d2, mc::blue},
    ROW_SUB_PLAIN("a1", nullptr, kFlower, A::cdPercent, mc::yellow700),
    ROW_SUB_PLAIN("a2", nullptr, kPlume, A::cdPercent, mc::pink700),
    ROW_SUB_PLAIN("a3", nullptr, kSands, A::cdPercent, mc::blueGrey),
    ROW_SUB_PLAIN("a4", nullptr, kGoblet, A::cdPercent, mc::purple),
    ROW_MAIN_PLAIN("a5", nullptr, kCirclet, A::cdPercent, mc::teal),
    ROW_SUB_PLAIN("a5", nullptr, kCirclet, A::cdPercent, mc::teal),
    {"Echoing Ballad1", nullptr, IF(c.s.skywardharpOn), VAL(lin(5, c.ref, 15)), Form::whole,
     mc::tealAccent},
    ROW_FIXED("Kujo(C6)", IF(c.s.kujouc6On), 60, mc::purple),
    {"Gorou(C6)", nullptr, IF(c.s.gorouc6On), VAL(gorouCritDamage(c)), Form::whole, mc::yellow},
    ROW_FIXED("Faruzan(C6)", IF(c.s.faruzanc6On), 40, mc::teal),
    {"Nilou(Constellation6)", nullptr, IF(c.current("10000070") && c.s.nilouc6On),
     VAL(std::min(c.r.totalhp * 0.0012, 60.0)), Form::d1, mc::blueAccent},
    ROW_FIXED("Alhaitham(Constellation6)", IF(c.current("10000078") && c.s.alhaithamc6On), 70,
              mc::green900),
    {"Lyney(Constellation2)", nullptr, IF(c.current("10000084") && c.s.lyneyc2On),
     VAL(statmath::mul(20, c.s.lyneyc2stack)), Form::whole, mc::red700},
    ROW_FIXED("Clorinde(C6)", IF(c.current("10000098") && c.s.clorindeglimbrightshadedmgOn), 70,
              mc::purple500),
    {nullptr, nullptr, IF(c.weapon("11515")), VAL(lin(5, c.ref, 15)), Form::whole, mc::purple700,
     BarRule::same, nullptr, 0, nullptr, LabelHead::weaponName},
    {"Manual", nullptr, IF(c.s.manualCDpercentOn), VAL(static_cast<double>(c.s.manualCDpercent)),
     Form::d1, mc::red300},
};

// A section of its own with no header: one row for The Catch, 4.5 + 1.5 × refd, so 6 at refd 1 and
// 12 at refd 5.
constexpr RowDesc kCatch[] = {
    {"The Catch", nullptr, IF(c.weapon("13415")), VAL(4.5 + 1.5 * c.refd), Form::plain,
     mc::lightBlue},
};

// Sections in panel order, each with percent bars. The rate section's trailing condition, 100 and
// colour apply only for character 10000054, the same check as its row 17 with the negative share.
const SectionDesc kSections[] = {
    {nullptr, rateHeader, nullptr, nullptr, kRate, BarScale::percent, 0, 0, nullptr,
     IF(c.current("10000054")), 100, mc::blue300},
    {nullptr, damageHeader, nullptr, nullptr, kDamage, BarScale::percent},
    {IF(c.r.burstcrbonus > 0), burstLine, nullptr, nullptr, {}, BarScale::percent},
    {nullptr, nullptr, nullptr, nullptr, kCatch, BarScale::percent},
};
}  // namespace

// Hands the title Crit Panel and the section table to evalPanel, which fills out.
void criticalPanelView(const PanelContext& c, PanelView& out) {
    evalPanel("Crit Panel", kSections, c, out);
}
