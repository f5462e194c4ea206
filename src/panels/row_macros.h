#pragma once
// Short forms for the row tables of the panel models. Included only by the .cpp files that hold
// the tables; every macro expands to a RowDesc or to a function of the context `c`.
#include "panels/material_colors.h"
#include "panels/row_table.h"

#define IF PANEL_IF
#define VAL PANEL_VAL
#define TXT PANEL_TEXT
#define LIT PANEL_LIT

// An artifact piece's flat sub stat: its value.
#define ROW_SUB_FLAT(key, slot, attr, colour)                                           \
    RowDesc {                                                                           \
        key, nullptr, IF(c.subOn(slot, attr)), VAL(c.sub(slot, attr)), Form::d1, colour \
    }
// A percentage sub stat, shown as its share of `base` (a context field) with the percentage in
// the label.
#define ROW_SUB_SHARE(key, slot, attr, base, colour)                                            \
    RowDesc {                                                                                   \
        key, TXT(rowfn::pctTail(Num(c.sub(slot, attr)), Form::plain)), IF(c.subOn(slot, attr)), \
            VAL(c.sub(slot, attr) * static_cast<double>(c.base) / 100), Form::d1, colour        \
    }
// A percentage main stat, likewise.
#define ROW_MAIN_SHARE(key, slot, attr, base, colour)                                             \
    RowDesc {                                                                                     \
        key, TXT(rowfn::pctTail(Num(c.main(slot, attr)), Form::plain)), IF(c.mainIs(slot, attr)), \
            VAL(c.main(slot, attr) * static_cast<double>(c.base) / 100), Form::d1, colour         \
    }
// A percentage sub / main stat shown as itself (crit, energy recharge), plain number text.
#define ROW_SUB_PLAIN(key, tail, slot, attr, colour)                                    \
    RowDesc {                                                                           \
        key, tail, IF(c.subOn(slot, attr)), VAL(c.sub(slot, attr)), Form::plain, colour \
    }
#define ROW_MAIN_PLAIN(key, tail, slot, attr, colour)                                     \
    RowDesc {                                                                             \
        key, tail, IF(c.mainIs(slot, attr)), VAL(c.main(slot, attr)), Form::plain, colour \
    }
// A fixed figure ("20") under a condition.
#define ROW_FIXED(key, cond, number, colour)                      \
    RowDesc {                                                     \
        key, nullptr, cond, VAL(Int{number}), Form::whole, colour \
    }

inline constexpr ArtifactType kFlower = ArtifactType::flower;
inline constexpr ArtifactType kPlume = ArtifactType::plume;
inline constexpr ArtifactType kSands = ArtifactType::sands;
inline constexpr ArtifactType kGoblet = ArtifactType::goblet;
inline constexpr ArtifactType kCirclet = ArtifactType::circlet;
using A = ArtifactAttr;
