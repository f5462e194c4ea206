#pragma once
// The controls of the options panel as data. Each control is declared once in a table (its kind,
// the pieces of its label, the switch variable it is bound to by name, its value); one generic
// renderer turns every table into widgets. Everything a control shows or does is a pure function
// here, so the labels and the effects of taps and edits are testable without widgets.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/panel_fields.h"
#include "variables/results.h"
#include "variables/switches.h"

class GlobalState;

enum class ControlKind : std::uint8_t {
    SwitchChip,    // shows and toggles its bool variable
    FixedChip,     // selected always (or while its variable is true); a tap only recomputes
    PresetChip,    // shows a variable a preset writes; a tap only recomputes
    MirrorChip,    // shows the variable of another control; a tap only recomputes
    StatusChip,    // shows a condition; a tap does nothing
    ChoiceChip,    // selected while its integer variable equals the chip's value
    NumberField,   // digits only, at most `value` characters, into an integer variable
    DecimalField,  // "^\d+\.?\d{0,2}" into a real variable
    Slider,        // 0 .. `value` in steps of 1 into an integer variable
    Text,          // a line of text, no handler
};

// What a panel's labels and conditions read, gathered once per refresh.
struct OptionsContext {
    const GlobalState& state;
    const Switches& s;
    const Results& r;
    std::string weaponKind;  // the current character's weapon kind ("bow", "sword", ...)
};

// The weapon kind of the character `currentcharacter` names; "" when the catalogue lacks it.
std::string currentWeaponKind(const Switches& s);

using ValueFn = std::string (*)(const OptionsContext&);

// One piece of a label: a translation key, a literal appended as is, or a computed value.
struct LabelPiece {
    enum Kind : std::uint8_t { Key, AsIs, Value };
    Kind kind;
    const char* text = "";
    ValueFn value = nullptr;
};
using Label = std::vector<LabelPiece>;

enum ControlFlag : unsigned {
    kToggle = 1u << 0,           // choice chip: a tap on the chosen value clears it to 0
    kTapInert = 1u << 1,         // a tap changes nothing and recomputes nothing
    kUnselected = 1u << 2,       // fixed chip shown unselected
    kWhileEquals = 1u << 3,      // fixed chip selected while its integer variable equals `value`
    kPartnerOpposite = 1u << 4,  // switch chip: `partner` takes the opposite of the new state
    kPartnerAtValue = 1u << 5,   // choice chip: `partner` is true exactly when the stored
                                 // value afterwards equals `partnerValue`
    kChoiceTooltip = 1u << 6,    // choice chip with a tooltip of its label, like a filter chip
};

struct ControlSpec {
    ControlKind kind;
    Label label;
    const char* variable = nullptr;  // switch variable name, or nullptr
    std::int64_t value = 0;          // choice value, field length, slider maximum
    unsigned flags = 0;
    const char* field = nullptr;    // the stored field text (PanelFields member name)
    Label tooltip = {};             // empty: the label
    const char* partner = nullptr;  // a bool variable a tap writes along (kPartner... flags)
    std::int64_t partnerValue = 0;
};

// A block of controls that is shown while its condition holds. A flow group puts each control
// into the surrounding wrapping row; a column group keeps its lines together, one under another.
struct ControlGroup {
    // Rows: like Column, but each line wraps its chips.
    enum Layout : std::uint8_t { Flow, Column, Rows };
    enum Weapon : std::uint8_t { AnyWeapon, NotBowOrCatalyst, BowOrCatalyst };
    const char* id;
    Layout layout;
    std::vector<std::vector<ControlSpec>> lines;
    // Shown while one chosen set (pieces 2) or both (pieces 4) equal `setKey`; no key: always.
    const char* setKey = nullptr;
    int pieces = 0;
    Weapon weapon = AnyWeapon;
    // Shown only while the chosen weapon's id is one of these (none: no weapon condition) ...
    std::vector<const char*> weaponIds = {};
    // ... or, instead, while this bool switch is true, whatever the weapon ...
    const char* gate = nullptr;
    // ... and, besides, while this holds.
    bool (*when)(const OptionsContext&) = nullptr;
};

// The translation of a key (the program's translator by default; tests pass their own).
using Translate = std::function<std::string(std::string_view)>;
const Translate& programTranslate();

std::string composeLabel(const Label& label, const OptionsContext& c, const Translate& tr);
std::string controlLabel(const ControlSpec& spec, const OptionsContext& c, const Translate& tr);
std::string controlTooltip(const ControlSpec& spec, const OptionsContext& c, const Translate& tr);

// A control with its variable and stored field resolved once.
struct BoundControl {
    const ControlSpec* spec;
    const SwitchInfo* variable;   // nullptr when the control has none
    const PanelFieldInfo* field;  // nullptr when the control has none
    const SwitchInfo* partner = nullptr;
};
// Throws std::logic_error when a named variable or field does not exist: the tables are fixed,
// so this is a programming error found by the tests.
BoundControl bindControl(const ControlSpec& spec);

bool controlSelected(const BoundControl& b, const OptionsContext& c);
// A tap on a chip that hands it `newSelected`; writes the variable and returns whether the
// build must recompute (updateBuff).
bool tapControl(const BoundControl& b, Switches& s, bool newSelected);

// The input filters of the fields.
std::string filterNumberText(std::string_view text, std::int64_t maxLength);
std::string filterDecimalText(std::string_view text);

// An edit of a field to `typed`: filters it; when the result differs from the stored text,
// stores it, parses it into the variable and returns true (recompute). The stored text is
// afterwards what the field must show.
bool editField(const BoundControl& b, Switches& s, PanelFields& fields, std::string_view typed);
std::string fieldText(const BoundControl& b, const PanelFields& fields);

// A slider move: stores the value cut to a whole number; returns true (recompute).
bool moveSlider(const BoundControl& b, Switches& s, double value);
double sliderPosition(const BoundControl& b, const Switches& s);

// The tables.
const std::vector<ControlGroup>& artifactSetGroups();
const std::vector<ControlGroup>& manualAdjustGroups();
const std::vector<ControlGroup>& customCharacterGroups();
const std::vector<ControlGroup>& weaponGroups();

bool groupVisible(const ControlGroup& g, const OptionsContext& c);
