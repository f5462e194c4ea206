#pragma once
// The headline rows as data: one CardRowDesc per row, in the order in which the card tests the
// characters. A damage row names its hits (each a list of terms, its own DMG bonuses, whether it
// leaves out the aggravate and spread flats, and how often it counts), its element and attack
// kind and its crit extras; one evaluator turns a descriptor into a CardRow.
#include <cstdint>
#include <span>
#include <vector>

#include "panels/card_rows.h"
#include "panels/row_table.h"
#include "utils/base_section_item.h"
#include "utils/damage_formula.h"

struct CardHit {
    std::vector<BaseSectionItem> terms;
    std::vector<double> bonuses;
    bool ignoreReaction = false;
    double count = 1;
};
using CardHits = std::vector<CardHit>;
using CardHitsFn = void (*)(const PanelContext&, CardHits&);

enum class CardRowKind : std::uint8_t {
    damage,    // the summed values of the hits; a single row has one hit
    reaction,  // a reaction's damage given as the non-crit value: expectation 1.2 ×, crit 2 ×
    bar,       // a title over one bar that shows no value
};

struct CardRowDesc {
    const char* character = nullptr;
    CardRowKind kind = CardRowKind::damage;
    RowText title = nullptr;
    RowCond shown = nullptr;  // nullptr: always
    CardHitsFn hits = nullptr;
    DmgElement element = DmgElement::none;
    RowCond elementIf = nullptr;  // when set: `element` while it holds, else `otherElement`
    DmgElement otherElement = DmgElement::none;
    AttackKind attack = AttackKind::other;
    RowValue factor = nullptr;  // multiplies the values (nullptr: 1); reaction: the non-crit value
    RowValue critRate = nullptr;   // extra crit rate of this row (nullptr: 0)
    RowValue critDmg = nullptr;    // extra crit damage of this row
    RowValue ignoreDef = nullptr;  // percent of the enemy's DEF ignored
    int gapAfter = 0;              // the row's own gap, after the 10 pixels that end a damage row
    // Bar rows: the bar's size and colour.
    int barWidth = 0;
    int barHeight = 10;
    Rgb barColour = 0;
};

// Every headline row of every character, in test order.
std::span<const CardRowDesc> cardRowDescs();
// The characters whose rows are centred on one another.
bool cardRowsCentred(std::string_view character);
