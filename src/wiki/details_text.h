#pragma once
// What the wiki's details pages show of a catalogue record, as texts: the level card's rows,
// the talent and constellation texts in the catalogue language, a talent's numbers at a level,
// the weapon passive at a refinement and the set bonuses. Records that do not fit (too few
// rows, lists of unequal length, a missing language or refinement) give empty texts or fewer
// rows; nothing here throws. Widget-free, so the pages stay thin.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "artifacts/artifact_entity.h"
#include "characters/character_entity.h"
#include "utils/element_type.h"
#include "weapons/weapon_entity.h"

// The language of talent, constellation, passive and set-bonus texts, chosen by the
// translation of "Star": "星级" Chinese, "Star" English, anything else Japanese.
enum class CatalogueLanguage { chinese, english, japanese };
CatalogueLanguage catalogueLanguage(std::string_view starTranslation);

// One row of a level card: the label's translation key (followed by "%" when `percentLabel`)
// and the value text.
struct LevelStatRow {
    std::string_view labelKey;
    bool percentLabel = false;
    std::string value;
    bool operator==(const LevelStatRow&) const = default;
};
// Base HP, ATK and DEF always (a weapon has only ATK), then each other statistic that is not 0,
// percentages × 100 with one decimal and "%", Elemental Mastery without decimals.
std::vector<LevelStatRow> levelStatRows(const CharacterLeveldata& row);
std::vector<LevelStatRow> levelStatRows(const WeaponLeveldata& row);

// The level row a slider position stands for, within the record's rows; -1 when there are
// none. The slider is shown only for two rows or more.
int levelRowIndex(double sliderValue, std::size_t rowCount);

// The levels a talent card offers. `top` is the talent's "maxlevel", but never more than its
// multiplier rows hold (at least 1 for a levelled talent); 0 for a talent without levels.
struct TalentLevelRange {
    int top = 0;
    int start = 0;  // 10, or 1 for a one-level talent, within 1 .. top
    bool hasLevel() const { return top > 0; }
    bool hasSlider() const { return top > 1; }
    // The level a slider value stands for (truncated), within 1 .. top.
    int clamp(double sliderValue) const;
};
TalentLevelRange talentLevelRange(const CharacterTalentdata& talent);

struct CatalogueText {
    std::string name;
    std::string description;
};
CatalogueText talentText(const CharacterTalentdata& talent, CatalogueLanguage language);
CatalogueText constellationText(const CharacterConstellation& c, CatalogueLanguage language);

// One row of a talent's numbers at a level. `tinted` for rows whose line position is even.
struct TalentNumberRow {
    std::string label;
    std::string value;
    bool tinted = false;
    bool operator==(const TalentNumberRow&) const = default;
};
// For each non-empty English line of the multiplier row of `level`: the line at the position of
// the first equal English line, in the chosen language, with its placeholders filled, split at
// "|" into label and value. A level past the rows takes the last row; a line missing in the
// chosen language, or without "|", or a placeholder past the parameters, gives empty text.
std::vector<TalentNumberRow> talentNumberRows(const CharacterTalentdata& talent, int level,
                                              CatalogueLanguage language);

// The refinement a slider value stands for (truncated), within 1 .. 5.
int refinementFromSlider(double sliderValue);
// Weapons of three stars and more have a refinement card.
bool hasRefinementCard(std::int64_t rarity);
// The passive's name and its text at a refinement in the language; "" for what the record lacks.
CatalogueText refinementText(const WeaponEntity& weapon, CatalogueLanguage language, int rank);

struct SetBonusText {
    std::string pieces;  // the bonus's key: the number of pieces, "2" or "4"
    std::string text;
};
std::vector<SetBonusText> setBonusTexts(const ArtifactEntity& set, CatalogueLanguage language);

// The pieces in two columns: the first three, then at most two more (pointers into the set).
struct PieceColumns {
    std::vector<const ArtifactSuitProp*> first;
    std::vector<const ArtifactSuitProp*> second;
};
PieceColumns pieceColumns(const ArtifactEntity& set);

// The details pages are wide above this window width: band a third of the window, columns side
// by side with the window height less 100.
inline constexpr int kDetailsWideAbove = 905;
struct DetailsGeometry {
    bool wide = false;
    int bandWidth = 0;
    int columnHeight = 0;  // 0: columns take their natural height
};
DetailsGeometry detailsGeometry(int width, int height);

// The character page's colour: the element's theme colour taken 40 % of the way to black.
Rgb characterPageColour(ElementType element);
// The colour of the character page's cards, which hold white text: the page colour, darkened only
// where white would not read on a card's lighter corner (the colour at 70 % over the page's
// background, the theme colour at 20 % over white) or on the label laid there (the theme colour
// at 30 % over that corner).
Rgb characterCardColour(ElementType element);
// `colour` with the alpha `opacity` (0 .. 1).
Rgb withOpacity(Rgb colour, double opacity);
// `colour` at `opacity` laid over opaque white.
Rgb overWhite(Rgb colour, double opacity);
