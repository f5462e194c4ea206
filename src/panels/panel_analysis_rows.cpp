#include "panels/panel_analysis_rows.h"

#include <algorithm>
#include <limits>

#include "engine/talent_tables.h"
#include "panels/row_table.h"
#include "variables/party_tables.h"

namespace analysis {
namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row kind per stat, in the order of AnalysisStat: its stat word, its bonus texts and amounts,
// and the same bonus as a roll of the damage formula.
struct StatRow {
    AnalysisStatInfo info;
    std::array<double, 2> amount;
    std::array<BonusRoll, 2> roll;
};
using R = BonusRoll;
const std::array<StatRow, 10> kStats = {{
    {{"ATK", {"+10%", "+5.8%"}}, {10, 5.8}, {R::atk10, R::atk58}},
    {{"Crit Rate", {"+10%", "+3.9%"}}, {10, 3.9}, {R::cr10, R::cr39}},
    {{"Crit Damage", {"+10%", "+7.8%"}}, {10, 7.8}, {R::cd10, R::cd78}},
    {{"Damage Bonus", {"+10%", ""}}, {10, 0}, {R::dmg10, R::none}},
    {{"HP", {"+10%", "+5.8%"}}, {10, 5.8}, {R::hp10, R::hp58}},
    {{"DEF", {"+10%", "+7.3%"}}, {10, 7.3}, {R::def10, R::def73}},
    {{"EM", {"+100", "+23"}}, {100, 23}, {R::em100, R::em23}},
    {{"RES debuff", {"+10%", ""}}, {10, 0}, {R::none, R::none}},
    {{"Energy Recharge", {"+10%", "+6.5%"}}, {10, 6.5}, {R::none, R::none}},
    {{"Healing Bonus", {"+10%", ""}}, {10, 0}, {R::none, R::none}},
}};
const StatRow& statRow(AnalysisStat s) {
    return kStats[static_cast<std::size_t>(s)];
}

double amount(AnalysisStat s, int pair) {
    return statRow(s).amount[pair];
}
BonusRoll roll(AnalysisStat s, int pair) {
    return statRow(s).roll[pair];
}

// "with × 100 / without − 100" and "with / without × 100 − 100": the two orders in which the
// gains are written; kept apart so that a tie rounds the same way every time.
double growth(double with, double without) {
    return with * 100 / without - 100;
}
double ratioGrowth(double with, double without) {
    return with / without * 100 - 100;
}

// The expected crit factor, the rate counted up to 100 (with no lower bound).
double expectedCrit(double rate, double critDmg) {
    return 1 + (critDmg / 100) * std::min(rate, 100.0) / 100;
}

// The amplifying reactions' mastery bonus, the integer products formed first.
double reactionBonus(Int m) {
    return static_cast<double>(25 * m) / static_cast<double>(9 * (m + 1400));
}

double hitDamage(const Hit& h, std::span<const double> extras, DmgElement element, AttackKind kind,
                 double cr, double cd, BonusRoll bonus) {
    return calcDMG(h.sections, extras, element, kind, CritMode::exp, cr, DmgOptions{cd, bonus});
}

// A damage-formula row: the hit with the pair's roll against the hit without it.
double hitGain(const Hit& h, DmgElement element, AttackKind kind, double cr, double cd,
               BonusRoll bonus, std::span<const double> extrasWith) {
    return ratioGrowth(hitDamage(h, extrasWith, element, kind, cr, cd, bonus),
                       hitDamage(h, h.extras, element, kind, cr, cd, BonusRoll::none));
}

// Itto's damage base at an ATK and a DEF: the talent's ATK part, the DEF share of his passive,
// and the DEF share of weapon 12510.
double ittoBase(const PanelContext& c, double atk, double def) {
    const double k = c.r.ittoaratakikesagiricomboslashdmgratio;
    double d = atk * k / 100;
    if (c.s.ittobloodlineoniOn) d += 0.35 * def;
    if (c.weapon("12510")) d += def * (10 * c.refd + 30) / 100;
    return d;
}

// Hu Tao's "paramita atk increase" at her skill level; not a number outside the table.
double paramitaShare(const PanelContext& c) {
    const Int level = c.gs.eskillLv();
    if (level < 1 || level > kTalentLevelCount) return kNaN;
    return hutaoParamitaAtkIncrease(static_cast<int>(level));
}

double pairGain(Rule rule, int pair, const CardInputs& in, const PanelContext& c) {
    const Results& r = c.r;
    const Switches& s = c.s;
    const AnalysisStat stat = statOf(rule);
    const double x = amount(stat, pair);
    const double k = x / 100;
    const Hit& h = in.hit;
    switch (rule) {
        case Rule::hitAtk:
        case Rule::hitCritRate:
        case Rule::hitCritDamage:
        case Rule::hitDmg:
            return hitGain(h, h.element, h.kind, h.bonusCR, h.bonusCD, roll(stat, pair), h.extras);
        case Rule::hitHp:
            return hitGain(h, DmgElement::hydro, AttackKind::charged, 0, h.bonusCD,
                           roll(stat, pair), h.extras);
        case Rule::hitDef:
            return hitGain(h, DmgElement::geo, AttackKind::skill, 0, 0, roll(stat, pair), h.extras);
        case Rule::hitEm: {
            // Alhaitham's passive follows the added mastery; for anyone else the card's list
            // stands on both sides.
            if (s.currentcharacter != "10000078")
                return hitGain(h, h.element, h.kind, 0, 0, roll(stat, pair), h.extras);
            const double passive =
                std::min(static_cast<double>(r.totalem + static_cast<Int>(x)) * 0.1, 100.0);
            return hitGain(h, h.element, h.kind, 0, 0, roll(stat, pair), std::span(&passive, 1));
        }
        case Rule::nahidaEm: {
            const Int raised = r.totalem + static_cast<Int>(x);
            std::vector<double> extras;
            nahidaExtras(c, raised, extras);
            return ratioGrowth(hitDamage(h, extras, h.element, h.kind, nahidaCritRate(raised), 0,
                                         roll(stat, pair)),
                               hitDamage(h, h.extras, h.element, h.kind, nahidaCritRate(r.totalem),
                                         0, BonusRoll::none));
        }

        case Rule::atk:
            return k * static_cast<double>(r.baseatk) * 100 / r.totalatk;
        case Rule::hp:
            return k * static_cast<double>(r.charbasehp) * 100 / r.totalhp;
        case Rule::critRate:
            return growth(expectedCrit(in.critSum + x, r.totalcd),
                          expectedCrit(in.critSum, r.totalcd));
        case Rule::critDamage:
            return growth(expectedCrit(in.critSum, r.totalcd + x),
                          expectedCrit(in.critSum, r.totalcd));
        case Rule::dmg:
            return growth(in.bonusBase + 0.1, in.bonusBase);
        case Rule::res: {
            const Int res = c.gs.getEnemyResistance(in.resElement);
            return ratioGrowth(enemyresvtores(res - 10), enemyresvtores(res));
        }
        case Rule::reactionEm: {
            const double w = s.witch4On ? 0.15 : 0;
            const Int m = r.totalem;
            return ratioGrowth(1 + reactionBonus(m + static_cast<Int>(x)) + w,
                               1 + reactionBonus(m) + w);
        }
        case Rule::bonusEm:
            return growth(in.bonusBase + 0.15 * x / 100, in.bonusBase);
        case Rule::tsubaEr: {
            const double set = s.tsuba4On && (r.totaler + x) / 4 < 75 ? x / 4 : 0;
            return growth(in.bonusBase + set / 100, in.bonusBase);
        }
        case Rule::raidenEr: {
            // Energy Recharge turns into ATK through weapon 13509 (below its cap), into burst
            // DMG through the Emblem 4-piece (below its cap) and into Electro DMG through her
            // own 0.4 % per point.
            const Int p = 7 * c.ref + 21;
            const Int cap = 10 * c.ref + 70;
            double atkGain = 0;
            if (s.engulfinglightning1On) {
                const double f = (r.totaler + x - 100) * static_cast<double>(p) / 100;
                if (f < static_cast<double>(cap))
                    atkGain =
                        (static_cast<double>(r.baseatk) / 100) * (x * static_cast<double>(p) / 100);
            }
            const double set = s.tsuba4On && (r.totaler + x) / 4 < 75 ? x / 4 : 0;
            const double b = in.bonusBase;
            return (r.totalatk + atkGain) * (b + set / 100 + 0.004 * x) * 100 / (r.totalatk * b) -
                   100;
        }
        case Rule::hutaoHp: {
            // HP turns into ATK through weapon 13501 and through Paramita Papilio while that
            // state is below its cap of four times the base ATK.
            const double gained = k * static_cast<double>(r.charbasehp);
            double added = 0;
            if (c.weapon("13501")) {
                added += gained * (0.6 + 0.2 * c.refd) / 100;
                if (s.hpbelow50On) added += gained * (0.8 + 0.2 * c.refd) / 100;
            }
            if (s.hutaoparamitapapilioOn) {
                const double share = paramitaShare(c);
                if (!(r.totalhp * share / 100 > 4 * static_cast<double>(r.baseatk)))
                    added += gained * share / 100;
            }
            return growth(r.totalatk + added, r.totalatk);
        }
        case Rule::ittoAtk:
            return k * static_cast<double>(r.baseatk) *
                   (r.ittoaratakikesagiricomboslashdmgratio / 100) * 100 /
                   ittoBase(c, r.totalatk, r.totaldef);
        case Rule::ittoDef: {
            const double gained = k * static_cast<double>(r.charbasedef);
            const double atk =
                r.totalatk + (s.ittoroyaldescentOn ? gained * r.ittodef2atkratio / 100 : 0);
            return growth(ittoBase(c, atk, r.totaldef + gained),
                          ittoBase(c, r.totalatk, r.totaldef));
        }
        case Rule::normalAtk:
            return k * static_cast<double>(r.baseatk) * in.multiplier / in.base;
        case Rule::ayatoHp:
            return k * static_cast<double>(r.charbasehp) * r.ayatonamisendmgbonusratio *
                   static_cast<double>(s.ayatonamisenstack) / in.base;
        case Rule::kokomiHp: {
            const double hp = static_cast<double>(r.charbasehp);
            const double nereid =
                s.kokominereidascensionOn
                    ? (r.kokominereidsascensionnormalattackdmgratio + 0.15 * r.healingbonus) * k *
                          hp
                    : 0;
            const double moonglow = c.weapon("14506") ? k * hp * (0.5 + 0.5 * c.refd) : 0;
            return (nereid + moonglow) / in.base;
        }
        case Rule::kokomiHeal:
            return s.kokominereidascensionOn ? 1.5 * r.totalhp / in.base : 0;
    }
    return kNaN;
}
}  // namespace

