#pragma once
// The panel analysis: for the current character, by how many percent the expected damage of one
// chosen hit (the card's target) grows with each stat bonus. Pure reads of a PanelContext; the
// dialog only paints the cards that buildCards returns.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panels/panel_context.h"

// What a row compares: its stat word, its bonus texts, and whether it has a second pair (one
// artifact sub-stat roll of the same stat).
enum class AnalysisStat : std::uint8_t {
    atk,
    critRate,
    critDamage,
    dmgBonus,
    hp,
    def,
    em,
    resDebuff,
    energyRecharge,
    healingBonus,
};

struct AnalysisStatInfo {
    std::string_view word;                  // translation key
    std::array<std::string_view, 2> bonus;  // shown untranslated; the second "" for a single row
    bool pair() const { return !bonus[1].empty(); }
};
const AnalysisStatInfo& analysisStatInfo(AnalysisStat stat);

struct AnalysisRow {
    AnalysisStat stat;
    // The gain of each pair in percent; only the first counts for a single row. Not a finite
    // number when the damage without the bonus is zero (an immune enemy, a zero stat).
    std::array<double, 2> gains{};
};

// One piece of the target line after "Analysis Target:".
struct TargetPart {
    std::string_view text;
    bool translated = true;  // false: a fixed text ("/", "(11)")
};

struct AnalysisCard {
    bool notice = false;  // the card of a character without an analysis: picture and notice only
    std::vector<TargetPart> target;
    int width = 500;  // the content area, in logical pixels, before it is scaled down to fit
    int height = 500;
    bool picture = true;
    std::vector<AnalysisRow> rows;
};

// The cards of switches' currentcharacter, in the dialog's order: one for most characters, two
// for Tartaglia, the notice card for the characters without an analysis, none for an id that no
// card names.
std::vector<AnalysisCard> buildCards(const PanelContext& c);

// The enemy's damage multiplier at a resistance in percent: a negative resistance counts half,
// up to 75 % it is linear, above that it falls off, from 800 on the enemy is immune (0).
double enemyresvtores(Int res);

// Texts of a card: "Analysis Target:" and the target parts; a row's label (stat word and bonus
// of the pair); a value ("DMG" + "+" + the gain with one decimal + "%", "—" for a gain that is
// not a finite number). The caption and the notice are translation keys.
std::string analysisTargetText(const AnalysisCard& card, const PanelEnv& env);
std::string analysisLabel(AnalysisStat stat, int pair, const PanelEnv& env);
std::string analysisValue(double gain, const PanelEnv& env);
std::string analysisGainText(double gain);
inline constexpr std::string_view kAnalysisCaptionKey = "DMG EXP plus when getting following bonus";
inline constexpr std::string_view kAnalysisNoticeKey =
    "There is no panel analysis for current charater";
