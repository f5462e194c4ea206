/*
 * Builds the damage-analysis cards for the current character. A table pairs character ids with a
 * function that gathers the card's inputs from the engine's results and switches, the card's area,
 * its target text and the ordered rules of its rows. buildCards walks that table in order and
 * makes a card for every entry whose id list holds currentcharacter, evaluating each rule through
 * analysis::evalRow against the inputs gathered once for that card. An entry without an input
 * function yields a notice card with no rows. The remaining free functions turn an enemy
 * resistance into a multiplier and format a card's target, labels and gain texts through the
 * panel's translator.
 */
#include "panels/panel_analysis.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "panels/panel_analysis_rows.h"
#include "utils/number_text.h"

using analysis::CardInputs;
using analysis::Hit;
using analysis::Rule;

namespace {

// The RES element of a hit's element.
ElementType resistanceOf(DmgElement e) {
    switch (e) {
        case DmgElement::pyro:
            return ElementType::fire;
        case DmgElement::hydro:
            return ElementType::water;
        case DmgElement::electro:
            return ElementType::electric;
        case DmgElement::cryo:
            return ElementType::ice;
        case DmgElement::anemo:
            return ElementType::wind;
        case DmgElement::geo:
            return ElementType::rock;
        case DmgElement::dendro:
            return ElementType::grass;
        // Physical and none leave the switch here, as would any value not listed, and all of them
        // get the physical RES.
        case DmgElement::physical:
        case DmgElement::none:
            break;
    }
    return ElementType::physical;
}

// 1 + each bonus / 100, each divided on its own.
double bonusBase(std::initializer_list<double> bonuses) {
    // Starting at 1 makes the percents add on top of the base: {46.6, 20, 0} gives 1 + 0.466 + 0.2
    // = 1.666.
    double b = 1;
    for (double x : bonuses) b += x / 100;
    return b;
}

// A card on the damage formula: its hit, the RES row on the hit's element.
CardInputs hitCard(Hit hit) {
    CardInputs in;
    // resElement is read from hit before the move on the next line; swapping the two lines would
    // read a moved-from hit.
    in.resElement = resistanceOf(hit.element);
    in.hit = std::move(hit);
    return in;
}

Hit oneSection(double ratio, DmgElement element, AttackKind kind) {
    // A single section keyed "allatk" with the given ratio; callers append further sections to the
    // returned hit when the skill scales on more than one stat.
    Hit h;
    h.sections.emplace_back(ratio, "allatk");
    h.element = element;
    h.kind = kind;
    return h;
}

// A card in closed form: the crit rate it counts, its DMG bonus base and its RES element.
CardInputs closedCard(double critSum, double bonus, ElementType res) {
    CardInputs in;
    in.critSum = critSum;
    in.bonusBase = bonus;
    in.resElement = res;
    return in;
}

// A card whose hit is physical unless a state of the character infuses it: the element's DMG
// bonus and RES then take the place of the physical ones.
CardInputs infusedCard(const PanelContext& c, bool infused, double elementBonus,
                       ElementType element, double kindBonus) {
    // With infused false the base is 1 + physical + kind + general bonus over 100 and RES is
    // physical; with it true the element's bonus replaces the physical one and RES becomes that
    // element.
    const Results& r = c.r;
    return closedCard(
        r.totalcr, bonusBase({infused ? elementBonus : r.physicaldmgbonus, kindBonus, r.dmgbonus}),
        infused ? element : ElementType::physical);
}

// A normal-attack card: the multiplier of ATK and the whole damage base, whose parts the card
// has summed up to the flats that every normal attack gets.
CardInputs normalCard(const PanelContext& c, double multiplier, double base, double bonus) {
    // Every caller is a Hydro normal attack, so RES is fixed to water here.
    CardInputs in = closedCard(c.r.totalcr, bonus, ElementType::water);
    in.multiplier = multiplier;
    in.base = base;
    // The flats are added to in.base in place, so base must already hold the caller's whole sum
    // when this runs.
    analysis::addNormalAttackFlats(c, in.base);
    return in;
}

double hydroBurstBase(const PanelContext& c) {
    return bonusBase({c.r.hydrodmgbonus, c.r.burstdmgbonus, c.r.dmgbonus});
}

// --- The cards' inputs, one function per card ---

CardInputs ganyu(const PanelContext& c) {
    return hitCard(
        oneSection(c.r.ganyufrostflakearrowdmgratio, DmgElement::cryo, AttackKind::charged));
}
CardInputs yoimiya(const PanelContext& c) {
    // The ratio is the first hit's ratio scaled by the fire-dance percent: 50 and 160 give 50 *
    // 160 / 100 = 80.
    return hitCard(oneSection(c.r.hit1ratio * c.r.yoimiyateikafiredancebonusratio / 100,
                              DmgElement::pyro, AttackKind::normal));
}
CardInputs ayaka(const PanelContext& c) {
    return hitCard(oneSection(c.r.ayakakamisatoartsoumetsucuttingdmgratio, DmgElement::cryo,
                              AttackKind::burst));
}
CardInputs raiden(const PanelContext& c) {
    const Results& r = c.r;
    // The burst's own crit rate bonus is counted on top of the total crit rate for this card only.
    return closedCard(r.totalcr + r.burstcrbonus,
                      bonusBase({r.electrodmgbonus, r.burstdmgbonus, r.dmgbonus}),
                      ElementType::electric);
}
CardInputs hutao(const PanelContext& c) {
    return infusedCard(c, c.s.hutaoparamitapapilioOn, c.r.pyrodmgbonus, ElementType::fire,
                       c.r.chargedatkdmgbonus);
}
CardInputs eula(const PanelContext& c) {
    const Results& r = c.r;
    return closedCard(
        r.totalcr + r.burstcrbonus,
        bonusBase({r.physicaldmgbonus, r.dmgbonus, r.burstdmgbonus, c.s.eulac4On ? 25.0 : 0.0}),
        ElementType::physical);
}
CardInputs itto(const PanelContext& c) {
    return infusedCard(c, c.s.ittoroyaldescentOn, c.r.geodmgbonus, ElementType::rock,
                       c.r.chargedatkdmgbonus);
}
CardInputs xiao(const PanelContext& c) {
    return infusedCard(c, c.s.xiaobaneallevilOn, c.r.anemodmgbonus, ElementType::wind,
                       c.r.plungeatkdmgbonus);
}
CardInputs yae(const PanelContext& c) {
    const Results& r = c.r;
    return closedCard(r.totalcr + r.burstcrbonus,
                      bonusBase({r.electrodmgbonus, r.skilldmgbonus, r.dmgbonus}),
                      ElementType::electric);
}
CardInputs nahida(const PanelContext& c) {
    Hit h;
    h.sections.emplace_back(c.r.nahidatrikarmapurificationatkdmgratio, "allatk");
    h.sections.emplace_back(c.r.nahidatrikarmapurificationemdmgratio, "allEM");
    analysis::nahidaExtras(c, c.r.totalem, h.extras);
    h.element = DmgElement::dendro;
    h.kind = AttackKind::skill;
    // Total EM feeds both the extras filled above and this extra crit rate.
    h.bonusCR = analysis::nahidaCritRate(c.r.totalem);
    return hitCard(std::move(h));
}
CardInputs keqing(const PanelContext& c) {
    return hitCard(oneSection(c.r.keqingstarwardswordlastattackdmgratio, DmgElement::electro,
                              AttackKind::burst));
}
CardInputs alhaitham(const PanelContext& c) {
    Hit h = oneSection(c.r.alhaithamparticularfieldatkratio, DmgElement::dendro, AttackKind::burst);
    h.sections.emplace_back(c.r.alhaithamparticularfieldemratio, "allEM");
    // The EM extra is a tenth of total EM capped at 100: 800 EM gives 80, 1200 EM gives 100.
    h.extras.push_back(std::min(static_cast<double>(c.r.totalem) * 0.1, 100.0));
    return hitCard(std::move(h));
}
CardInputs chiori(const PanelContext& c) {
    Hit h = oneSection(c.r.chiorisodeatkdmgratio, DmgElement::geo, AttackKind::skill);
    h.sections.emplace_back(c.r.chiorisodedefdmgratio, "alldef");
    return hitCard(std::move(h));
}
CardInputs arlecchino(const PanelContext& c) {
    Hit h = oneSection(c.r.hit1ratio, DmgElement::pyro, AttackKind::normal);
    // The second section is the state's 100 plus the bonus ratio, scaled by the life bond percent:
    // on, 120 and 50 give (100 + 120) * 50 / 100 = 110.
    const double masque = c.s.arlecchinomasquereddeathOn ? 100 : 0;
    h.sections.emplace_back(
        (masque + c.r.arlecchinomasquereddeathbonusratio) * c.r.lifebondpercent / 100, "allatk");
    return hitCard(std::move(h));
}
CardInputs clorinde(const PanelContext& c) {
    const Results& r = c.r;
    return hitCard(oneSection(
        r.lifebondpercent >= 100 ? r.clorindeswifthuntdmg1ratio : r.clorindeswifthuntdmg2ratio,
        DmgElement::electro, AttackKind::normal));
}
CardInputs fischl(const PanelContext& c) {
    return hitCard(oneSection(c.r.fischlozatkdmgratio, DmgElement::electro, AttackKind::skill));
}
CardInputs wanderer(const PanelContext& c) {
    return hitCard(oneSection(c.r.hit1ratio * c.r.wandererkuugofushoudandmgratio / 100,
                              DmgElement::anemo, AttackKind::normal));
}
CardInputs ayato(const PanelContext& c) {
    const Results& r = c.r;
    const double bonus =
        bonusBase({r.hydrodmgbonus, r.normalatkdmgbonus, r.dmgbonus}) + (c.s.ayatoc1On ? 0.4 : 0.0);
    const double m = r.ayatoshunsuiken2hitdmgratio;
    return normalCard(c, m,
                      r.totalatk * m / 100 + r.totalhp * r.ayatonamisendmgbonusratio *
                                                 static_cast<double>(c.s.ayatonamisenstack) / 100,
                      bonus);
}
CardInputs xiangling(const PanelContext& c) {
    const Results& r = c.r;
    // The constellation 6 bonus counts in the Pyro total but not for Pyronado itself.
    const double pyro = c.s.xianglingc6On ? r.pyrodmgbonus - 15 : r.pyrodmgbonus;
    return closedCard(r.totalcr, bonusBase({pyro, r.burstdmgbonus, r.dmgbonus}), ElementType::fire);
}
CardInputs tartagliaMelee(const PanelContext& c) {
    return closedCard(c.r.totalcr, hydroBurstBase(c), ElementType::water);
}
CardInputs tartagliaRagingTide(const PanelContext& c) {
    const Results& r = c.r;
    const double m = r.tartagliaragingtide1hitdmgratio;
    // Unlike Ayato's card the base here is ATK times the ratio alone, with no HP part.
    return normalCard(c, m, r.totalatk * m / 100,
                      bonusBase({r.hydrodmgbonus, r.normalatkdmgbonus, r.dmgbonus}));
}
CardInputs lyney(const PanelContext& c) {
    Hit h = oneSection(c.r.lyneyproparrowdmgratio, DmgElement::pyro, AttackKind::charged);
    // Off gives an extra of 0; on gives 60 plus 20 per stack, so 3 stacks give 120.
    h.extras.push_back(c.s.lyneyconclusiveovationOn
                           ? 60 + 20 * static_cast<double>(c.s.lyneyconclusiveovationstack)
                           : 0);
    return hitCard(std::move(h));
}
CardInputs wriothesley(const PanelContext& c) {
    const Switches& s = c.s;
    Hit h = oneSection(c.r.chargedatkratio, DmgElement::cryo, AttackKind::charged);
    // The extra is 0 with the plea off, 50 with it on and 200 when the rebuke bonus is on too; the
    // icicle crit bonuses below need both the plea and the icicle switch.
    h.extras.push_back(s.wriothesleypleajusticeOn ? (s.wriothesleyrebukebonusOn ? 200 : 50) : 0);
    const bool icicle = s.wriothesleypleajusticeOn && s.wriothesleyrebukeicicleOn;
    h.bonusCR = icicle ? 10 : 0;
    h.bonusCD = icicle ? 80 : 0;
    return hitCard(std::move(h));
}
CardInputs navia(const PanelContext& c) {
    const Switches& s = c.s;
    const Int n = s.naviacrystalshrapnelstack;
    // Only stacks above 3 count here: 5 stacks give over 2, an extra of 30 and, with its switch
    // on, 90 crit damage, while the crit rate bonus stops at 3 stacks, 36.
    const double over = n > 3 ? static_cast<double>(n - 3) : 0;
    Hit h =
        oneSection(c.r.naviarosulashardshotbasedmgratio * 2, DmgElement::geo, AttackKind::skill);
    h.extras.push_back(15 * over);
    h.bonusCR =
        s.naviacrceremonialcrystalshotOn ? 12 * static_cast<double>(std::min<Int>(n, 3)) : 0;
    h.bonusCD = s.naviacdceremonialcrystalshotOn ? 45 * over : 0;
    return hitCard(std::move(h));
}
CardInputs neuvillette(const PanelContext& c) {
    const Switches& s = c.s;
    const Int stacks = s.neuvilletteheirstack;
    // 0, 1 and 2 stacks give factors 1, 1.1 and 1.25; 3 or more, and any negative count, give 1.6.
    const double f = stacks == 0 ? 1 : stacks == 1 ? 1.1 : stacks == 2 ? 1.25 : 1.6;
    Hit h;
    h.sections.emplace_back(c.r.neuvillettechargedattackequitablejudgmentdmgratio * f, "allHP");
    h.element = DmgElement::hydro;
    h.kind = AttackKind::charged;
    h.bonusCD = s.neuvilletteequitablejudgmentOn ? 14 * static_cast<double>(stacks) : 0;
    return hitCard(std::move(h));
}
CardInputs hydroBurstCard(const PanelContext& c) {
    return closedCard(c.r.totalcr, hydroBurstBase(c), ElementType::water);
}
CardInputs kokomi(const PanelContext& c) {
    const Results& r = c.r;
    double d = r.totalatk * r.hit1ratio / 100;
    // The ascension state adds HP times its ratio plus 0.15 of the healing bonus, both taken as
    // percents of HP.
    if (c.s.kokominereidascensionOn)
        d += (r.kokominereidsascensionnormalattackdmgratio + 0.15 * r.healingbonus) / 100 *
             r.totalhp;
    // With that weapon equipped 0.5 + 0.5 * refd percent of HP is added: refd 1 gives 1 percent,
    // refd 4 gives 2.5.
    if (c.weapon("14506")) d += r.totalhp * (0.5 + 0.5 * c.refd) / 100;
    return normalCard(c, r.hit1ratio, d, hydroBurstBase(c));
}

// --- The card table, in the order the dialog tests the current character ---

// The content area of a card: 500 or 560 by 500 with the picture; the notice card's 300 by 300;
// Tartaglia's second card 500 by 300 without the picture.
enum class Area : std::uint8_t { w500, w560, notice, noPicture };

// One table entry; rows are evaluated in order against what inputs returns, and ids may hold
// several characters that share the entry.
struct CardDesc {
    std::vector<std::string_view> ids;
    CardInputs (*inputs)(const PanelContext&);  // nullptr: the notice card
    Area area;
    std::vector<TargetPart> target;
    std::vector<Rule> rows;
};

std::vector<CardDesc> makeCardTable() {
    using enum Rule;
    using enum Area;
    // The rule lists of cards that carry a Hit and of closed-form cards, the base for most
    // entries.
    const std::vector<Rule> hit = {hitAtk, hitCritRate, hitCritDamage, hitDmg, res};
    const std::vector<Rule> closed = {atk, critRate, critDamage, dmg, res};
    // rows is taken by value, so appending leaves the shared hit and closed lists unchanged for
    // later entries.
    const auto plus = [](std::vector<Rule> rows, std::initializer_list<Rule> more) {
        rows.insert(rows.end(), more);
        return rows;
    };
    // clang-format off
    return {
        {{"10000037"}, ganyu, w500, {{"Frostflake Arrow All"}}, plus(hit, {reactionEm})},
        {{"10000049"}, yoimiya, w500, {{"Teika Fire Dance"}, {"/", false}, {"per loop"}}, hit},
        {{"10000002"}, ayaka, w500, {{"Soumetsu(Cutting)"}}, plus(hit, {reactionEm})},
        {{"10000052"}, raiden, w560, {{"Musounohitotachi"}}, plus(closed, {raidenEr})},
        {{"10000046"}, hutao, w500, {{"Charged Attack Damage"}},
         plus(closed, {reactionEm, hutaoHp})},
        {{"10000051"}, eula, w500, {{"Lightfall Sword"}}, closed},
        {{"10000057"}, itto, w500, {{"Arataki Kesagiri Combo Slash"}},
         {ittoAtk, critRate, critDamage, dmg, res, ittoDef}},
        {{"10000026"}, xiao, w500, {{"High Plunge Damage"}}, closed},
        {{"10000030", "10000069", "10000070", "10000071", "diy", "10000079", "10000003",
          "10000082", "10000034"}, nullptr, notice, {}, {}},
        {{"10000058"}, yae, w560, {{"Yakan Evocation: Sesshou Sakura DMG"}},
         plus(closed, {bonusEm})},
        {{"10000073"}, nahida, w560, {{"Tri-Karma Purification DMG"}}, plus(hit, {nahidaEm})},
        {{"10000042"}, keqing, w560, {{"Starward Sword Last Attack DMG"}}, hit},
        {{"10000078"}, alhaitham, w560,
         {{"Particular Field: Fetters of Phenomena Single Instance DMG"}}, plus(hit, {hitEm})},
        {{"10000094"}, chiori, w560, {{"Sode DMG"}},
         {hitAtk, hitDef, hitCritRate, hitCritDamage, hitDmg, res}},
        {{"10000096"}, arlecchino, w560, {{"1-Hit Damage"}}, plus(hit, {hitEm})},
        {{"10000098"}, clorinde, w560, {{"Swift Hunt DMG"}}, plus(hit, {hitEm})},
        {{"10000031"}, fischl, w560, {{"Oz’s ATK DMG"}}, plus(hit, {hitEm})},
        {{"10000075"}, wanderer, w560, {{"Kuugo: Fushoudan 1-Hit DMG"}}, hit},
        {{"10000066"}, ayato, w500, {{"Shunsuiken 2-Hit Damage"}},
         {normalAtk, critRate, critDamage, dmg, res, ayatoHp}},
        {{"10000023"}, xiangling, w500, {{"Pyronado Damage"}}, plus(closed, {reactionEm, tsubaEr})},
        {{"10000033"}, tartagliaMelee, w500, {{"Havoc:Obliteration Melee Damage"}},
         plus(closed, {reactionEm})},
        {{"10000033"}, tartagliaRagingTide, noPicture, {{"Raging Tide Normal Attack Damage"}},
         {normalAtk, critRate, critDamage, dmg, res}},
        {{"10000084"}, lyney, w500, {{"Prop Arrow DMG"}}, hit},
        {{"10000086"}, wriothesley, w500, {{"Rebuke: Vaulting Fist DMG"}}, hit},
        {{"10000091"}, navia, w500, {{"Rosula Shardshot DMG"}, {"(11)", false}}, hit},
        {{"10000087"}, neuvillette, w500, {{"ChargedAttack:Equitable Judgment DMG"}},
         {hitHp, hitCritRate, hitCritDamage, hitDmg, res}},
        {{"10000025"}, hydroBurstCard, w500, {{"Guhua Sword:Raincutter rain sword Damage"}},
         plus(closed, {tsubaEr})},
        {{"10000060"}, hydroBurstCard, w500, {{"Exquisite Throw Damage"}},
         {hp, critRate, critDamage, dmg, res, tsubaEr}},
        {{"10000089"}, hydroBurstCard, w500, {{"Mademoiselle Crabaletta DMG"}},
         {hp, critRate, critDamage, dmg, res}},
        {{"10000054"}, kokomi, w500, {{"Nereid's Ascension"}, {"1-Hit Damage"}},
         {normalAtk, kokomiHp, dmg, res, kokomiHeal}},
    };
    // clang-format on
}

const std::vector<CardDesc>& cardTable() {
    // Built once on the first call; C++ makes this function-local static initialisation
    // thread-safe.
    static const std::vector<CardDesc> table = makeCardTable();
    return table;
}

}  // namespace

