/*
 * Turns catalogue records into the texts, numbers and colours of the wiki detail pages. These
 * include stat rows per level, texts in the chosen language and slider values clamped to what a
 * record holds. The page and card colours are derived from an element's palette. The language is
 * picked once from the translated star label, and record parts that are missing read as empty.
 */
#include "wiki/details_text.h"

#include <algorithm>
#include <cmath>

#include "panels/text_ink.h"
#include "utils/description.h"
#include "utils/number_text.h"

namespace {
// Japanese, and any value outside the named cases, falls through to jp.
template <class T>
const T& inLanguage(CatalogueLanguage language, const T& cn, const T& en, const T& jp) {
    switch (language) {
        case CatalogueLanguage::chinese:
            return cn;
        case CatalogueLanguage::english:
            return en;
        case CatalogueLanguage::japanese:
            break;
    }
    return jp;
}

std::string percentText(double fraction) {
    // The fraction is scaled first, so 0.276 becomes 27.6 before formatting, followed by "%".
    return numtext::fixed(fraction * 100, 1) + "%";
}

// The rows after the base values, the same for characters and weapons: key, "%" after the
// label, the value, and whether it is a fraction shown in percent.
template <class Row>
void appendStatRows(const Row& r, std::vector<LevelStatRow>& out) {
    struct Stat {
        std::string_view key;
        bool percentLabel;
        double value;
        bool percent;
    };
    // The array order is the display order. Only Elemental Mastery is flat; the label flag tells
    // the percent DEF, ATK and HP rows apart from the flat base rows.
    const Stat stats[] = {
        {"Energy Recharge", false, r.chargeEfficiency, true},
        {"Elemental Mastery", false, r.elementMastery, false},
        {"Healing Bonus", false, r.healAdd, true},
        {"Critical Rate", false, r.critical, true},
        {"Critical Damage", false, r.criticalHurt, true},
        {"DEF", true, r.defensePercent, true},
        {"ATK", true, r.attackPercent, true},
        {"Physical Damage", true, r.physicalAddHurt, true},
        {"Geo Damage", true, r.rockAddHurt, true},
        {"Pyro Damage", true, r.fireAddHurt, true},
        {"Anemo Damage", true, r.windAddHurt, true},
        {"Dendro Damage", true, r.grassAddHurt, true},
        {"Hydro Damage", true, r.waterAddHurt, true},
        {"Cryo Damage", true, r.iceAddHurt, true},
        {"Electro Damage", true, r.elecAddHurt, true},
        {"HP", true, r.hpPercent, true},
    };
    for (const Stat& s : stats)
        if (s.value != 0)
            out.push_back({s.key, s.percentLabel,
                           s.percent ? percentText(s.value) : numtext::fixed(s.value, 0)});
}

// A record part the file left out reads as empty.
template <class T>
const T& orEmpty(const Required<T>& part) {
    // A single default-built value per T is shared by every call, so the returned reference
    // outlives the call.
    static const T empty{};
    return part.isSet() ? part.value() : empty;
}

int truncated(double v) {
    // NaN and infinities give 0. Other values are cut toward zero and bounded so the cast fits an
    // int: 3.9 gives 3 and -0.7 gives 0.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

// "a|b|c" gives "a" and "b": the value is the second part only.
std::pair<std::string, std::string> splitLine(const std::string& line) {
    const std::size_t bar = line.find('|');
    // A line without a bar is all label with an empty value. "a|b" gives "a" and "b", since a
    // substr length of npos takes the rest.
    if (bar == std::string::npos) return {line, {}};
    const std::size_t next = line.find('|', bar + 1);
    return {line.substr(0, bar),
            line.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)};
}
}  // namespace

CatalogueLanguage catalogueLanguage(std::string_view starTranslation) {
    // Any text other than these two, including an empty one, selects Japanese.
    if (starTranslation == "星级") return CatalogueLanguage::chinese;
    if (starTranslation == "Star") return CatalogueLanguage::english;
    return CatalogueLanguage::japanese;
}

