// The headline rows of the damage card by character, in the order in which the card tests the
// characters: the first nineteen, then the other seventeen. Wanderer has two blocks with
// Alhaitham's between them; Nilou's two forms exclude each other.
#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

#include "panels/card_row_table.h"
#include "panels/material_colors.h"
#include "utils/number_text.h"

namespace {
using K = AttackKind;
using E = DmgElement;

// Short names for the panel macros so each table row stays readable.
#define IF PANEL_IF
#define VAL PANEL_VAL
// Each title is a lambda that joins its pieces with rowfn::cat when the card is built. c is marked
// maybe_unused so a title made only of literals still compiles cleanly.
#define TITLE(...) \
    []([[maybe_unused]] const PanelContext& c) -> std::string { return rowfn::cat(__VA_ARGS__); }
// Each hit list is a lambda that appends to the CardHits it is given. The body is pasted in as
// statements, so a row may run several of them, as the Wanderer burst row does.
#define HITS(...) \
    []([[maybe_unused]] const PanelContext& c, [[maybe_unused]] CardHits& h) { __VA_ARGS__; }
// Usable only inside TITLE and HITS bodies, where c is the lambda's parameter.
#define T(key) c.tr(key)

// Each helper pairs a ratio with the key of the stat it scales, so one hit can sum several stat
// terms.
BaseSectionItem atk(double ratio) {
    return {ratio, "allatk"};
}
BaseSectionItem def(double ratio) {
    return {ratio, "alldef"};
}
BaseSectionItem hp(double ratio) {
    return {ratio, "allHP"};
}
BaseSectionItem em(double ratio) {
    return {ratio, "allEM"};
}

// A real in its default text form: shortest, with ".0" when whole.
std::string v(double x) {
    // Thin wrappers that keep the table's number formatting short.
    return numtext::shortest(x);
}
// One decimal, e.g. 180 gives "180.0".
std::string d1(double x) {
    return numtext::fixed(x, 1);
}
// Two decimals, e.g. 12.3 gives "12.30".
std::string d2(double x) {
    return numtext::fixed(x, 2);
}
// Rounded to two decimals, then in the default text form (82.50 → "82.5").
std::string d2trimmed(double x) {
    // First fix the value at two decimals as text, e.g. 123.456 gives "123.46".
    const std::string text = numtext::fixed(x, 2);
    double rounded = x;
    // Parses that text back; if parsing fails, rounded keeps x unrounded.
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    // Reprinting in shortest form drops the trailing zeros, so "123.46" stays and 82.50 becomes
    // "82.5".
    return numtext::shortest(rounded);
}

// Appends one hit: its stat terms, extra damage bonuses, whether it skips the reaction, and a
// multiplier. Callers use that multiplier both as a repeat count and as a reaction factor.
void add(CardHits& h, std::initializer_list<BaseSectionItem> terms,
         std::initializer_list<double> bonuses = {}, bool ignoreReaction = false,
         double count = 1) {
    h.push_back({terms, bonuses, ignoreReaction, count});
}
// One hit of a single row.
void single(CardHits& h, std::initializer_list<BaseSectionItem> terms,
            std::initializer_list<double> bonuses = {}) {
    // The same as add with the defaults: counted once, and able to react.
    add(h, terms, bonuses);
}

// The reaction factor as a multiplier, e.g. times 1.5 with vaporizemult 120 gives 1.8.
double vaporize(const PanelContext& c, double times) {
    return times * c.r.vaporizemult / 100;
}
// The Bond of Life percent from the results, which the Arlecchino and Clorinde helpers branch on.
double bond(const PanelContext& c) {
    return c.r.lifebondpercent;
}

// The two parts of one shot share the same count. Only the bloom part takes the amosdmgbonus bonus
// from the results.
void frostflakeArrows(const PanelContext& c, CardHits& h, double count) {
    add(h, {atk(c.r.ganyufrostflakearrowdmgratio)}, {}, false, count);
    // Because both parts take count, the melt row's 1.5 * meltmult / 100 scales the whole shot.
    add(h, {atk(c.r.ganyufrostflakearrowbloomdmgratio)}, {c.r.amosdmgbonus}, false, count);
}

// The attack string under Niwabi Fire-Dance; the fifth hit keeps its own multiplier. With a
// reaction the first, fourth and last arrows vaporize.
void teikaLoop(const PanelContext& c, CardHits& h, bool vaporizes) {
    // The dance bonus as a fraction, applied to the first six hits; the seventh uses hit5ratio
    // unscaled.
    const double y = c.r.yoimiyateikafiredancebonusratio / 100;
    // hit1 and hit4 each appear twice, giving seven arrows in the order 1, 1, 2, 3, 4, 4, 5.
    const double hits[7] = {c.r.hit1ratio * y, c.r.hit1ratio * y, c.r.hit2ratio * y,
                            c.r.hit3ratio * y, c.r.hit4ratio * y, c.r.hit4ratio * y,
                            c.r.hit5ratio};
    for (int i = 0; i < 7; ++i) {
        // Indices 0, 3 and 6 are the first, fourth and seventh arrows.
        const bool reacts = vaporizes && (i == 0 || i == 3 || i == 6);
        // Reacting arrows carry the vaporize factor as their multiplier; the others keep 1.
        add(h, {atk(hits[i])}, {}, false, reacts ? vaporize(c, 1.5) : 1);
    }
}

// Without the rite there are five hits (hit1, hit2, hit3 twice, hit4), and each one ignores
// reactions.
void cynoLoop(const PanelContext& c, CardHits& h) {
    if (!c.s.cynosacredriteOn) {
        for (double ratio :
             {c.r.hit1ratio, c.r.hit2ratio, c.r.hit3ratio, c.r.hit3ratio, c.r.hit4ratio})
            add(h, {atk(ratio)}, {}, true);
        // The early return keeps the two attack strings apart.
        return;
    }
    // With the rite there are six hits, with hit4 twice and hit5 added. Only the first hit and the
    // first hit4 can react; the rest ignore the reaction.
    const std::pair<double, bool> hits[6] = {{c.r.hit1ratio, false}, {c.r.hit2ratio, true},
                                             {c.r.hit3ratio, true},  {c.r.hit4ratio, false},
                                             {c.r.hit4ratio, true},  {c.r.hit5ratio, true}};
    for (const auto& [ratio, ignoreReaction] : hits) {
        // A default hit is filled term by term, because the number of terms depends on a switch.
        CardHit& hit = h.emplace_back();
        hit.terms.push_back(atk(ratio));
        // Authority nine adds a second term, EM at ratio 150, to every hit.
        if (c.s.cynoauthoritynineOn) hit.terms.push_back(em(150));
        hit.ignoreReaction = ignoreReaction;
    }
}

// A single hit built from one ATK term and one EM term.
void triKarma(const PanelContext& c, CardHits& h) {
    CardHit& hit = h.emplace_back();
    hit.terms = {atk(c.r.nahidatrikarmapurificationatkdmgratio),
                 em(c.r.nahidatrikarmapurificationemdmgratio)};
    // A pyro count of 1 or 2 selects one bonus. Any other count, or the switch being off, adds
    // none.
    if (c.s.nahidaillusoryheartOn && c.s.nahidapartypyrocount == 1)
        hit.bonuses.push_back(c.r.nahidaillusoryheart1pyrodmgratio);
    if (c.s.nahidaillusoryheartOn && c.s.nahidapartypyrocount == 2)
        hit.bonuses.push_back(c.r.nahidaillusoryheart2pyrodmgratio);
    // Each point of EM above 200 adds 0.1 bonus, capped at 80: EM 400 gives 20, and EM 1000 or
    // more gives 80. The row's crit rate uses the same threshold at 0.03 per point, capped at 24.
    if (c.r.totalem > 200)
        hit.bonuses.push_back(std::min(static_cast<double>(c.r.totalem - 200) * 0.1, 80.0));
}

// Ten hits: the first attack, eight consecutive slashes, then the last attack.
void starwardSword(const PanelContext& c, CardHits& h) {
    add(h, {atk(c.r.keqingstarwardswordfirstattackdmgratio)});
    // The last argument is ignoreReaction, so only slashes 3 and 6 of the eight react.
    for (int i = 1; i <= 8; ++i)
        add(h, {atk(c.r.keqingstarwardswordconsecutiveslashdmgratio)}, {}, i != 3 && i != 6);
    add(h, {atk(c.r.keqingstarwardswordlastattackdmgratio)});
}

// Four plain normal hits with no bonuses.
void plainLoop(const PanelContext& c, CardHits& h) {
    for (double ratio : {c.r.hit1ratio, c.r.hit2ratio, c.r.hit3ratio, c.r.hit4ratio})
        add(h, {atk(ratio)});
}

// Both C6 switches can add an HP term to the same hit, so with both on each hit has three terms.
void furinaLoop(const PanelContext& c, CardHits& h) {
    for (double ratio : {c.r.hit1ratio, c.r.hit2ratio, c.r.hit3ratio, c.r.hit4ratio}) {
        CardHit& hit = h.emplace_back();
        hit.terms.push_back(atk(ratio));
        if (c.s.furinac6On1) hit.terms.push_back(hp(18));
        if (c.s.furinac6On2) hit.terms.push_back(hp(25));
    }
}

void wriothesleyLoop(const PanelContext& c, CardHits& h) {
    // Ice fang turns the enhanced ratio into a multiplier on every hit ratio (e.g. 150 gives 1.5);
    // otherwise the multiplier is 1.
    const double k =
        c.s.wriothesleyicefangrushOn ? c.r.wriothesleyenhancedrepellingfistdmgratio / 100 : 1;
    // Six hits, with hit4 taken twice.
    for (double ratio :
         {c.r.hit1ratio, c.r.hit2ratio, c.r.hit3ratio, c.r.hit4ratio, c.r.hit4ratio, c.r.hit5ratio})
        add(h, {atk(ratio * k)});
}

// Each hit adds the Masque of the Red Death on a Bond of Life that drops by 7.5 points from
// one hit to the next; a hit whose threshold the Bond does not reach adds nothing.
void arlecchinoLoop(const PanelContext& c, CardHits& h) {
    const double b = bond(c);
    // The switch adds 100 to the bonus ratio from the results.
    const double masque =
        (c.s.arlecchinomasquereddeathOn ? 100 : 0) + c.r.arlecchinomasquereddeathbonusratio;
    // Seven hits, with hit4 twice, ending at hit6.
    const double ratios[7] = {c.r.hit1ratio, c.r.hit2ratio, c.r.hit3ratio, c.r.hit4ratio,
                              c.r.hit4ratio, c.r.hit5ratio, c.r.hit6ratio};
    for (int i = 0; i < 7; ++i) {
        // The drop grows by 7.5 per hit: 0, 7.5, and so on up to 45.
        const double drop = 7.5 * i;
        // The first five hits need 30 Bond; the last two need their own drop, 37.5 and 45.
        const double threshold = i < 5 ? 30 : drop;
        // For Bond 60 the shares are 60, 52.5, 45, 37.5, 30, 22.5 and 15. For Bond 20 every share
        // is 0, because 20 is below 30 and below both later thresholds.
        const double share = b >= threshold ? b - drop : 0;
        // The Masque becomes a second ATK term, e.g. masque 100 with share 60 adds atk(60).
        add(h, {atk(ratios[i]), atk(masque * share / 100)});
    }
}

void lastLightfall(const PanelContext& c, CardHits& h) {
    // The bonus is twice the Bond, capped at 200: Bond 80 gives 160 and Bond 120 gives 200. With
    // the switch off it is 0.
    const double bonus = c.s.clorindelastlightfallbondOn ? std::min(2 * bond(c), 200.0) : 0;
    // Five hits share the same ratio and bonus. Hits 2, 3 and 5 ignore the reaction, so only hits
    // 1 and 4 react.
    for (int i = 1; i <= 5; ++i)
        add(h, {atk(c.r.clorindelastlightfalldmgratio)}, {bonus}, i == 2 || i == 3 || i == 5);
}

// Maps the stack count to a multiplier: 0 gives 1, 1 gives 1.1, 2 gives 1.25, and any other value
// gives 1.6.
double neuvilletteStacks(Int stacks) {
    return stacks == 0 ? 1 : stacks == 1 ? 1.1 : stacks == 2 ? 1.25 : 1.6;
}

// HP-scaled plus flat shield healing, times both healing bonuses. E.g. ratio 1 at 50000 HP plus a
// fix of 1000 gives 1500, and a 20% healing bonus makes it 1800.
double seamlessShieldHealing(const PanelContext& c) {
    return (c.r.baizhuseamlessshieldhealingratio * c.r.totalhp / 100 +
            c.r.baizhuseamlessshieldhealingfixratio) *
           (1 + c.r.healingbonus / 100 + c.r.incominghealingbonus / 100);
}

// A Bond of 100 or more picks the first ratio; anything less picks the second.
double swiftHunt(const PanelContext& c) {
    return bond(c) >= 100 ? c.r.clorindeswifthuntdmg1ratio : c.r.clorindeswifthuntdmg2ratio;
}
// Three branches: Bond exactly 0, Bond of 100 or more, and everything in between.
double impaleTheNight(const PanelContext& c) {
    return bond(c) == 0     ? c.r.clorindeimpalenightdmg1ratio
           : bond(c) >= 100 ? c.r.clorindeimpalenightdmg3ratio
                            : c.r.clorindeimpalenightdmg2ratio;
}

// 60 plus 20 per stack while the switch is on, e.g. 2 stacks give 100; off gives 0.
double lyneyBonus(const PanelContext& c) {
    return c.s.lyneyconclusiveovationOn
               ? 60 + 20 * static_cast<double>(c.s.lyneyconclusiveovationstack)
               : 0;
}

// Read several times in the Navia row. The bonus is 15 per stack minus 45 from 4 stacks on (4
// gives 15). Crit rate is 12 per stack up to 3 stacks (at most 36). Crit damage is 45 per stack
// above 3 (4 gives 45).
Int naviaStacks(const PanelContext& c) {
    return c.s.naviacrystalshrapnelstack;
}

// A character's rows sit together in list order, except the Wanderer's two blocks around the
// Alhaitham rows. Omitted fields keep CardRowDesc's defaults, and the bar rows carry no hits. A
// row with shown appears only while its condition holds, which keeps the two Nilou rows exclusive.
// Titles and hits compute the same ratio expression separately, so a change to one must be made to
// the other. The Wanderer burst row calls add, then uses h.back() to reach that fresh hit for the
// C2 bonus.
const CardRowDesc kRows[] = {
    // Ganyu
    {.character = "10000037",
     .title = TITLE(T("Frostflake Arrow All"), ":"),
     .hits = HITS(frostflakeArrows(c, h, 1)),
     .element = E::cryo,
     .attack = K::charged},
    {.character = "10000037",
     .title = TITLE(T("Frostflake Arrow All"), T("Melt"), ":(", d1(c.r.meltmult * 1.5), "%)"),
     .hits = HITS(frostflakeArrows(c, h, 1.5 * c.r.meltmult / 100)),
     .element = E::cryo,
     .attack = K::charged},
    // Yoimiya
    {.character = "10000049",
     .title = TITLE(T("Teika Fire Dance"), "/", T("per loop"), ":"),
     .hits = HITS(teikaLoop(c, h, false)),
     .element = E::pyro,
     .attack = K::normal},
    {.character = "10000049",
     .title = TITLE(T("Teika Fire Dance"), "/", T("per loop"), T("Vaporize"), ":147Type"),
     .hits = HITS(teikaLoop(c, h, true)),
     .element = E::pyro,
     .attack = K::normal},
    // Kamisato Ayaka
    {.character = "10000002",
     .title = TITLE(T("Charged Attack Damage"), ":(", v(c.r.chargedatkratio), "% ×3)"),
     .hits = HITS(single(h, {atk(c.r.chargedatkratio)})),
     .element = E::cryo,
     .elementIf = IF(c.s.ayakahyoukaOn),
     .otherElement = E::physical,
     .attack = K::charged},
    {.character = "10000002",
     .title =
         TITLE(T("Soumetsu(Cutting)"), ":(", v(c.r.ayakakamisatoartsoumetsucuttingdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.ayakakamisatoartsoumetsucuttingdmgratio)})),
     .element = E::cryo,
     .attack = K::burst},
    // Raiden Shogun
    {.character = "10000052",
     .title = TITLE(
         T("Musounohitotachi"), ":(", v(c.r.raidenmusoumusounohitotachiratio), "%) + ",
         T("Resolve Bonus"), ":(",
         d2(c.r.raidenresolvebonusinitratio* static_cast<double>(c.s.raidenresolvestack)), "%)"),
     .hits = HITS(single(
         h, {atk(c.r.raidenmusoumusounohitotachiratio +
                 c.r.raidenresolvebonusinitratio * static_cast<double>(c.s.raidenresolvestack))})),
     .element = E::electro,
     .attack = K::burst,
     .ignoreDef = VAL(c.s.raidenc2On ? 60 : 0)},
    // Eula
    {.character = "10000051",
     .title = TITLE(T("Lightfall Sword"), ":(",
                    d2trimmed(c.r.eulalightfallswordbasedmgratio +
                              c.r.eulalightfallswordperstackdmgratio *
                                  static_cast<double>(c.s.eulaglacialilluminationstack)),
                    "%)"),
     .hits = HITS(single(h,
                         {atk(c.r.eulalightfallswordbasedmgratio +
                              c.r.eulalightfallswordperstackdmgratio *
                                  static_cast<double>(c.s.eulaglacialilluminationstack))},
                         {c.s.eulac4On ? 25.0 : 0.0})),
     .element = E::physical,
     .attack = K::burst},
    // Hu Tao
    {.character = "10000046",
     .title = TITLE(T("Charged Attack Damage"), ":(", v(c.r.chargedatkratio), "%) ", T("Vaporize"),
                    ":(", d1(c.r.vaporizemult * 1.5), "%)"),
     .hits = HITS(single(h, {atk(c.r.chargedatkratio)})),
     .element = E::pyro,
     .attack = K::charged,
     .factor = VAL(vaporize(c, 1.5))},
    {.character = "10000046",
     .title = TITLE(
         T("Spirit Soother DMG"), ":(",
         v(c.s.hpbelow50On ? c.r.hutaospiritsootherlowhpdmgratio : c.r.hutaospiritsootherdmgratio),
         "%)", T("Vaporize"), ":(", d1(c.r.vaporizemult * 1.5), "%)"),
     .hits = HITS(single(h, {atk(c.s.hpbelow50On ? c.r.hutaospiritsootherlowhpdmgratio
                                                 : c.r.hutaospiritsootherdmgratio)})),
     .element = E::pyro,
     .attack = K::burst,
     .factor = VAL(vaporize(c, 1.5))},
    // Arataki Itto
    {.character = "10000057",
     .title = TITLE(T("Arataki Kesagiri Combo Slash"), ":(",
                    v(c.r.ittoaratakikesagiricomboslashdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.ittoaratakikesagiricomboslashdmgratio),
                             def(c.s.ittobloodlineoniOn ? 35 : 0)})),
     .element = E::geo,
     .elementIf = IF(c.s.ittoroyaldescentOn),
     .otherElement = E::physical,
     .attack = K::charged},
    // Xiao
    {.character = "10000026",
     .title = TITLE(T("High Plunge Damage"), ":(", v(c.r.highplungeratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.highplungeratio)})),
     .element = E::anemo,
     .elementIf = IF(c.s.xiaobaneallevilOn),
     .otherElement = E::physical,
     .attack = K::plunge},
    {.character = "10000026",
     .title = TITLE(T("Lemniscatic Wind Cycling DMG"), ":(",
                    d2trimmed(c.r.xiaolemniscaticwindcyclingdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.xiaolemniscaticwindcyclingdmgratio)})),
     .element = E::anemo,
     .attack = K::skill},
    // Zhongli
    {.character = "10000030",
     .title = TITLE(T("Planet Befall DMG"), ":(", v(c.r.zhongliplanetbefalldmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.zhongliplanetbefalldmgratio), hp(33)})),
     .element = E::geo,
     .attack = K::burst},
    // Yae Miko
    {.character = "10000058",
     .title = TITLE(T("Yakan Evocation: Sesshou Sakura DMG"), ":(",
                    v(c.r.yaesesshousakuralvdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.yaesesshousakuralvdmgratio)})),
     .element = E::electro,
     .attack = K::skill,
     .ignoreDef = VAL(c.s.yaec6On ? 60 : 0)},
    {.character = "10000058",
     .title = TITLE(T("Tenko Thunderbolt DMG"), ":(", v(c.r.yaetenkothunderboltdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.yaetenkothunderboltdmgratio)})),
     .element = E::electro,
     .attack = K::burst},
    // Kamisato Ayato
    {.character = "10000066",
     .title = TITLE(T("Shunsuiken 1-Hit Damage"), ":(", v(c.r.ayatoshunsuiken1hitdmgratio), "%)"),
     .hits = HITS(single(
         h,
         {atk(c.r.ayatoshunsuiken1hitdmgratio),
          hp(c.r.ayatonamisendmgbonusratio* static_cast<double>(c.s.ayatonamisenstack))},
         {c.s.ayatoc1On ? 40.0 : 0.0})),
     .element = E::hydro,
     .attack = K::normal},
    // Xingqiu
    {.character = "10000025",
     .title = TITLE(T("Guhua Sword:Raincutter rain sword Damage"), ":(",
                    v(c.r.xingqiuguhuaswordraincutterdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.xingqiuguhuaswordraincutterdmgratio)})),
     .element = E::hydro,
     .attack = K::burst},
    // Xiangling
    {.character = "10000023",
     .title = TITLE(T("Pyronado Damage"), ":(", v(c.r.xianglingpyronadodmgratio), "%) ",
                    T("Vaporize"), ":(", d1(c.r.vaporizemult * 1.5), "%)"),
     .hits = HITS(single(h, {atk(c.r.xianglingpyronadodmgratio)})),
     .element = E::pyro,
     .attack = K::burst,
     .factor = VAL(vaporize(c, 1.5))},
    // Yelan
    {.character = "10000060",
     .title = TITLE(T("Lingering Lifeline Damage"), ":(", v(c.r.yelanlingeringlifelinedmgratio),
                    "%)", T("Vaporize"), ":(", d1(c.r.vaporizemult * 2), "%)"),
     .hits = HITS(single(h, {hp(c.r.yelanlingeringlifelinedmgratio)})),
     .element = E::hydro,
     .attack = K::skill,
     .factor = VAL(vaporize(c, 2))},
    {.character = "10000060",
     .title =
         TITLE(T("Exquisite Throw Damage"), ":(", v(c.r.yelanexquisitethrowdmgratio), "% × 3)"),
     .hits = HITS(single(h, {hp(c.r.yelanexquisitethrowdmgratio)})),
     .element = E::hydro,
     .attack = K::burst},
    // Tartaglia
    {.character = "10000033",
     .title = TITLE(T("Havoc:Obliteration Melee Damage"), ":(",
                    v(c.r.tartagliahavocobliterationmeleedmgratio), "%) ", T("Vaporize"), ":(",
                    d1(c.r.vaporizemult * 2), "%)"),
     .hits = HITS(single(h, {atk(c.r.tartagliahavocobliterationmeleedmgratio)})),
     .element = E::hydro,
     .attack = K::burst,
     .factor = VAL(vaporize(c, 2))},
    // Sangonomiya Kokomi
    {.character = "10000054",
     .title = TITLE(T("Charged Attack Damage"), ":(", v(c.r.chargedatkratio), "%)"),
     .hits = HITS(single(
         h, {atk(c.r.chargedatkratio),
             hp(c.s.kokominereidascensionOn
                    ? c.r.kokominereidsascensionchargedattackdmgratio + 0.15 * c.r.healingbonus
                    : 0)})),
     .element = E::hydro,
     .attack = K::charged},
    {.character = "10000054",
     .kind = CardRowKind::bar,
     .title = TITLE(T("Bake Kurage Regeneration"), ":(", d1(c.r.kokomikurageheal), ")"),
     .gapAfter = 10,
     .barWidth = 400,
     .barHeight = 10,
     .barColour = mc::greenAccent400},
    // Tighnari
    {.character = "10000069",
     .title = TITLE(T("Clusterbloom Arrow DMG"), ":(", v(c.r.tighnariclusterbloomarrowdmgratio),
                    "%) ×4"),
     .hits = HITS(single(h, {atk(c.r.tighnariclusterbloomarrowdmgratio)})),
     .element = E::dendro,
     .attack = K::charged,
     .critRate = VAL(c.s.tighnaric1On ? 15 : 0)},
    // Cyno
    {.character = "10000071",
     .title = TITLE(T("Normal Attack Damage"), "/", T("per loop"), ":"),
     .hits = HITS(cynoLoop(c, h)),
     .element = E::electro,
     .elementIf = IF(c.s.cynosacredriteOn),
     .otherElement = E::physical,
     .attack = K::normal},
    // Nilou: the Bountiful Cores alone, or with Nahida's second constellation their crits
    {.character = "10000070",
     .kind = CardRowKind::bar,
     .title = TITLE(T("Bountiful Cores Bloom"), ":(", d1(c.r.bountifulcorebloommult * 4), "%) ",
                    T("DMG"), ":", d1(c.r.bountifulcorebloomdmg)),
     .shown = IF(!c.s.nahidaconstellation2On2),
     .gapAfter = 10,
     .barWidth = 800,
     .barHeight = 10,
     .barColour = mc::green},
    {.character = "10000070",
     .kind = CardRowKind::reaction,
     .title = TITLE(T("Bountiful Cores Bloom"), ":(", d1(c.r.bountifulcorebloommult * 4), "%) ",
                    T("DMG"), ":", d1(c.r.bountifulcorebloomdmg)),
     .shown = IF(c.s.nahidaconstellation2On2),
     .element = E::dendro,
     .factor = VAL(c.r.bountifulcorebloomdmg)},

    // Nahida
    {.character = "10000073",
     .title = TITLE(T("Tri-Karma Purification DMG")),
     .hits = HITS(triKarma(c, h)),
     .element = E::dendro,
     .attack = K::skill,
     .critRate = VAL(
         c.r.totalem <= 200 ? 0.0 : std::min(static_cast<double>(c.r.totalem - 200) * 0.03, 24.0))},
    // Keqing
    {.character = "10000042",
     .title = TITLE(T("Stellar Restoration Slashing DMG"), ":(",
                    v(c.r.keqingstellarrestorationslashingdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.keqingstellarrestorationslashingdmgratio)})),
     .element = E::electro,
     .attack = K::skill},
    {.character = "10000042",
     .title = TITLE(T("Starward Sword whole DMG"), ":"),
     .hits = HITS(starwardSword(c, h)),
     .element = E::electro,
     .attack = K::burst},
    // Fischl
    {.character = "10000031",
     .title = TITLE(T("Oz’s ATK DMG"), ":(", v(c.r.fischlozatkdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.fischlozatkdmgratio)})),
     .element = E::electro,
     .attack = K::skill},
    // Wanderer, first block
    {.character = "10000075",
     .title = TITLE(T("Kuugo: Fushoudan 1-Hit DMG"), ":(", v(c.r.wandererkuugofushoudandmgratio),
                    "%", T("1-Hit Damage"), ")"),
     .hits = HITS(single(h, {atk(c.r.hit1ratio * c.r.wandererkuugofushoudandmgratio / 100)})),
     .element = E::anemo,
     .attack = K::normal},
    // Alhaitham
    {.character = "10000078",
     .title = TITLE(T("Universality: An Elaboration on Form Rush DMG"), ":(",
                    v(c.r.alhaithamuniversalityatkratio), "%ATK + ",
                    v(c.r.alhaithamuniversalityemratio), "%EM)"),
     .hits = HITS(
         single(h, {atk(c.r.alhaithamuniversalityatkratio), em(c.r.alhaithamuniversalityemratio)})),
     .element = E::dendro,
     .attack = K::skill,
     .gapAfter = 10},
    {.character = "10000078",
     .title = TITLE(T("Particular Field: Fetters of Phenomena Single Instance DMG"), ":(",
                    v(c.r.alhaithamparticularfieldatkratio), "%ATK + ",
                    v(c.r.alhaithamparticularfieldemratio), "%)"),
     .hits = HITS(single(
         h, {atk(c.r.alhaithamparticularfieldatkratio), em(c.r.alhaithamparticularfieldemratio)},
         {std::min(static_cast<double>(c.r.totalem) * 0.1, 100.0)})),
     .element = E::dendro,
     .attack = K::burst},
    // Wanderer, second block
    {.character = "10000075",
     .title = TITLE(T("Kyougen: Five Ceremonial Plays DMG"), ":(",
                    v(c.r.wandererkyougenfiveceremonialplaysdmgratio), "% ×5)"),
     .hits = HITS(add(h, {atk(c.r.wandererkyougenfiveceremonialplaysdmgratio)});
                  if (c.s.wandererc2On) h.back().bonuses.push_back(
                      4 * static_cast<double>(c.s.wandererc2value))),
     .element = E::anemo,
     .attack = K::burst},
    // Dehya
    {.character = "10000079",
     .title = TITLE(T("Molten Inferno:Field DMG"), ":(", v(c.r.dehyamolteninfernofieldatkdmgratio),
                    "%ATK + ", v(c.r.dehyamolteninfernofieldhpbonusratio), "%HP)"),
     .hits = HITS(single(h,
                         {atk(c.r.dehyamolteninfernofieldatkdmgratio),
                          hp(c.r.dehyamolteninfernofieldhpbonusratio), hp(c.s.dehyac1On ? 3.6 : 0)},
                         {c.s.dehyamolteninfernofieldOn ? 50.0 : 0.0})),
     .element = E::pyro,
     .attack = K::skill,
     .gapAfter = 10},
    {.character = "10000079",
     .title = TITLE(T("The Lioness' Bite: Flame-Mane's Fist DMG"), ":(",
                    v(c.r.dehyaflamemanefistatkratio), "%ATK + ", v(c.r.dehyaflamemanefisthpratio),
                    "%HP)"),
     .hits = HITS(single(h, {atk(c.r.dehyaflamemanefistatkratio), hp(c.r.dehyaflamemanefisthpratio),
                             hp(c.s.dehyac1On ? 6 : 0)})),
     .element = E::pyro,
     .attack = K::burst,
     .critRate = VAL(c.s.dehyalionessbiteOn ? 10 : 0),
     .critDmg =
         VAL(c.s.dehyalionessbiteOn ? 15 * static_cast<double>(c.s.dehyalionessbitestack) : 0.0)},
    // Baizhu
    {.character = "10000082",
     .title = TITLE(T("Spiritvein DMG"), ":(", v(c.r.baizhuspiritveindmgratio), "%",
                    c.s.baizhuspiritveindmgOn ? "+8%HP" : "", ")"),
     .hits = HITS(
         single(h, {atk(c.r.baizhuspiritveindmgratio), hp(c.s.baizhuspiritveindmgOn ? 8 : 0)})),
     .element = E::dendro,
     .attack = K::burst},
    {.character = "10000082",
     .kind = CardRowKind::bar,
     .title = TITLE(T("Seamless Shield Healing"), ":", d2(seamlessShieldHealing(c)), "(",
                    v(c.r.baizhuseamlessshieldhealingratio), "%HP+",
                    v(c.r.baizhuseamlessshieldhealingfixratio), ")"),
     .barWidth = 400,
     .barHeight = 20,
     .barColour = mc::greenAccent400},
    // Jean
    {.character = "10000003",
     .title = TITLE(T("Gale Blade DMG"), ":(", v(c.r.jeangalebladedmgratio), "%)"),
     .hits =
         HITS(single(h, {atk(c.r.jeangalebladedmgratio)}, {c.s.jeangalebladedmgOn ? 40.0 : 0.0})),
     .element = E::anemo,
     .attack = K::skill},
    {.character = "10000003",
     .title = TITLE(T("Dandelion Breeze Burst DMG"), ":(", v(c.r.jeandandelionbreezeburstdmgratio),
                    "%)"),
     .hits = HITS(single(h, {atk(c.r.jeandandelionbreezeburstdmgratio)})),
     .element = E::anemo,
     .attack = K::burst},
    // Lyney
    {.character = "10000084",
     .title = TITLE(T("Prop Arrow DMG"), ":(", v(c.r.lyneyproparrowdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.lyneyproparrowdmgratio)}, {lyneyBonus(c)})),
     .element = E::pyro,
     .attack = K::charged},
    {.character = "10000084",
     .title = TITLE(T("Explosive Firework DMG"), ":(", v(c.r.lyneyexplosivefireworkdmgratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.lyneyexplosivefireworkdmgratio)}, {lyneyBonus(c)})),
     .element = E::pyro,
     .attack = K::burst},
    // Noelle
    {.character = "10000034",
     .title = TITLE(T("4-Hit Damage"), ":(", v(c.r.hit4ratio), "%)"),
     .hits = HITS(single(h, {atk(c.r.hit4ratio)})),
     .element = E::geo,
     .elementIf = IF(c.s.noellesweepingtimeOn),
     .otherElement = E::physical,
     .attack = K::normal},
    {.character = "10000034",
     .title = TITLE(T("Normal Attack Damage"), "/", T("per loop"), ":"),
     .hits = HITS(plainLoop(c, h)),
     .element = E::geo,
     .elementIf = IF(c.s.noellesweepingtimeOn),
     .otherElement = E::physical,
     .attack = K::normal},
    // Neuvillette: the title shows the multiplier before the stacks scale it
    {.character = "10000087",
     .title = TITLE(T("ChargedAttack:Equitable Judgment DMG"), ":(",
                    v(c.r.neuvillettechargedattackequitablejudgmentdmgratio), "%HP)"),
     .hits = HITS(single(h, {hp(c.r.neuvillettechargedattackequitablejudgmentdmgratio *
                                neuvilletteStacks(c.s.neuvilletteheirstack))})),
     .element = E::hydro,
     .attack = K::charged,
     .critDmg =
         VAL(c.s.neuvilletteequitablejudgmentOn ? 14 * static_cast<double>(c.s.neuvilletteheirstack)
                                                : 0.0)},
    {.character = "10000087",
     .title = TITLE(T("O Tides, I Have Returned DMG"), ":(",
                    v(c.r.neuvilletteotidesreturneddmgratio), "%HP)"),
     .hits = HITS(single(h, {hp(c.r.neuvilletteotidesreturneddmgratio)})),
     .element = E::hydro,
     .attack = K::burst},
    // Furina
    {.character = "10000089",
     .title = TITLE(T("Normal Attack Damage"), "/", T("per loop"), ":"),
     .hits = HITS(furinaLoop(c, h)),
     .element = E::hydro,
     .elementIf = IF(c.s.furinac6On1),
     .otherElement = E::physical,
     .attack = K::normal},
    {.character = "10000089",
     .title = TITLE(T("Mademoiselle Crabaletta DMG"), ":(",
                    v(c.r.furinamademoisellecrabalettadmgratio), "%HP)"),
     .hits = HITS(single(h,
                         {hp(c.r.furinamademoisellecrabalettadmgratio *
                             (1 + 0.1 * static_cast<double>(c.s.furinahpover50count)))},
                         {std::min(c.r.totalhp * 0.7 / 1000, 28.0)})),
     .element = E::hydro,
     .attack = K::skill},
    // Wriothesley
    {.character = "10000086",
     .title = TITLE(
         c.s.wriothesleypleajusticeOn ? T("Rebuke: Vaulting Fist DMG") : T("Charged Attack Damage"),
         ":(", v(c.r.chargedatkratio), "%)"),
     .hits = HITS(single(
         h, {atk(c.r.chargedatkratio)},
         {c.s.wriothesleypleajusticeOn ? (c.s.wriothesleyrebukebonusOn ? 200.0 : 50.0) : 0.0})),
     .element = E::cryo,
     .attack = K::charged,
     .critRate = VAL(c.s.wriothesleypleajusticeOn && c.s.wriothesleyrebukeicicleOn ? 10 : 0),
     .critDmg = VAL(c.s.wriothesleypleajusticeOn && c.s.wriothesleyrebukeicicleOn ? 80 : 0)},
    {.character = "10000086",
     .title = TITLE(T("Normal Attack Damage"), "/", T("per loop"), ":"),
     .hits = HITS(wriothesleyLoop(c, h)),
     .element = E::cryo,
     .attack = K::normal},
    // Navia
    {.character = "10000091",
     .title = TITLE(T("Rosula Shardshot DMG"), "(11)", ":(",
                    v(c.r.naviarosulashardshotbasedmgratio), "% * 2)"),
     .hits =
         HITS(single(h, {atk(2 * c.r.naviarosulashardshotbasedmgratio)},
                     {naviaStacks(c) < 4 ? 0.0 : 15 * static_cast<double>(naviaStacks(c)) - 45})),
     .element = E::geo,
     .attack = K::skill,
     .critRate = VAL(c.s.naviacrceremonialcrystalshotOn
                         ? 12 * static_cast<double>(std::min<Int>(naviaStacks(c), 3))
                         : 0.0),
     .critDmg = VAL(c.s.naviacdceremonialcrystalshotOn && naviaStacks(c) >= 4
                        ? 45 * static_cast<double>(naviaStacks(c) - 3)
                        : 0.0)},
    // Chiori
    {.character = "10000094",
     .title = TITLE(T("Fluttering Hasode DMG"), "/", T("Coordinated Attack DMG"), ":(",
                    v(c.r.chioriflutteringhasodeatkdmgratio), "%ATK + ",
                    v(c.r.chioriflutteringhasodedefdmgratio), "%DEF)"),
     .hits = HITS(single(h, {atk(c.r.chioriflutteringhasodeatkdmgratio),
                             def(c.r.chioriflutteringhasodedefdmgratio)})),
     .element = E::geo,
     .attack = K::skill,
     .gapAfter = 10},
    {.character = "10000094",
     .title = TITLE(T("Sode DMG"), ":(", v(c.r.chiorisodeatkdmgratio), "%ATK + ",
                    v(c.r.chiorisodedefdmgratio), "%DEF)"),
     .hits = HITS(single(h, {atk(c.r.chiorisodeatkdmgratio), def(c.r.chiorisodedefdmgratio)})),
     .element = E::geo,
     .attack = K::skill,
     .gapAfter = 10},
    // Arlecchino
    {.character = "10000096",
     .title = TITLE(T("Normal Attack Damage"), "/", T("per loop"), ":"),
     .hits = HITS(arlecchinoLoop(c, h)),
     .element = E::pyro,
     .elementIf = IF(bond(c) >= 30),
     .otherElement = E::physical,
     .attack = K::normal,
     .critRate = VAL(c.s.arlecchinobalemoonrisingdmgOn ? 10 : 0),
     .critDmg = VAL(c.s.arlecchinobalemoonrisingdmgOn ? 70 : 0),
     .gapAfter = 10},
    {.character = "10000096",
     .title =
         TITLE(T("Balemoon Rising DMG"), T("Vaporize"), ":(", d1(c.r.vaporizemult * 1.5), "%)"),
     .hits = HITS(single(h, {atk(c.r.arlecchinobalemoonrisingdmgratio),
                             atk(c.s.arlecchinobalemoonrisingdmgOn ? 700 * bond(c) / 100 : 0)})),
     .element = E::pyro,
     .attack = K::burst,
     .factor = VAL(vaporize(c, 1.5)),
     .critRate = VAL(c.s.arlecchinobalemoonrisingdmgOn ? 10 : 0),
     .critDmg = VAL(c.s.arlecchinobalemoonrisingdmgOn ? 70 : 0),
     .gapAfter = 10},
    // Clorinde
    {.character = "10000098",
     .title = TITLE(T("Swift Hunt DMG"), ":(", v(swiftHunt(c)), "%)"),
     .hits = HITS(single(h, {atk(swiftHunt(c))})),
     .element = E::electro,
     .attack = K::normal,
     .gapAfter = 10},
    {.character = "10000098",
     .title = TITLE(T("Impale the Night DMG"), ":(", v(impaleTheNight(c)), "%)"),
     .hits = HITS(single(h, {atk(impaleTheNight(c))})),
     .element = E::electro,
     .attack = K::normal,
     .gapAfter = 10},
    {.character = "10000098",
     .title = TITLE(T("Last Lightfall whole DMG"), ":"),
     .hits = HITS(lastLightfall(c, h)),
     .element = E::electro,
     .attack = K::burst,
     .gapAfter = 10},
};

// Characters whose headline rows are centred, matched by exact id.
constexpr std::array<std::string_view, 11> kCentred = {
    "10000037", "10000049", "10000002", "10000046", "10000026", "10000058",
    "10000060", "10000054", "10000070", "10000042", "10000078"};
}  // namespace

// The whole row table as a span, in list order.
std::span<const CardRowDesc> cardRowDescs() {
    return kRows;
}

// True only when the id matches an entry of kCentred exactly; the search is linear over the eleven
// ids.
bool cardRowsCentred(std::string_view character) {
    return std::find(kCentred.begin(), kCentred.end(), character) != kCentred.end();
}