AnalysisStat statOf(Rule rule) {
    switch (rule) {
        case Rule::hitAtk:
        case Rule::atk:
        case Rule::ittoAtk:
        case Rule::normalAtk:
            return AnalysisStat::atk;
        case Rule::hitCritRate:
        case Rule::critRate:
            return AnalysisStat::critRate;
        case Rule::hitCritDamage:
        case Rule::critDamage:
            return AnalysisStat::critDamage;
        case Rule::hitDmg:
        case Rule::dmg:
            return AnalysisStat::dmgBonus;
        case Rule::hitHp:
        case Rule::hp:
        case Rule::hutaoHp:
        case Rule::ayatoHp:
        case Rule::kokomiHp:
            return AnalysisStat::hp;
        case Rule::hitDef:
        case Rule::ittoDef:
            return AnalysisStat::def;
        case Rule::hitEm:
        case Rule::nahidaEm:
        case Rule::reactionEm:
        case Rule::bonusEm:
            return AnalysisStat::em;
        case Rule::res:
            return AnalysisStat::resDebuff;
        case Rule::tsubaEr:
        case Rule::raidenEr:
            return AnalysisStat::energyRecharge;
        case Rule::kokomiHeal:
            return AnalysisStat::healingBonus;
    }
    return AnalysisStat::atk;
}

