// The damage card's model: everything but the headline rows, which card_rows builds.
#include "panels/card_model.h"

#include "artifacts/artifact_set_image_mapping.h"
#include "calculator/enemy_resistance.h"
#include "panels/row_table.h"
#include "panels/text_ink.h"
#include "utils/number_text.h"

namespace {
using rowfn::cat;

// How a chip's text is composed.
enum class ChipKind : std::uint8_t {
    // The text is passed through c.tr as a whole; no number is printed.
    fixed,      // the translation of the text
    resonance,  // title ": " stat tail, with an optional translated piece and literal end
    values,     // title, then per pair label ":" value
    manual,     // label ":" value, with "%" when the entry says so
};

// One labelled number of a values chip. A null label marks an unused slot, and chipText skips it.
struct ChipValue {
    const char* label = nullptr;
    // Member pointer to the Int in Switches that holds the number. It is read through the
    // context's switches when the text is built.
    Int Switches::*value = nullptr;
};

// One entry of the buff table: the switch that shows the chip, plus the pieces chipText assembles
// for its kind. Fields a kind does not read stay null.
struct ChipDesc {
    // Member pointer to the switch that must be on for the chip to appear at all.
    bool Switches::*on = nullptr;
    ChipKind kind = ChipKind::fixed;
    const char* text = nullptr;  // the fixed text, the title, or the manual label
    // Translated and placed after the title and ": " in resonance chips.
    const char* stat = nullptr;
    // Literal text appended untranslated right after the stat.
    const char* tail = nullptr;
    const char* tailKey = nullptr;  // translated, after the tail
    // Literal and untranslated; appended only when tailKey is set.
    const char* tailEnd = nullptr;
    // Up to three numbers. Values chips print each slot that has a label, while manual chips read
    // only the first slot's value.
    std::array<ChipValue, 3> values{};
    // Read only by manual chips.
    bool percent = false;
    // Checked with the context's current test, so a null value shows the chip for every character.
    const char* notFor = nullptr;  // the current character for whom the buff is its own
};

using S = Switches;
using CK = ChipKind;

// Each builder fills only the fields its kind reads, which keeps the table to one call per chip.
// They are constexpr so the table is built from constant expressions.
constexpr ChipDesc fixedChip(bool S::*on, const char* text) {
    return {.on = on, .kind = CK::fixed, .text = text};
}
constexpr ChipDesc resonance(bool S::*on, const char* title, const char* stat, const char* tail,
                             const char* tailKey = nullptr, const char* tailEnd = nullptr) {
    return {.on = on,
            .kind = CK::resonance,
            .text = title,
            .stat = stat,
            .tail = tail,
            .tailKey = tailKey,
            .tailEnd = tailEnd};
}
// notFor is the only field that can hide a chip whose switch is on.
constexpr ChipDesc valuesChip(bool S::*on, const char* title, std::array<ChipValue, 3> values,
                              const char* notFor = nullptr) {
    return {.on = on, .kind = CK::values, .text = title, .values = values, .notFor = notFor};
}
// The lone value goes into the first slot with a null label, so the values loop would skip it.
// chipText reads that slot directly for manual chips.
constexpr ChipDesc manual(bool S::*on, const char* label, Int S::*value, bool percent = false) {
    return {.on = on,
            .kind = CK::manual,
            .text = label,
            .values = {{{nullptr, value}}},
            .percent = percent};
}
// Named so the manual rows of the table show which numbers get a "%".
constexpr bool kPercent = true;

// The party, resonance, weapon and manual buffs in the order the card lists them.
const ChipDesc kChips[] = {
    resonance(&S::pyro2On, "2 Pyro", "ATK", " + 25%"),
    resonance(&S::hydro2On, "2 Hydro", "HP", " + 25%"),
    resonance(&S::cryo2On, "2 Cryo", "Crit Rate", " +15%"),
    resonance(&S::geo2On, "2 Geo", "DMG", " +15% ", "Enemy GEO res", " -20%"),
    resonance(&S::dendro2On, "2 Dendro", "EM", " + 50"),
    resonance(&S::dendro2p1On, "2 Dendro", "EM", " + 20"),
    resonance(&S::dendro2p2On, "2 Dendro", "EM", " + 30"),
    fixedChip(&S::zhonglieOn, "Zhongli(skill):Enemy All res - 20%"),
    fixedChip(&S::vsetOn, "Viridescent Venerer:Enemy Pyro/Electro/Hydro/Cryo res - 40%"),
    fixedChip(&S::deepwood4On, "Deepwood Memories:Enemy Dendro res - 30%"),
    fixedChip(&S::superconductOn, "Superconduct:Enemy Physical res - 40%"),
    fixedChip(&S::tena4pOn, "Tenacity4: ATK +20%"),
    fixedChip(&S::nob4pOn, "Noblesse Oblige 4: ATK +20%"),
    fixedChip(&S::nahidaconstellation2On2, "Nahida C2(Bloom)"),
    fixedChip(&S::nahidaconstellation2On1, "Nahida C2(Quicken)"),
    valuesChip(&S::bennetqOn, "Bennet(burst)",
               {{{"Bennet Basic atk", &S::bennetbasicatk}, {"Bennet Burst lv", &S::bennetqlv}}}),
    fixedChip(&S::bennetc1On, "Bennet(C1)"),
    valuesChip(&S::kujoeOn, "Kujo(skill)",
               {{{"Kujo Basic atk", &S::kujobasicatk}, {"Kujo Skill lv", &S::kujoelv}}}),
    fixedChip(&S::kujouc6On, "Kujo(C6)"),
    valuesChip(&S::kazuhatOn, "Kazuha(talent)", {{{"Kazuha EM", &S::kazuhaem}}}),
    // Baizhu's and Raiden's own buffs are no party buffs while they are the ones built.
    valuesChip(&S::allthingsareoftheearthOn, "Baizhu(talent)", {{{"Baizhu HP", &S::baizhuhp}}},
               "10000082"),
    valuesChip(&S::monaqOn, "Mona(burst)", {{{"Mona Burst lv", &S::monaqlv}}}),
    valuesChip(&S::raideneOn, "Raiden(skill)", {{{"Raiden skill lv", &S::raidenelv}}}, "10000052"),
    valuesChip(&S::goroue1On, "Gorou(skill:1 geo)", {{{"Gorou skill lv", &S::gorouelv}}}),
    fixedChip(&S::goroue3On, "Gorou(skill:3 geo)"),
    fixedChip(&S::goroutalentOn, "Gorou(talent)"),
    fixedChip(&S::gorouc6On, "Gorou(C6)"),
    valuesChip(&S::yunjinqOn, "Yun Jin(burst)",
               {{{"Yun Jin def", &S::yunjindef},
                 {"Yun Jin Burst lv", &S::yunjinqlv},
                 {"Party Elemental Types", &S::yunjinpartynum}}}),
    fixedChip(&S::yunjinc2On, "Yun Jin(Constellation2)"),
    valuesChip(&S::shenheepressOn, "Shenhe(skill:press)",
               {{{"Shenhe atk", &S::shenheatk}, {"Shenhe Skill lv", &S::shenheelv}}}),
    valuesChip(&S::shenheeholdOn, "Shenhe(skill:hold)",
               {{{"Shenhe atk", &S::shenheatk}, {"Shenhe Skill lv", &S::shenheelv}}}),
    valuesChip(&S::shenheqOn, "Shenhe(burst)", {{{"Shenhe Burst lv", &S::shenheqlv}}}),
    valuesChip(&S::faruzanqOn, "Faruzan(burst)", {{{"Faruzan Burst lv", &S::faruzanqlv}}}),
    valuesChip(&S::faruzantalentOn, "Faruzan(Talent)",
               {{{"Faruzan basic atk", &S::faruzanbasicatk}}}),
    fixedChip(&S::faruzanc6On, "Faruzan(C6)"),
    valuesChip(&S::mikasOn, "Mika(Talent)", {{{"Talent Stack", &S::mikascount}}}),
    fixedChip(&S::mikac6On, "Mika(C6)"),
    fixedChip(&S::dragonslayerOn, "Thrilling Tales of Dragon Slayers(R5): ATK +48%"),
    valuesChip(&S::elegyfortheendbuffOn, "Elegy for the End",
               {{{"Refinement", &S::elegyfortheendref}}}),
    valuesChip(&S::freedomswornbuffOn, "Freedom-Sworn", {{{"Refinement", &S::freedomswornref}}}),
    manual(&S::manualatkOn, "Bonus atk", &S::manualatk),
    manual(&S::manualCRpercentOn, "Bonus Crit Rate", &S::manualCRpercent, kPercent),
    manual(&S::manualatkpercentOn, "Bonus atk", &S::manualatkpercent, kPercent),
    manual(&S::manualCDpercentOn, "Crit Damage", &S::manualCDpercent, kPercent),
    manual(&S::manualEMOn, "Bonus EM", &S::manualEM),
    manual(&S::manualDMGpercentOn, "Damage Bonus", &S::manualDMGpercent, kPercent),
    manual(&S::manualresdebuffOn, "Enemy Res Decrease", &S::manualresdebuff),
    manual(&S::manualbasicatkOn, "Bonus basic atk", &S::manualbasicatk),
    manual(&S::manualhppercentOn, "Bonus hp", &S::manualhppercent, kPercent),
    manual(&S::manualdefpercentOn, "Bonus def", &S::manualdefpercent, kPercent),
    manual(&S::manualERpercentOn, "Bonus ER", &S::manualERpercent, kPercent),
};

// Builds one chip's text from its description: keys go through c.tr, literal pieces do not. For a
// values chip with two pairs, such as basic atk 800 and level 13, the result is the title, then
// label ":800", then label ":13", with no separator between pairs.
std::string chipText(const ChipDesc& chip, const PanelContext& c) {
    switch (chip.kind) {
        case CK::fixed:
            return c.tr(chip.text);
        case CK::resonance: {
            // cat joins its pieces in order, e.g. translated "2 Pyro", then ": ", then translated
            // "ATK", then the literal " + 25%".
            std::string out = cat(c.tr(chip.text), ": ", c.tr(chip.stat), chip.tail);
            if (chip.tailKey) out += cat(c.tr(chip.tailKey), chip.tailEnd);
            return out;
        }
        case CK::values: {
            std::string out = c.tr(chip.text);
            // Empty slots carry a null label and are skipped, so one-, two- and three-value chips
            // share this loop.
            for (const ChipValue& v : chip.values)
                if (v.label) out += cat(c.tr(v.label), ":", numtext::integer(c.s.*v.value));
            return out;
        }
        // For example, Bonus Crit Rate at 12 gives the translated label followed by ":12%";
        // without percent the "%" becomes an empty piece.
        case CK::manual:
            return cat(c.tr(chip.text), ":", numtext::integer(c.s.*chip.values[0].value),
                       chip.percent ? "%" : "");
    }
    // Reached only for an enum value outside the four cases, which gives an empty chip text.
    return {};
}

// Builds an artifact set's picture: the path comes from the image mapping, and the caption from
// the set's translated label.
CardImage setImage(const PanelContext& c, const std::string& key) {
    CardImage image;
    // An empty path means the mapping has no picture for this key, and the caption is then left
    // empty as well.
    image.path = std::string(artifactSetImage(key));
    // A set the table lacks (only an outside build record can name one) stays transparent.
    if (const auto set = artifactSetFromName(key); set && !image.path.empty())
        image.caption = c.tr(label(*set));
    return image;
}

// Builds a stat row for ATK, HP or DEF: the total rounded to a whole number, with "base + bonus"
// as detail. E.g. total 2104.6, base 900 and bonus 1204.6 give "2105" and "900 + 1205".
CardStatRow summedStat(const PanelContext& c, const char* key, double total, Int base,
                       double bonus) {
    return {c.tr(key), numtext::fixed(total, 0),
            cat(numtext::integer(base), " + ", numtext::fixed(bonus, 0))};
}

// Builds a percent row with one decimal and no detail, e.g. 62.34 gives "62.3%".
CardStatRow percentStat(const PanelContext& c, const char* key, double value) {
    return {c.tr(key), cat(numtext::fixed(value, 1), "%"), {}};
}

// Fills one slot's box with the main stat and its value, then each sub stat switched on for that
// slot, in allArtifactAttrs order.
CardArtifactBox artifactBox(const PanelContext& c, ArtifactType slot) {
    CardArtifactBox box;
    box.icon = std::string(info(slot).icon);
    const ArtifactAttr mainAttr = c.gs.getArtifactMainAttr(slot);
    // The main value uses the shortest text form and never gets a "%", unlike the subs.
    box.main = {c.tr(label(mainAttr)), numtext::shortest(c.main(slot, mainAttr))};
    for (ArtifactAttr attr : allArtifactAttrs()) {
        // Switched-off subs are left out entirely, so a box may hold no subs at all.
        if (!c.subOn(slot, attr)) continue;
        // A "%" is appended only for attributes whose info flags them as percent.
        box.subs.push_back({c.tr(label(attr)), cat(numtext::shortest(c.sub(slot, attr)),
                                                   info(attr).isPercent ? "%" : "")});
    }
    return box;
}
}  // namespace