std::vector<LevelStatRow> levelStatRows(const CharacterLeveldata& row) {
    std::vector<LevelStatRow> out{{"HP", false, numtext::fixed(row.baseHp, 0)},
                                  {"ATK", false, numtext::fixed(row.baseAttack, 0)},
                                  {"DEF", false, numtext::fixed(row.baseDefense, 0)}};
    appendStatRows(row, out);
    return out;
}

std::vector<LevelStatRow> levelStatRows(const WeaponLeveldata& row) {
    std::vector<LevelStatRow> out{{"ATK", false, numtext::fixed(row.baseAttack, 0)}};
    appendStatRows(row, out);
    return out;
}

int levelRowIndex(double sliderValue, std::size_t rowCount) {
    // With 5 rows, 7.8 gives 4 and -2 gives 0.
    if (rowCount == 0) return -1;
    return std::clamp(truncated(sliderValue), 0, static_cast<int>(rowCount) - 1);
}

int TalentLevelRange::clamp(double sliderValue) const {
    if (top <= 0) return 0;
    return std::clamp(truncated(sliderValue), 1, top);
}

TalentLevelRange talentLevelRange(const CharacterTalentdata& talent) {
    if (talent.maxlevel <= 0) return {};
    const auto rows = static_cast<std::int64_t>(orEmpty(talent.levelmultiplier).size());
    TalentLevelRange r;
    // The top is the lesser of the max level and the multiplier row count, but at least 1. For
    // example, max level 15 with 13 rows gives 13, and with no rows gives 1.
    r.top = static_cast<int>(std::max<std::int64_t>(1, std::min(talent.maxlevel, rows)));
    // The start is 10, or 1 for a one-level talent, capped at the top; max level 5 with 5 rows
    // starts at 5.
    r.start = std::min(talent.maxlevel == 1 ? 1 : 10, r.top);
    return r;
}

CatalogueText talentText(const CharacterTalentdata& t, CatalogueLanguage language) {
    return {inLanguage(language, t.cNname, t.eNname, t.jAname),
            inLanguage(language, t.descriptionCN, t.descriptionEN, t.descriptionJP)};
}

CatalogueText constellationText(const CharacterConstellation& c, CatalogueLanguage language) {
    return {inLanguage(language, c.cNname, c.eNname, c.jAname),
            inLanguage(language, c.descriptionCN, c.descriptionEN, c.descriptionJP)};
}

std::vector<TalentNumberRow> talentNumberRows(const CharacterTalentdata& talent, int level,
                                              CatalogueLanguage language) {
    const auto& entries = orEmpty(talent.levelmultiplier);
    if (level < 1 || entries.empty()) return {};
    // Levels past the last entry use that entry, so level 15 with 13 entries reads index 12.
    const CharacterTalentdataLevelmultiplier& e =
        entries[std::min<std::size_t>(static_cast<std::size_t>(level), entries.size()) - 1];
    const std::vector<std::string>& english = orEmpty(e.descriptionEN);
    const std::vector<std::string>& chosen =
        inLanguage(language, orEmpty(e.descriptionCN), english, orEmpty(e.descriptionJP));
    std::vector<TalentNumberRow> out;
    // The English lines decide which rows exist. The chosen language's line at the same position
    // is rendered with missing parameters left blank, and if that line is absent the row has an
    // empty label and value.
    for (const std::string& line : english) {
        if (line.empty()) continue;
        const auto b = static_cast<std::size_t>(std::find(english.begin(), english.end(), line) -
                                                english.begin());
        const std::string rendered =
            b < chosen.size() ? parseDesc(chosen[b], orEmpty(e.params), MissingParameter::blank)
                              : std::string();
        auto [label, value] = splitLine(rendered);
        // Shading alternates by position in the English list, so a skipped empty line still
        // advances it.
        out.push_back({std::move(label), std::move(value), b % 2 == 0});
    }
    return out;
}

