#pragma once
// The damage card as plain data: every text, chip, number and bar of the 1090 × 800 picture,
// read from the build when the card is built. The painter only places what this holds; the dialog
// and the saved picture paint the same model.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "panels/card_rows.h"
#include "panels/panel_context.h"
#include "utils/element_type.h"

// A shipped picture: a missing one is drawn as the placeholder of `caption` (initials on a
// disc), or left transparent when there is no caption.
struct CardImage {
    std::string path;
    std::string caption;
    std::optional<ElementType> element;
};

// One row of the statistics panel: label, value and, for ATK, HP and DEF, "base + bonus".
struct CardStatRow {
    std::string label;
    std::string value;
    std::string detail;
};

struct CardArtifactLine {
    std::string label;
    std::string value;
};

struct CardArtifactBox {
    std::string icon;  // the slot's icon, behind the texts
    CardArtifactLine main;
    std::vector<CardArtifactLine> subs;  // the switched-on sub stats, in stat order
};

// What the card takes from the screen rather than from the build.
struct CardLook {
    Rgb dark = 0;             // the theme's on-error colour: the card and its dark panels
    Rgb primary = 0;          // the theme's primary colour: chip texts
    std::string siteAddress;  // the calculator site, shown in the footer ("" leaves it out)
    std::string version;      // the program's version, at the end of the watermark
};

// The light panels of the card: white at 20 % over its dark colour.
inline constexpr Rgb kCardLightPanel = 0x33FFFFFFu;

struct CardModel {
    // The card's dark colour: the look's, darkened only as far as its white texts need to read
    // on it and on its light panels.
    Rgb dark = 0;
    Rgb primary = 0;

    CardImage splash, weapon, setA, setB;
    std::string constellation;                // "C6"
    std::string level;                        // "Lv 90"
    std::string refinement;                   // "R1"
    std::string weaponLevel;                  // "LV 90"
    std::array<std::string, 3> talentLevels;  // normal attack, skill, burst
    // The large faint letters of the three talent tiles, under their levels.
    std::array<std::string, 3> talentLetters{"A", "E", "Q"};

    std::array<CardStatRow, 7> stats;
    std::array<CardArtifactBox, 5> artifacts;  // flower, plume, sands, goblet, circlet

    std::string rankTitle;
    std::string rankResult;
    std::string rankTotal;
    std::string rankSlots;  // "12+8+0+31+5"
    std::string rankNote;

    std::string enemyChip;
    std::string enemyLevelChip;
    std::vector<std::string> chips;  // the buff box's chips, in table order
    std::string noteLine;            // "" without a note
    std::string noBuffsNotice;       // "" while a buff is on

    CardRows damage;  // the headline rows of the current character

    std::string watermark;
    std::string searchPhrase;
    std::string siteAddress;
};

// The whole card from the build state, the switches, the results and the rating texts.
CardModel buildCardModel(const PanelContext& c, const CardLook& look);

// The chips of the buff box for the switches that are on, in table order.
std::vector<std::string> cardBuffChips(const PanelContext& c);
