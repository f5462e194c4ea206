// The basic panel: six statistics, each a header with base, bonus and total from the engine and
// a block of rows and bars; health is followed by the Bond of Life line when there is one.
#include "panels/basic_rows.h"
#include "panels/panel_models.h"
#include "panels/row_macros.h"

namespace {
// Format shorthands for the headers: one decimal, whole number and the plain form.
std::string d1(double v) {
    return formatNum(Num(v), Form::d1);
}
std::string whole(Int v) {
    return formatNum(Num(v), Form::whole);
}
std::string plain(Num v) {
    return formatNum(v, Form::plain);
}

// Reads as "ATK:base + bonus = total", for example ATK:900 + 1234.5 = 2134.5. All three values
// come from the engine result, and the rows below are never added into it.
std::string attackHeader(const PanelContext& c) {
    return c.tr("ATK") + ":" + whole(c.r.baseatk) + " + " + d1(c.r.atkbonus) + " = " +
           d1(c.r.totalatk);
}
std::string healthHeader(const PanelContext& c) {
    return c.tr("HP") + ":" + whole(c.r.charbasehp) + " + " + d1(c.r.hpbonus) + " = " +
           d1(c.r.totalhp);
}
std::string lifeBondLine(const PanelContext& c) {
    // The bond is shown as a percentage of total HP, so 20000 HP with a bond of 30 ends in 6000.0.
    const double hp = c.r.totalhp, bond = c.r.lifebondpercent;
    return c.tr("LifeBond") + ":" + plain(Num(hp)) + " * " + d1(bond) +
           "% = " + d1(hp * bond / 100);
}
std::string defenceHeader(const PanelContext& c) {
    return c.tr("DEF") + ":" + whole(c.r.charbasedef) + " + " + d1(c.r.defbonus) + " = " +
           d1(c.r.totaldef);
}
std::string rechargeHeader(const PanelContext& c) {
    // The same shape as the other headers, but every term carries a percent sign because recharge
    // is a percentage itself.
    return c.tr("Energy Recharge") + ":" + plain(Num(c.r.charer)) + "% + " + d1(c.r.erbonus) +
           "% = " + d1(c.r.totaler) + "%";
}
std::string shieldHeader(const PanelContext& c) {
    return c.tr("Shield Strength") + ":" + d1(c.r.shieldstrength) + "%";
}
std::string healingHeader(const PanelContext& c) {
    // The outgoing and incoming bonuses are added together only for the total shown in this text.
    const double out = c.r.healingbonus, in = c.r.incominghealingbonus;
    return c.tr("Healing Bonus") + "+" + c.tr("Incoming Healing Bonus") + ":" + d1(out) + "% + " +
           d1(in) + "% = " + d1(out + in) + "%";
}

// Sections in panel order. A set first field hides its section while it is false, so the Bond of
// Life line, shield and healing appear only when their values are nonzero. The Bond of Life entry
// has no rows of its own, only its line.
const SectionDesc kSections[] = {
    {nullptr, attackHeader, nullptr, nullptr, basic_rows::attack(), BarScale::flat},
    {nullptr, healthHeader, nullptr, nullptr, basic_rows::health(), BarScale::hp, 10},
    {IF(c.r.lifebondpercent != 0), lifeBondLine, nullptr, nullptr, {}, BarScale::hp, 10},
    {nullptr, defenceHeader, nullptr, nullptr, basic_rows::defence(), BarScale::flat, 10},
    {nullptr, rechargeHeader, nullptr, nullptr, basic_rows::energyRecharge(), BarScale::percent},
    {IF(c.r.shieldstrength != 0), shieldHeader, nullptr, nullptr, basic_rows::shield(),
     BarScale::percent},
    {IF(c.r.healingbonus != 0 || c.r.incominghealingbonus != 0), healingHeader, nullptr, nullptr,
     basic_rows::healing(), BarScale::percent},
};
}  // namespace

void basicAttributeView(const PanelContext& c, PanelView& out) {
    // The panel's title key, passed with the sections to evalPanel, which fills out.
    evalPanel("Basic Panel", kSections, c, out);
}