int refinementFromSlider(double sliderValue) {
    return std::clamp(truncated(sliderValue), 1, 5);
}

bool hasRefinementCard(std::int64_t rarity) {
    return rarity >= 3;
}

CatalogueText refinementText(const WeaponEntity& weapon, CatalogueLanguage language, int rank) {
    const WeaponRefinement& refinement = orEmpty(weapon.refinement);
    const std::string_view key = language == CatalogueLanguage::chinese   ? "chs"
                                 : language == CatalogueLanguage::english ? "en"
                                                                          : "jp";
    const WeaponRefinementDesc* desc = refinement.desc.find(key);
    if (!desc) return {};
    // Rank r reads the key for r - 1, so rank 1 reads "0". A missing rank still returns the name,
    // with empty text.
    const std::string* text = orEmpty(desc->upgrade).refinement.find(numtext::integer(rank - 1));
    return {desc->name, text ? *text : std::string()};
}

std::vector<SetBonusText> setBonusTexts(const ArtifactEntity& set, CatalogueLanguage language) {
    std::vector<SetBonusText> out;
    for (const auto& [pieces, skill] : orEmpty(set.skill).setSkill)
        out.push_back({pieces, inLanguage(language, skill.descriptionCN, skill.descriptionEN,
                                          skill.descriptionJP)});
    return out;
}

PieceColumns pieceColumns(const ArtifactEntity& set) {
    PieceColumns out;
    for (const auto& [type, piece] : orEmpty(set.suit).suitProp) {
        // The first three pieces fill the first column and the next two the second; any further
        // pieces are dropped.
        if (out.first.size() < 3)
            out.first.push_back(&piece);
        else if (out.second.size() < 2)
            out.second.push_back(&piece);
    }
    return out;
}

DetailsGeometry detailsGeometry(int width, int height) {
    const bool wide = width > kDetailsWideAbove;
    // A wide window gets a third of its width and its height less 100, never below 0. A narrow
    // window gets the full width and 0.
    return {wide, wide ? width / 3 : width, wide ? std::max(0, height - 100) : 0};
}

Rgb characterPageColour(ElementType element) {
    const Rgb c = paletteColor(info(element).swatch, "500");
    // Channel-wise linear interpolation towards opaque black, t = 0.4.
    const auto channel = [c](int shift) {
        // A channel of 200 becomes 120; the result is opaque.
        const double v = static_cast<double>((c >> shift) & 0xFF) * 0.6;
        return static_cast<Rgb>(std::lround(v)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

Rgb characterCardColour(ElementType element) {
    const Rgb theme = paletteColor(info(element).swatch, "500");
    const Rgb page = overWhite(theme, 0.2);
    const Rgb label = withOpacity(theme, 0.3);
    // The predicate accepts a card colour only when white text meets kBlendedTextContrast on the
    // card's 70% corner over the page. It must also meet it on the 30% label tint laid over that
    // corner.
    return darkenUntil(characterPageColour(element), [&](Rgb card) {
        const Rgb corner = over(withOpacity(card, 0.7), page);
        return contrastRatio(0xFFFFFFFFu, corner) >= kBlendedTextContrast &&
               contrastRatio(0xFFFFFFFFu, over(label, corner)) >= kBlendedTextContrast;
    });
}

Rgb withOpacity(Rgb colour, double opacity) {
    // The alpha byte is replaced and the colour's RGB is kept; an opacity of 0.5 gives alpha 128.
    const auto alpha = static_cast<Rgb>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

Rgb overWhite(Rgb colour, double opacity) {
    const double a = std::clamp(opacity, 0.0, 1.0);
    const auto channel = [&](int shift) {
        // At opacity 0.5, channel 0 gives 128 and channel 255 stays 255.
        const double v = static_cast<double>((colour >> shift) & 0xFF) * a + 255.0 * (1 - a);
        return static_cast<Rgb>(std::lround(v)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}