std::array<double, 2> evalRow(Rule rule, const CardInputs& in, const PanelContext& c) {
    std::array<double, 2> gains{pairGain(rule, 0, in, c), 0.0};
    if (analysisStatInfo(statOf(rule)).pair()) gains[1] = pairGain(rule, 1, in, c);
    return gains;
}

void nahidaExtras(const PanelContext& c, Int m, std::vector<double>& out) {
    out.clear();
    if (c.s.nahidaillusoryheartOn && c.s.nahidapartypyrocount == 1)
        out.push_back(c.r.nahidaillusoryheart1pyrodmgratio);
    else if (c.s.nahidaillusoryheartOn && c.s.nahidapartypyrocount == 2)
        out.push_back(c.r.nahidaillusoryheart2pyrodmgratio);
    if (m > 200) out.push_back(std::min(static_cast<double>(m - 200) * 0.1, 80.0));
}

double nahidaCritRate(Int m) {
    return m > 200 ? std::min(static_cast<double>(m - 200) * 0.03, 24.0) : 0.0;
}

void addNormalAttackFlats(const PanelContext& c, double& base) {
    if (c.s.echo4On) base += c.r.totalatk * 35.28 / 100;
    // A level or party count outside the tables (only a state set by hand carries one) adds
    // nothing rather than failing while the dialog is drawn.
    if (c.s.yunjinqOn)
        base += static_cast<double>(c.s.yunjindef) *
                (rowfn::safeAt(yunjinqlvtoratio, c.s.yunjinqlv) +
                 rowfn::safeAt(yunjinpartynumtoratio, c.s.yunjinpartynum)) /
                100;
}

}  // namespace analysis

const AnalysisStatInfo& analysisStatInfo(AnalysisStat stat) {
    return analysis::statRow(stat).info;
}