std::vector<AnalysisCard> buildCards(const PanelContext& c) {
    std::vector<AnalysisCard> cards;
    for (const CardDesc& desc : cardTable()) {
        // An id found in two entries, as 10000033 is, yields two cards in table order.
        if (std::find(desc.ids.begin(), desc.ids.end(), c.s.currentcharacter) == desc.ids.end())
            continue;
        AnalysisCard card;
        card.notice = desc.inputs == nullptr;
        card.target = desc.target;
        // w560 gives 560 by 500, w500 500 by 500, notice 300 by 300 and noPicture 500 by 300.
        card.width = desc.area == Area::w560 ? 560 : desc.area == Area::notice ? 300 : 500;
        card.height = desc.area == Area::w500 || desc.area == Area::w560 ? 500 : 300;
        card.picture = desc.area != Area::noPicture;
        if (desc.inputs) {
            // The inputs are computed once per card and shared by all of its rows.
            const CardInputs in = desc.inputs(c);
            card.rows.reserve(desc.rows.size());
            for (Rule rule : desc.rows)
                card.rows.push_back({analysis::statOf(rule), analysis::evalRow(rule, in, c)});
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

double enemyresvtores(Int res) {
    const double r = static_cast<double>(res);
    // Negative RES counts at half: -20 gives 1.1; 0 to 75 is linear, 40 gives 0.6; 76 to 799
    // follows 1 / (1 + 4r / 100), 100 gives 0.2; 800 or more gives 0.
    if (res < 0) return 1 - r / 200;
    if (res <= 75) return 1 - r / 100;
    if (res <= 799) return 1 / (1 + 4 * r / 100);
    return 0;
}

std::string analysisTargetText(const AnalysisCard& card, const PanelEnv& env) {
    std::string text = env.translate("Analysis Target:");
    for (const TargetPart& part : card.target)
        text += part.translated ? env.translate(part.text) : std::string(part.text);
    return text;
}

std::string analysisLabel(AnalysisStat stat, int pair, const PanelEnv& env) {
    const AnalysisStatInfo& info = analysisStatInfo(stat);
    // pair 0 takes the first bonus suffix and every other value takes the second.
    return env.translate(info.word) + std::string(info.bonus[pair == 0 ? 0 : 1]);
}

std::string analysisGainText(double gain) {
    // A NaN or infinite gain prints as a dash rather than a number.
    return std::isfinite(gain) ? numtext::fixed(gain, 1) : std::string("—");
}

std::string analysisValue(double gain, const PanelEnv& env) {
    return env.translate("DMG") + "+" + analysisGainText(gain) + "%";
}