// Walks kChips in table order, so the chip order follows the table rather than the order in which
// the switches were turned on.
std::vector<std::string> cardBuffChips(const PanelContext& c) {
    std::vector<std::string> out;
    for (const ChipDesc& chip : kChips) {
        // Dereferences the member pointer on the current switches.
        if (!(c.s.*chip.on)) continue;
        // Drops a character's own buff while that character is the one shown.
        if (chip.notFor && c.current(chip.notFor)) continue;
        out.push_back(chipText(chip, c));
    }
    return out;
}

// Fills every field from the context's global state, switches and results, plus the look taken
// from the screen. The damage rows are filled near the end by cardHeadlineRows.
CardModel buildCardModel(const PanelContext& c, const CardLook& look) {
    const GlobalState& gs = c.gs;
    const Switches& s = c.s;
    const Results& r = c.r;
    CardModel m;
    // Adjusts the look's dark colour against white ink, both on the colour itself and on the light
    // panel blended over it.
    m.dark = fillUnderInk(look.dark, 0xFFFFFFFFu, {kCardLightPanel});
    m.primary = look.primary;

    const std::string& character = s.currentcharacter;
    // Splash and weapon pictures come from the environment by id. The weapon image gets the name
    // as caption and no element.
    m.splash = {c.env.characterSplash(character), c.env.characterName(character),
                c.env.characterElement(character)};
    m.weapon = {c.env.weaponPicture(gs.weaponSelect()), c.env.weaponName(gs.weaponSelect()), {}};
    // Both set slots go through setImage, so an unknown set stays transparent.
    m.setA = setImage(c, gs.artifactSetA());
    m.setB = setImage(c, gs.artifactSetB());
    // For example, cons 6 gives "C6". The prefixes differ in case: "Lv" for the character, "LV"
    // for the weapon.
    m.constellation = cat("C", numtext::integer(gs.cons()));
    m.level = cat("Lv ", numtext::integer(gs.level()));
    m.refinement = cat("R", numtext::integer(gs.weaponRef()));
    m.weaponLevel = cat("LV ", numtext::integer(gs.weaponLv()));
    m.talentLevels = {numtext::integer(gs.natkLv()), numtext::integer(gs.eskillLv()),
                      numtext::integer(gs.eburstLv())};

    // Seven rows in a fixed order that fill the array exactly. Only the first three carry a "base
    // + bonus" detail, and EM is printed as a whole number.
    m.stats = {summedStat(c, "ATK", r.totalatk, r.baseatk, r.atkbonus),
               summedStat(c, "HP", r.totalhp, r.charbasehp, r.hpbonus),
               summedStat(c, "DEF", r.totaldef, r.charbasedef, r.defbonus),
               percentStat(c, "Energy Recharge", r.totaler),
               percentStat(c, "Critical Rate", r.totalcr),
               percentStat(c, "Critical Damage", r.totalcd),
               {c.tr("Elemental Mastery"), numtext::integer(r.totalem), {}}};
    // Box i of the card is slot i of kArtifactTypes.
    for (std::size_t i = 0; i < kArtifactTypes.size(); ++i)
        m.artifacts[i] = artifactBox(c, kArtifactTypes[i]);

    m.rankTitle = c.tr("Rank");
    // The rating texts are taken from the switches untranslated.
    m.rankResult = s.ratingresult;
    m.rankTotal = s.ratingallpt;
    // cat joins the five slot scores with "+" and no spaces.
    m.rankSlots = cat(s.ratingstat1pt, "+", s.ratingstat2pt, "+", s.ratingstat3pt, "+",
                      s.ratingstat4pt, "+", s.ratingstat5pt);
    m.rankNote = c.tr("*Rank system is just for fun");

    // An enemy kind the table lacks (only an outside build record can bring one) shows its
    // number.
    const EnemyRow* enemy = findEnemy(gs.enemyType());
    // A null row falls back to the raw enemy number, which is not translated.
    m.enemyChip =
        cat(c.tr("Enemytype"), ": ", enemy ? c.tr(enemy->name) : numtext::integer(gs.enemyType()));
    // Uses the same "label: value" form as the enemy chip.
    m.enemyLevelChip = cat(c.tr("EnemyLv"), ": ", numtext::integer(gs.enemyLevel()));
    // Reuses cardBuffChips, so this list matches what that function returns for the same context.
    m.chips = cardBuffChips(c);
    // The note follows the translated prefix directly, with no space between them.
    if (!s.cardnote.empty()) m.noteLine = cat(c.tr("Note:"), s.cardnote);
    // Stays empty whenever the results report any buff selected.
    if (!r.anybuffselected) m.noBuffsNotice = c.tr("No buffs have been selected");

    // Fills m.damage in place from the row table.
    cardHeadlineRows(c, m.damage);

    // Joins, in order, the translated card name, " Made by ", the translated title key, " ver ",
    // the current character's name and the look's version, with no space before the version.
    m.watermark = cat(c.tr("Character Damage Card"), " Made by ", c.tr("title"), " ver ",
                      c.env.characterName(gs.currentCharacter()), look.version);
    // The phrase is wrapped in literal double quotes.
    m.searchPhrase = cat("\"", c.tr("title"), " ", c.tr("Vexmora"), "\"");
    m.siteAddress = look.siteAddress;
    return m;
}
