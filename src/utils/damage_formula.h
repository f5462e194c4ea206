#pragma once
// The damage of one hit, from the engine's results, the switches and the build state. Reads
// program-wide state and writes none, so screens call it freely while they draw.
#include <cstdint>
#include <span>
#include <string_view>

#include "utils/base_section_item.h"

enum class DmgElement : std::uint8_t { pyro, hydro, electro, cryo, anemo, geo, dendro, physical, none };
enum class AttackKind : std::uint8_t { normal, charged, plunge, skill, burst, other };
enum class CritMode : std::uint8_t { nc, c, exp, other };
// One hypothetical sub-stat roll of the panel analysis.
enum class BonusRoll : std::uint8_t {
    none, atk10, atk58, def10, def73, hp10, hp58, em100, em23, cr10, cr39, cd10, cd78, dmg10
};

DmgElement dmgElementFromText(std::string_view text);  // none for any other word
AttackKind attackKindFromText(std::string_view text);  // other for any other word
CritMode critModeFromText(std::string_view text);      // other for any other word
BonusRoll bonusRollFromText(std::string_view text);    // none for any other text

struct DmgOptions {
    double alonebonusCD = 0;  // extra crit damage of this hit alone, percent
    BonusRoll bonus = BonusRoll::none;
    double ignoreDef = 0;  // percent of the enemy's DEF this hit ignores
    bool ignorereaction = false;  // leave out the aggravate and spread flats
};

// terms: the hit's base; extraBonuses: DMG bonuses of this hit alone (percent); extraCr: crit
// rate of this hit alone (percent, "exp" only).
double calcDMG(std::span<const BaseSectionItem> terms, std::span<const double> extraBonuses,
               DmgElement element, AttackKind kind, CritMode mode, double extraCr,
               const DmgOptions& options = {});

// The same with the text arguments the damage rows are written with.
double calcDMG(std::span<const BaseSectionItem> terms, std::span<const double> extraBonuses,
               std::string_view element, std::string_view kind, std::string_view mode,
               double extraCr, double alonebonusCD = 0, std::string_view bonusstring = "",
               double ignoreDef = 0, bool ignorereaction = false);
