/*
 * Computes the damage of one hit from results(), switches() and GlobalState in nine fixed steps.
 * Steps one, two, five and six add flat amounts to a base, while steps three, four, seven and
 * eight build the crit, DMG-bonus and defence factors. The final result multiplies all of them
 * with the element's resistance multiplier. The hypothetical roll in DmgOptions raises the
 * statistic it names only within this computation. The text overload maps the damage rows' words
 * onto the enums through fixed tables and then calls the enum version.
 */
#include "utils/damage_formula.h"

#include <algorithm>
#include <array>

#include "calculator/global_state.h"
#include "variables/party_tables.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace {
// The index of the matching word is the enumerator, so each table must list its words in the
// enum's declaration order. For example, "cryo" sits at index 3 and gives DmgElement::cryo;
// unknown text gives the fallback.
template <class E, std::size_t N>
E fromTable(std::string_view text, const std::array<std::string_view, N>& words, E fallback) {
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == text) return static_cast<E>(i);
    return fallback;
}

constexpr std::array<std::string_view, 8> kElementWords = {"pyro",  "hydro", "electro", "cryo",
                                                           "anemo", "geo",   "dendro",  "physical"};
constexpr std::array<std::string_view, 6> kKindWords = {"normal", "charged", "plunge",
                                                        "skill",  "burst",   "other"};
// The table has three words for four enumerators, so CritMode::other is reached only as the
// fallback.
constexpr std::array<std::string_view, 3> kModeWords = {"nc", "c", "exp"};
// The empty first word maps "" to BonusRoll::none, which is the text overload's default
// bonusstring.
constexpr std::array<std::string_view, 14> kRollWords = {
    "",      "atk10", "atk58", "def10", "def73", "hp10", "hp58",
    "em100", "em23",  "cr10",  "cr39",  "cd10",  "cd78", "dmg10"};

}  // namespace

DmgElement dmgElementFromText(std::string_view t) { return fromTable(t, kElementWords, DmgElement::none); }
AttackKind attackKindFromText(std::string_view t) { return fromTable(t, kKindWords, AttackKind::other); }
CritMode critModeFromText(std::string_view t) { return fromTable(t, kModeWords, CritMode::other); }
BonusRoll bonusRollFromText(std::string_view t) { return fromTable(t, kRollWords, BonusRoll::none); }

