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
#include "utils/chip_tint.h"
#include "utils/slider_stops.h"
#include "variables/results.h"
#include "variables/switches.h"

class Buff;
class GlobalState;

enum class ControlKind : std::uint8_t {
    SwitchChip,    // shows and toggles its bool variable
    FixedChip,     // selected always (or while its variable is true); a tap only recomputes
    PresetChip,    // shows a variable a preset writes; a tap only recomputes
    MirrorChip,    // shows the variable of another control; a tap only recomputes
    StatusChip,    // shows a condition; a tap does nothing
    ChoiceChip,    // selected while its integer variable equals the chip's value
    NumberField,   // digits only, at most `value` characters, into an integer variable
    DecimalField,  // "^\d+\.?\d{0,2}", at most six digits before the point, into a real variable
    Slider,        // `range` (or 0 .. `value` in steps of 1) into an integer or real variable
    DropDown,      // the integers `range.from` .. `range.to` into an integer variable
    Checkbox,      // shows and toggles its bool variable
    Text,          // a line of text, no handler
};

// What a panel's labels and conditions read, gathered once per refresh.
struct OptionsContext {
    const GlobalState& state;
    const Switches& s;
    const Results& r;
    std::string weaponKind;  // the current character's weapon kind ("bow", "sword", ...)
    std::string element = {};  // its element's label ("electro", "dendro", ...); "" when unknown
};

// The weapon kind and element label of the character `currentcharacter` names; both "" when
// the catalogue lacks it.
struct CharacterTraits {
    std::string weaponKind;
    std::string element;
};
CharacterTraits currentCharacterTraits(const Switches& s);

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
    kToggle = 1u << 0,         // choice chip: a tap on the chosen value clears it to 0
    kTapInert = 1u << 1,       // a tap changes nothing and recomputes nothing
    kUnselected = 1u << 2,     // fixed chip shown unselected
    kWhileEquals = 1u << 3,    // fixed chip selected while its integer variable equals `value`
    kChoiceTooltip = 1u << 6,  // choice chip with a tooltip of its label, like a filter chip
    kRealValue = 1u << 7,      // slider: stores its value as it is, into a real variable
};

// A second variable that a tap or a slider move writes along with the control's own.
struct Coupling {
    enum Rule : std::uint8_t {
        Same,         // bool: the chip's new state
        Opposite,     // bool: the opposite of the chip's new state
        OnWithIt,     // bool: true when the chip turns on, untouched when it turns off
        OffWithIt,    // bool: false when the chip turns off, untouched when it turns on
        CapWhenOff,   // integer: lowered to `value` when the chip turns off and it is above
        ResetFirst,   // integer: set to `value` before the control writes its own variable
        TrueAtValue,  // bool: whether the choice's integer afterwards equals `value`
        Affine,       // real: `value` + `factor` x the integer the slider stored
    };
    Rule rule;
    const char* variable;
    double value = 0;
    double factor = 0;
};

// The range of a slider that follows other variables (a constellation that raises a maximum).
using RangeFn = SliderScale (*)(const OptionsContext&);
// The condition a status chip shows.
using ConditionFn = bool (*)(const OptionsContext&);

struct ControlDesc {
    ControlKind kind;
    Label label;
    const char* variable = nullptr;  // switch (or result) variable name, or nullptr
    std::int64_t value = 0;          // choice value, field length, slider maximum
    unsigned flags = 0;
    const char* field = nullptr;  // the stored field text (PanelFields member name)
    Label tooltip = {};           // empty: the label
    std::vector<Coupling> couplings = {};
    // Sliders: from, to and divisions (none: 0 .. `value` in steps of 1); drop-downs: the
    // entries from .. to. `rangeFn`, when set, gives the range instead.
    SliderScale range = {0, 0, 0};
    RangeFn rangeFn = nullptr;
    Label indicator = {};             // a slider's value label; empty: its value as an integer
    ConditionFn condition = nullptr;  // status chip
    Tint tint = Tint::Theme;
};

