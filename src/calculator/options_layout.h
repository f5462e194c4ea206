#pragma once
// The options panel's content in panel order: its tiles and, in each, the headings, gaps, control
// tables and the row of buff-list chips it holds. The window's panel is built from this list, and
// the headless evaluation lists and sets the shown controls through it, so both keep one order
// and one set of visibility rules.
#include <cstdint>
#include <functional>
#include <vector>

#include "calculator/options_controls.h"

class Buff;

struct OptionsPart {
    enum Kind : std::uint8_t {
        Heading,    // a heading line: `text` is its translation key
        Gap,        // a fixed 10-pixel space
        Table,      // the groups of `table`; with a `text`, flow groups share one wrapping row
                    // of that object name, which stands even when it holds nothing
        BuffChips,  // the chips of the buff list for the build's character (a row only when any)
    };
    Kind kind;
    const char* text = nullptr;
    const std::vector<ControlGroup>& (*table)() = nullptr;
};

struct OptionsTile {
    const char* id;      // "character", "weapon", "artifact", "party", "manual", "custom"
    const char* title;   // translation key of its title
    bool expanded;       // when first made
    const char* prefix;  // of its controls' object names
    std::vector<OptionsPart> parts;
    bool (*shown)(const OptionsContext&) = nullptr;  // nullptr: always there
};

const std::vector<OptionsTile>& optionsTiles();
bool tileShown(const OptionsTile& tile, const OptionsContext& c);

// The chips of the buff list that the character tile shows: the records of the build's
// character, in their order.
std::vector<Buff> shownBuffChips(const GlobalState& state);
// A tap on such a chip that hands it `selected`: adds or removes the record, either of which
// notifies (the change counter stays). Returns whether the record is active afterwards.
bool tapBuffChip(GlobalState& state, const Buff& buff, bool selected);

// One control that the panel shows for the build.
struct ShownControl {
    const OptionsTile* tile;
    const ControlDesc* desc;  // nullptr for a chip of the buff list ...
    const Buff* buff;         // ... which is this record
};
// Every control the panel shows for the build, in panel order: the controls of the visible
// groups of the shown tiles and, in the character tile, one per chip of `buffs` (what
// shownBuffChips gives).
void forEachShownControl(const OptionsContext& c, const std::vector<Buff>& buffs,
                         const std::function<void(const ShownControl&)>& visit);
