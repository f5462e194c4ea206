#pragma once
// The breakdown rows as data. Each panel declares its sections once as tables of RowDesc (label,
// condition, value, number form, colour, bar) and SectionDesc (header, when it and its lines
// show, the bar scale, gaps); one evaluator turns a table into the rows and bars of a
// SectionView. The small functions in the tables are pure reads of a PanelContext.
#include <span>
#include <string>

#include "engine/stat_arithmetic.h"
#include "panels/panel_context.h"
#include "panels/panel_view.h"

using RowCond = bool (*)(const PanelContext&);
using RowValue = Num (*)(const PanelContext&);
using RowText = std::string (*)(const PanelContext&);

// How a row's label begins: a translation key, the equipped weapon's catalogue name, or the
// current character's catalogue name. The tail (if any) follows directly.
enum class LabelHead : std::uint8_t { key, weaponName, characterName };

enum class BarRule : std::uint8_t {
    same,     // a bar under the row's condition, in the row's colour, of the row's value
    none,     // a row without a bar
    always,   // a bar even while the row is hidden
    barOnly,  // a bar without a row, shown under `barShown`
};

struct RowDesc {
    const char* key = nullptr;  // translation key of the label head
    RowText tail = nullptr;     // appended to the head
    RowCond shown = nullptr;    // nullptr: always
    RowValue value = nullptr;
    Form form = Form::d1;
    Rgb colour = 0;
    BarRule bar = BarRule::same;
    RowValue barValue = nullptr;  // nullptr: the row's value, unrounded
    Rgb barColour = 0;            // 0: the row's colour
    RowCond barShown = nullptr;   // barOnly: the bar's own condition
    LabelHead head = LabelHead::key;
};

struct SectionDesc {
    RowCond shown = nullptr;        // the whole section, gaps included; nullptr: always
    RowText header = nullptr;       // nullptr: no header line
    RowCond headerShown = nullptr;  // nullptr: whenever the section shows
    RowCond linesShown = nullptr;   // the rows line and the bars line; nullptr: always
    std::span<const RowDesc> rows;
    BarScale scale = BarScale::percent;
    int gapBefore = 0;
    int gapAfter = 0;
    RowCond gapAfterShown = nullptr;  // nullptr: always (when gapAfter > 0)
    RowCond stripeShown = nullptr;    // a third line with a striped box
    double stripeValue = 0;           // its value on the section's bar scale
    Rgb stripeColour = 0;
    bool inset = false;
};

// Fills `out` from the table; the row and bar vectors keep their capacity from call to call.
void evalSection(const SectionDesc& desc, const PanelContext& c, SectionView& out);

// Fills a whole panel: its title and one SectionView per section descriptor.
void evalPanel(const char* titleKey, std::span<const SectionDesc> sections, const PanelContext& c,
               PanelView& out);

// Shorthands for the tables: a condition, a value, a text, each a captureless function of the
// context `c`.
#define PANEL_IF(...) []([[maybe_unused]] const PanelContext& c) -> bool { return (__VA_ARGS__); }
#define PANEL_VAL(...) \
    []([[maybe_unused]] const PanelContext& c) -> Num { return Num(__VA_ARGS__); }
#define PANEL_TEXT(...) \
    []([[maybe_unused]] const PanelContext& c) -> std::string { return (__VA_ARGS__); }
#define PANEL_LIT(text) [](const PanelContext&) -> std::string { return text; }

// Helpers for the tables.
namespace rowfn {
// "B × q / 100" with the integer product formed first.
double pct(Int a, Int b);
double pct(Int a, Int b, Int c);
double pct(Int a, Int b, Int c, Int d);
inline Int lin(Int a, Int r, Int b) {
    return statmath::lin(a, r, b);
}
// The parts joined, in order.
template <class... Parts>
std::string cat(const Parts&... parts) {
    std::string out;
    ((out += parts), ...);
    return out;
}
// "%(" + x + ")" in a form.
std::string pctTail(Num x, Form f);
}  // namespace rowfn