// A block of controls that is shown while its condition holds. A flow group puts each control
// into the surrounding wrapping row; a column group keeps its lines together, one under another.
struct ControlGroup {
    // Rows: like Column, but each line wraps its chips. Gap: a fixed 10-pixel space, always
    // there.
    enum Layout : std::uint8_t { Flow, Column, Rows, Gap };
    enum Weapon : std::uint8_t { AnyWeapon, NotBowOrCatalyst, BowOrCatalyst };
    const char* id;
    Layout layout;
    std::vector<std::vector<ControlDesc>> lines;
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
    // Shown only while `currentcharacter` is one of these (none: no character condition).
    std::vector<const char*> characters = {};
};

// The translation of a key (the program's translator by default; tests pass their own).
using Translate = std::function<std::string(std::string_view)>;
const Translate& programTranslate();

std::string composeLabel(const Label& label, const OptionsContext& c, const Translate& tr);
std::string controlLabel(const ControlDesc& desc, const OptionsContext& c, const Translate& tr);
std::string controlTooltip(const ControlDesc& desc, const OptionsContext& c, const Translate& tr);

// A control with its variable and stored field resolved once.
struct BoundControl {
    const ControlDesc* desc;
    const SwitchInfo* variable;   // nullptr when the control has none
    const PanelFieldInfo* field;  // nullptr when the control has none
    // A result variable in place of a switch (the Bond of Life slider writes one).
    const ResultInfo* result = nullptr;
    std::vector<const SwitchInfo*> coupled = {};  // one per coupling, in order
};
// Throws std::logic_error when a named variable or field does not exist: the tables are fixed,
// so this is a programming error found by the tests.
BoundControl bindControl(const ControlDesc& desc);

bool controlSelected(const BoundControl& b, const OptionsContext& c);
// A tap on a chip that hands it `newSelected`; writes the variable and returns whether the
// build must recompute (updateBuff).
bool tapControl(const BoundControl& b, Switches& s, bool newSelected);

// The input filters of the fields. Full-width digits and point count as the plain ones; a
// decimal field keeps at most six digits before its point.
std::string filterNumberText(std::string_view text, std::int64_t maxLength);
std::string filterDecimalText(std::string_view text);

// An edit of a field to `typed`: filters it; when the result differs from the stored text,
// stores it, parses it into the variable and returns true (recompute). The stored text is
// afterwards what the field must show.
bool editField(const BoundControl& b, Switches& s, PanelFields& fields, std::string_view typed);
std::string fieldText(const BoundControl& b, const PanelFields& fields);

// A slider move: stores the value cut to a whole number (or as it is, kRealValue), writes the
// coupled variables; returns true (recompute). A result variable is written in results().
bool moveSlider(const BoundControl& b, Switches& s, double value);
double sliderPosition(const BoundControl& b, const OptionsContext& c);
SliderScale sliderRange(const ControlDesc& desc, const OptionsContext& c);
std::string sliderIndicator(const BoundControl& b, const OptionsContext& c, const Translate& tr);

// A drop-down: its entries, the entry shown (-1 when the variable holds none of them) and a
// choice, which stores the entry's number and returns true (recompute). A value no entry holds
// (a build record may carry one) is shown as it is: dropDownText is its text, "" otherwise.
std::vector<std::int64_t> dropDownEntries(const ControlDesc& desc);
int dropDownIndex(const BoundControl& b, const Switches& s);
std::string dropDownText(const BoundControl& b, const Switches& s);
bool chooseEntry(const BoundControl& b, Switches& s, std::int64_t value);

// The tables.
const std::vector<ControlGroup>& artifactSetGroups();
const std::vector<ControlGroup>& manualAdjustGroups();
const std::vector<ControlGroup>& customCharacterGroups();
const std::vector<ControlGroup>& weaponGroups();
// The character tile: the reaction row, then the talent and the constellation blocks.
const std::vector<ControlGroup>& reactionGroups();
const std::vector<ControlGroup>& talentGroups();
const std::vector<ControlGroup>& constellationGroups();
// The party tile: the resonance row, the party members' rows and the team weapon effects.
const std::vector<ControlGroup>& resonanceGroups();
const std::vector<ControlGroup>& partyMemberGroups();
const std::vector<ControlGroup>& partyWeaponGroups();

bool groupVisible(const ControlGroup& g, const OptionsContext& c);

// The text of the chip of a data-driven buff: the translation of its "message" (a value that is
// not text is taken as its JSON text).
std::string buffChipLabel(const Buff& buff, const Translate& tr);