double calcDMG(std::span<const BaseSectionItem> terms, std::span<const double> extraBonuses,
               DmgElement element, AttackKind kind, CritMode mode, double extraCr,
               const DmgOptions& opt) {
    const GlobalState& gs = GlobalState::instance();
    const Switches& sw = switches();
    const Results& r = results();
    const BonusRoll roll = opt.bonus;
    const std::string& weapon = gs.weaponSelect();
    const double refinement = static_cast<double>(gs.weaponRef());

    double base = 0.0;
    double extraCd = opt.alonebonusCD;
    double extraCrit = extraCr;

    // EM including the roll's extra EM; it feeds the foliar, hunter and EM-scaling terms. The
    // electro and dendro flats take their own em100 and em23 results instead.
    std::int64_t emPrime = r.totalem;
    if (roll == BonusRoll::em100) emPrime += 100;
    if (roll == BonusRoll::em23) emPrime += 23;

    // 1. Element.
    double elementBonus = 0.0;
    double resMult = 0.0;
    // The element chooses its DMG bonus and resistance multiplier. DmgElement::none leaves resMult
    // at 0, so the whole product is 0.
    switch (element) {
        case DmgElement::pyro: elementBonus = r.pyrodmgbonus; resMult = r.pyroresmult; break;
        case DmgElement::hydro: elementBonus = r.hydrodmgbonus; resMult = r.hydroresmult; break;
        case DmgElement::electro:
            elementBonus = r.electrodmgbonus;
            resMult = r.electroresmult;
            if (!opt.ignorereaction)
                base += roll == BonusRoll::em100 ? r.aggravateflatem100
                        : roll == BonusRoll::em23 ? r.aggravateflatem23
                                                  : r.aggravateflat;
            break;
        case DmgElement::cryo:
            elementBonus = r.cryodmgbonus;
            resMult = r.cryoresmult;
            if (sw.shenheepressOn || sw.shenheeholdOn)
                base +=
                    static_cast<double>(sw.shenheatk) * shenheelvtoratio.orZero(sw.shenheelv) / 100;
            break;
        case DmgElement::anemo:
            elementBonus = r.anemodmgbonus;
            resMult = r.anemoresmult;
            if (sw.faruzantalentOn) base += static_cast<double>(sw.faruzanbasicatk) * 32 / 100;
            break;
        case DmgElement::geo: elementBonus = r.geodmgbonus; resMult = r.georesmult; break;
        case DmgElement::dendro:
            elementBonus = r.dendrodmgbonus;
            resMult = r.dendroresmult;
            if (!opt.ignorereaction)
                base += roll == BonusRoll::em100 ? r.spreadflatem100
                        : roll == BonusRoll::em23 ? r.spreadflatem23
                                                  : r.spreadflat;
            break;
        case DmgElement::physical:
            elementBonus = r.physicaldmgbonus;
            resMult = r.physicalresmult;
            // The extra crit damage counts in both the "c" and "exp" modes, since both read
            // extraCd.
            if (sw.mikac6On) extraCd += 60;
            break;
        case DmgElement::none: break;
    }

    // 2. Attack kind.
    double kindBonus = 0.0;
    // Adds an EM-scaled flat only for normal and skill hits while weapon "11512" and its switch
    // are on. For example, refinement 1 and emPrime 800 give (30 + 90) / 100 × 800 = 960.
    const auto foliar = [&] {
        if (weapon == "11512" && sw.foliarOn)
            base += (30 * refinement + 90) / 100 * static_cast<double>(emPrime);
    };
    switch (kind) {
        case AttackKind::normal:
            kindBonus = r.normalatkdmgbonus;
            if (sw.yunjinqOn)
                base += static_cast<double>(sw.yunjindef) *
                        (yunjinqlvtoratio.orZero(sw.yunjinqlv) +
                         yunjinpartynumtoratio.orZero(sw.yunjinpartynum)) /
                        100;
            // At refinement 1 this adds (10 + 30) % = 40 % of total DEF.
            if (weapon == "12510") base += r.totaldef * (10 * refinement + 30) / 100;
            if (weapon == "14506") base += r.totalhp * (0.5 + 0.5 * refinement) / 100;
            // Normal hits get 70 % of ATK in crit mode, 35.28 % in expectation mode and nothing in
            // "nc".
            if (mode == CritMode::c && sw.echo4On) base += r.totalatk * 70 / 100;
            if (mode == CritMode::exp && sw.echo4On) base += r.totalatk * 35.28 / 100;
            foliar();
            break;
        case AttackKind::charged:
            kindBonus = r.chargedatkdmgbonus;
            if (weapon == "12510") base += r.totaldef * (10 * refinement + 30) / 100;
            if (weapon == "15511" && sw.hunterOn)
                base += static_cast<double>(emPrime * (40 * gs.weaponRef() + 120)) / 100;
            break;
        case AttackKind::plunge: kindBonus = r.plungeatkdmgbonus; break;
        case AttackKind::skill:
            kindBonus = r.skilldmgbonus;
            foliar();
            break;
        case AttackKind::burst: kindBonus = r.burstdmgbonus; break;
        case AttackKind::other: break;
    }

    // 3. Extra crit rate.
    if (weapon == "13415" && kind == AttackKind::burst) extraCrit += 4.5 + 1.5 * refinement;
    if (weapon == "11413" && kind == AttackKind::skill) extraCrit += 4.5 + 1.5 * refinement;
    if (sw.xianyuntalent1On && kind == AttackKind::plunge)
        extraCrit += static_cast<double>(2 * sw.xianyuntalentstack + 2);

    // 4. Crit factor.
    double critFactor = 1.0;
    // "nc" and other keep a factor of 1, "c" treats every hit as a crit, and "exp" takes the
    // expectation. For example, CD 150 and CR 60 give 1 + 1.5 × 60 / 100 = 1.9. CR is clamped to
    // 0–100, so 120 counts as 100; CD is not clamped.
    if (mode == CritMode::c) {
        critFactor = 1 + (r.totalcd + extraCd) / 100;
    } else if (mode == CritMode::exp) {
        double cd = r.totalcd + extraCd;
        if (roll == BonusRoll::cd10) cd += 10;
        if (roll == BonusRoll::cd78) cd += 7.8;
        cd /= 100;
        double cr = r.totalcr + extraCrit;
        if (roll == BonusRoll::cr10) cr += 10;
        if (roll == BonusRoll::cr39) cr += 3.9;
        cr = std::clamp(cr, 0.0, 100.0);
        critFactor = 1 + cd * cr / 100;
    }

    // 5. Terms, with the roll's extra statistic.
    double atk = r.totalatk, def = r.totaldef, hp = r.totalhp;
    if (roll == BonusRoll::atk10) atk += static_cast<double>(r.baseatk) * 10 / 100;
    if (roll == BonusRoll::atk58) atk += static_cast<double>(r.baseatk) * 5.8 / 100;
    if (roll == BonusRoll::def10) def += static_cast<double>(r.charbasedef) * 10 / 100;
    if (roll == BonusRoll::def73) def += static_cast<double>(r.charbasedef) * 7.3 / 100;
    if (roll == BonusRoll::hp10) hp += static_cast<double>(r.charbasehp) * 10 / 100;
    if (roll == BonusRoll::hp58) hp += static_cast<double>(r.charbasehp) * 5.8 / 100;
    // Ratios are percent of the stat, "fix" adds its ratio as a flat and "other" adds nothing. For
    // example, ratio 150 on 2000 ATK adds 3000.
    for (const BaseSectionItem& t : terms) {
        switch (t.kind) {
            case ScalingKind::allatk: base += t.ratio / 100 * atk; break;
            case ScalingKind::alldef: base += t.ratio / 100 * def; break;
            case ScalingKind::allHP: base += t.ratio / 100 * hp; break;
            case ScalingKind::allEM: base += t.ratio / 100 * static_cast<double>(emPrime); break;
            case ScalingKind::fix: base += t.ratio; break;
            case ScalingKind::other: break;
        }
    }

    // 6. Late flats.
    if (sw.daypast4On) base += static_cast<double>(sw.daypasthealing) * 0.08;
    if (sw.xianyuntalent2On && kind == AttackKind::plunge)
        base += static_cast<double>(std::min<std::int64_t>(sw.xianyunatk, 4500)) * (sw.xianyunc2On ? 4 : 2);
    // For example, 2000 ATK, enhancement off and 3 stacks give 2000 × 0.2 × 3 = 1200, below the
    // 1800 cap.
    if (sw.currentcharacter == "10000098" && (kind == AttackKind::normal || kind == AttackKind::burst)) {
        const double l = r.totalatk * (sw.clorindeenhanceOn ? 0.3 : 0.2) *
                         static_cast<double>(sw.clorindedarkshatteringflamestack);
        base += std::min(l, sw.clorindeenhanceOn ? 2700.0 : 1800.0);
    }

    // 7. DMG bonus factor.
    double f = 1 + elementBonus / 100 + kindBonus / 100 + r.dmgbonus / 100;
    if (roll == BonusRoll::dmg10) f += 0.1;
    for (double b : extraBonuses) f += b / 100;

    // 8. Defence factor. A reduction above 100 % would lift the factor above 1 (or divide by
    // zero or less): the factor counts at most 100 %, the stored reduction stays as typed.
    const double level = static_cast<double>(gs.level());
    // Only the upper side is clamped at 100; a negative reduction passes through and raises the
    // enemy's DEF term.
    const double reduction = static_cast<double>(std::min<std::int64_t>(r.defreduction, 100));
    // For example, level 90 against enemy level 90 with no reduction or ignore gives 190 / (190 +
    // 190) = 0.5.
    const double d = (level + 100) /
                     ((1 - reduction / 100) * (static_cast<double>(gs.enemyLevel()) + 100) *
                          (1 - opt.ignoreDef / 100) + 100 + level);

    // 9. Result.
    return base * f * (d * resMult) * critFactor;
}

double calcDMG(std::span<const BaseSectionItem> terms, std::span<const double> extraBonuses,
               std::string_view element, std::string_view kind, std::string_view mode,
               double extraCr, double alonebonusCD, std::string_view bonusstring,
               double ignoreDef, bool ignorereaction) {
    // An unknown element word becomes DmgElement::none, so the result is 0.
    return calcDMG(terms, extraBonuses, dmgElementFromText(element), attackKindFromText(kind),
                   critModeFromText(mode), extraCr,
                   DmgOptions{alonebonusCD, bonusRollFromText(bonusstring), ignoreDef, ignorereaction});
}
