/*
 * Turns the declarative control tables into behaviour. bindControl resolves a description's
 * variable, coupling and field names once, and returns member pointers into the switch, result and
 * panel-field tables. The selection, tap, text, slider and drop-down functions then read and write
 * Switches through those pointers, so bindControl must run first. The description must also
 * outlive the bound control, because the bound control keeps a pointer to it. Labels are assembled
 * piece by piece with a Translate. Taps and slider moves apply couplings around their write to
 * keep related switches in step. groupVisible decides which groups show from the current
 * character, weapon, gate switch, condition and artifact sets.
 */
#include "calculator/options_controls.h"

#include <cstdlib>
#include <stdexcept>

#include "calculator/global_state.h"
#include "characters/character.h"
#include "characters/character_manager.h"
#include "utils/number_text.h"
#include "utils/translator.h"

// Returns the weapon and the element label of the current character. Any exception from the lookup
// yields default traits.
CharacterTraits currentCharacterTraits(const Switches& s) {
    try {
        const auto character = CharacterManager::getCharacter(s.currentcharacter);
        return {character->entity().weapon, std::string(label(character->elementType()))};
    } catch (const std::exception&) {
        // Before the catalogue is loaded, or for an identifier it does not know, the character
        // is unknown: no weapon or element condition holds.
        return {};
    }
}

// A single static translator is shared by every caller. It converts the UTF-8 key to a QString for
// translate and converts the result back to std::string.
const Translate& programTranslate() {
    static const Translate tr = [](std::string_view key) {
        return translate(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())))
            .toStdString();
    };
    return tr;
}

// Key pieces are translated, as-is pieces are copied verbatim, and value pieces are recomputed
// from the context on each call, so labels follow the current state. An empty label gives an empty
// string.
std::string composeLabel(const Label& label, const OptionsContext& c, const Translate& tr) {
    std::string out;
    for (const LabelPiece& p : label) {
        switch (p.kind) {
            case LabelPiece::Key:
                out += tr(p.text);
                break;
            case LabelPiece::AsIs:
                out += p.text;
                break;
            case LabelPiece::Value:
                out += p.value(c);
                break;
        }
    }
    return out;
}

std::string controlLabel(const ControlDesc& desc, const OptionsContext& c, const Translate& tr) {
    return composeLabel(desc.label, c, tr);
}

std::string controlTooltip(const ControlDesc& desc, const OptionsContext& c, const Translate& tr) {
    return composeLabel(desc.tooltip.empty() ? desc.label : desc.tooltip, c, tr);
}

// The variable name is looked up among switches first and then among results. A result is accepted
// only if it is a double member; otherwise a logic_error is thrown. Coupled switches are pushed in
// coupling order, so coupled[i] always belongs to couplings[i]. A bad name therefore fails at bind
// time rather than on a tap.
BoundControl bindControl(const ControlDesc& desc) {
    BoundControl b{&desc, nullptr, nullptr};
    if (desc.variable) {
        b.variable = findSwitch(desc.variable);
        if (!b.variable) {
            b.result = findResult(desc.variable);
            if (!b.result || !std::holds_alternative<double Results::*>(b.result->member))
                throw std::logic_error(std::string("no switch variable ") + desc.variable);
        }
    }
    for (const Coupling& k : desc.couplings) {
        const SwitchInfo* v = findSwitch(k.variable);
        if (!v) throw std::logic_error(std::string("no switch variable ") + k.variable);
        b.coupled.push_back(v);
    }
    if (desc.field) {
        // The scan runs through the whole table, so if a name appeared twice the last match would
        // win.
        for (const PanelFieldInfo& f : kPanelFieldInfo)
            if (f.name == desc.field) b.field = &f;
        if (!b.field) throw std::logic_error(std::string("no panel field ") + desc.field);
    }
    return b;
}

namespace {

// A null entry or a member of another type reads as false rather than failing. readInt treats the
// same cases as 0.
bool readBool(const SwitchInfo* v, const Switches& s) {
    if (!v) return false;
    if (auto m = std::get_if<bool Switches::*>(&v->member)) return s.**m;
    return false;
}

Int readInt(const SwitchInfo* v, const Switches& s) {
    if (!v) return 0;
    if (auto m = std::get_if<Int Switches::*>(&v->member)) return s.**m;
    return 0;
}

// Writing through a null entry or a member of another type does nothing. The same holds for
// writeInt and writeReal.
void writeBool(const SwitchInfo* v, Switches& s, bool value) {
    if (auto m = v ? std::get_if<bool Switches::*>(&v->member) : nullptr) s.** m = value;
}

void writeInt(const SwitchInfo* v, Switches& s, Int value) {
    if (auto m = v ? std::get_if<Int Switches::*>(&v->member) : nullptr) s.** m = value;
}

void writeReal(const SwitchInfo* v, Switches& s, double value) {
    if (auto m = v ? std::get_if<double Switches::*>(&v->member) : nullptr) s.** m = value;
}

// Sources are tried in order: a bound result, then a double switch, then an integer switch widened
// to double. A bool switch reads as 0.
double readReal(const BoundControl& b, const Switches& s, const Results& r) {
    if (b.result) return r.*std::get<double Results::*>(b.result->member);
    if (!b.variable) return 0.0;
    if (auto m = std::get_if<double Switches::*>(&b.variable->member)) return s.**m;
    return static_cast<double>(readInt(b.variable, s));
}

void writeResult(const BoundControl& b, double value) {
    results().*std::get<double Results::*>(b.result->member) = value;
}

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A Chinese or Japanese input method types full-width digits, point and blank (U+FF10 to
// U+FF19, U+FF0E, U+3000): they are read as the plain ones. Anything else stays as it is.
std::string foldFullWidth(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        // In UTF-8, U+FF10..U+FF19 are EF BC 90..99 and U+FF0E is EF BC 8E. For example, EF BC 93
        // becomes '3'. Adding 2 plus the loop's ++i skips all three bytes.
        if (rest.size() >= 3 && rest[0] == '\xEF' && rest[1] == '\xBC') {
            const auto c = static_cast<unsigned char>(rest[2]);
            if (c >= 0x90 && c <= 0x99) {
                out += static_cast<char>('0' + (c - 0x90));
                i += 2;
                continue;
            }
            if (c == 0x8E) {
                out += '.';
                i += 2;
                continue;
            }
        }
        if (rest.starts_with("\xE3\x80\x80")) {
            out += ' ';
            i += 2;
            continue;
        }
        // Other bytes are copied one at a time, so multibyte characters that are not folded pass
        // through intact.
        out += text[i];
    }
    return out;
}

// The digits before the point of a decimal field: 999999.99 stays below the magnitude a build
// record may carry, so whatever is typed is written and read back as it shows.
constexpr std::size_t kDecimalWholeDigits = 6;

// The couplings of a control that apply at `stage`: before its own write, or after it with the
// chip's new state (or the integer the control stored).
enum class Stage { Before, After };
// A ResetFirst coupling runs only at the Before stage, and every other rule runs only at After.
// Examples: CapWhenOff with value 2 cuts a stack of 4 to 2 when the chip turns off. TrueAtValue
// sets its bool only when the stored integer equals value. Affine with value 10 and factor 2
// writes 16 for a stored 3.
void applyCouplings(const BoundControl& b, Switches& s, Stage stage, bool on, Int stored) {
    const ControlDesc& desc = *b.desc;
    for (std::size_t i = 0; i < desc.couplings.size(); ++i) {
        const Coupling& k = desc.couplings[i];
        const SwitchInfo* v = b.coupled[i];
        if ((k.rule == Coupling::ResetFirst) != (stage == Stage::Before)) continue;
        switch (k.rule) {
            case Coupling::Same:
                writeBool(v, s, on);
                break;
            case Coupling::Opposite:
                writeBool(v, s, !on);
                break;
            case Coupling::OnWithIt:
                if (on) writeBool(v, s, true);
                break;
            case Coupling::OffWithIt:
                if (!on) writeBool(v, s, false);
                break;
            case Coupling::CapWhenOff:
                if (!on && readInt(v, s) > static_cast<Int>(k.value))
                    writeInt(v, s, static_cast<Int>(k.value));
                break;
            case Coupling::ResetFirst:
                writeInt(v, s, static_cast<Int>(k.value));
                break;
            case Coupling::TrueAtValue:
                writeBool(v, s, stored == static_cast<Int>(k.value));
                break;
            case Coupling::Affine:
                writeReal(v, s, k.value + k.factor * static_cast<double>(stored));
                break;
        }
    }
}

}  // namespace

// For a fixed chip, kUnselected is checked first, then kWhileEquals, then the bool variable. A
// fixed chip with no variable counts as selected. Kinds not listed are never selected.
bool controlSelected(const BoundControl& b, const OptionsContext& c) {
    const ControlDesc& desc = *b.desc;
    switch (desc.kind) {
        case ControlKind::SwitchChip:
        case ControlKind::PresetChip:
        case ControlKind::MirrorChip:
            return readBool(b.variable, c.s);
        case ControlKind::FixedChip:
            if (desc.flags & kUnselected) return false;
            if (desc.flags & kWhileEquals) return readInt(b.variable, c.s) == desc.value;
            return b.variable ? readBool(b.variable, c.s) : true;
        case ControlKind::ChoiceChip:
            return readInt(b.variable, c.s) == desc.value;
        case ControlKind::StatusChip:
            return desc.condition && desc.condition(c);
        case ControlKind::Checkbox:
            return readBool(b.variable, c.s);
        default:
            return false;
    }
}

// kTapInert returns false before any write. Switch chips and checkboxes run the Before couplings,
// write the bool, then run the After couplings. Fixed, preset and mirror chips accept the tap
// without writing. A toggling choice chip that is already chosen writes 0; otherwise it writes its
// value. The After couplings then receive the integer read back, which is 0 when the variable is
// missing.
bool tapControl(const BoundControl& b, Switches& s, bool newSelected) {
    const ControlDesc& desc = *b.desc;
    if (desc.flags & kTapInert) return false;
    switch (desc.kind) {
        case ControlKind::SwitchChip:
        case ControlKind::Checkbox:
            applyCouplings(b, s, Stage::Before, newSelected, 0);
            writeBool(b.variable, s, newSelected);
            applyCouplings(b, s, Stage::After, newSelected, 0);
            return true;
        case ControlKind::FixedChip:
        case ControlKind::PresetChip:
        case ControlKind::MirrorChip:
            return true;
        case ControlKind::ChoiceChip: {
            const bool clear = (desc.flags & kToggle) && readInt(b.variable, s) == desc.value;
            writeInt(b.variable, s, clear ? 0 : desc.value);
            applyCouplings(b, s, Stage::After, newSelected, readInt(b.variable, s));
            return true;
        }
        default:
            return false;
    }
}

// Folds full-width characters, keeps digits only, and truncates to maxLength when it is not
// negative; a negative maxLength means no limit. For example, "１２a3" with a maximum of 2 becomes
// "12".
std::string filterNumberText(std::string_view typed, std::int64_t maxLength) {
    std::string out;
    for (char ch : foldFullWidth(typed))
        if (isDigit(ch)) out += ch;
    if (maxLength >= 0 && static_cast<std::int64_t>(out.size()) > maxLength)
        out.resize(static_cast<std::size_t>(maxLength));
    return out;
}

std::string filterDecimalText(std::string_view typed) {
    // The leading part that matches ^\d+\.?\d{0,2}, past the blanks a paste brings along;
    // nothing when it does not start with a digit.
    const std::string folded = foldFullWidth(typed);
    std::string_view text = folded;
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    // If the text is all blanks, start is npos. Taking the minimum clamps it to the size, which
    // leaves an empty view.
    text.remove_prefix(std::min(start, text.size()));
    std::size_t i = 0;
    while (i < text.size() && i < kDecimalWholeDigits && isDigit(text[i])) ++i;
    if (i == 0) return {};
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (int n = 0; n < 2 && i < text.size() && isDigit(text[i]); ++n) ++i;
    }
    return std::string(text.substr(0, i));
}

std::string fieldText(const BoundControl& b, const PanelFields& fields) {
    return b.field ? fields.*(b.field->member) : std::string();
}

// For integer fields, desc.value is passed as the maximum length. When the filtered text equals
// the stored text, the function returns false and the switch is not written. Without a field,
// every edit writes.
bool editField(const BoundControl& b, Switches& s, PanelFields& fields, std::string_view typed) {
    const ControlDesc& desc = *b.desc;
    const bool decimal = desc.kind == ControlKind::DecimalField;
    std::string text = decimal ? filterDecimalText(typed) : filterNumberText(typed, desc.value);
    if (b.field) {
        std::string& stored = fields.*(b.field->member);
        if (stored == text) return false;
        stored = text;
    }
    if (decimal) {
        // The field holds digits and a point: read in the C locale, never the user's.
        writeReal(b.variable, s, numtext::parseDecimal(text).value_or(0.0));
    } else {
        // Digits only and at most a few of them: the whole text is the number.
        writeInt(b.variable, s, text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10));
    }
    return true;
}

// With kRealValue, the double is written as it is, to the result or to a double switch. Otherwise
// truncatedSliderValue produces an integer, which is stored, and the After couplings run with on
// set to true. The function always returns true.
bool moveSlider(const BoundControl& b, Switches& s, double value) {
    if (b.desc->flags & kRealValue) {
        if (b.result)
            writeResult(b, value);
        else
            writeReal(b.variable, s, value);
        return true;
    }
    const Int stored = truncatedSliderValue(value);
    writeInt(b.variable, s, stored);
    applyCouplings(b, s, Stage::After, true, stored);
    return true;
}

double sliderPosition(const BoundControl& b, const OptionsContext& c) {
    return readReal(b, c.s, c.r);
}

// A range function comes first, then a fixed range with divisions. The fallback is 0..value in
// value steps, so 15000 gives 0..15000 with 15000 divisions.
SliderScale sliderRange(const ControlDesc& desc, const OptionsContext& c) {
    if (desc.rangeFn) return desc.rangeFn(c);
    if (desc.range.divisions > 0) return desc.range;
    return {0.0, static_cast<double>(desc.value), static_cast<int>(desc.value)};
}

std::string sliderIndicator(const BoundControl& b, const OptionsContext& c, const Translate& tr) {
    if (!b.desc->indicator.empty()) return composeLabel(b.desc->indicator, c, tr);
    return numtext::integer(truncatedSliderValue(sliderPosition(b, c)));
}

// One entry per integer from the start to the end inclusive; 1..6 gives six entries. The list is
// empty when the start exceeds the end.
std::vector<std::int64_t> dropDownEntries(const ControlDesc& desc) {
    std::vector<std::int64_t> out;
    for (auto v = static_cast<std::int64_t>(desc.range.from); v <= desc.range.to; ++v)
        out.push_back(v);
    return out;
}

// Returns the offset of the stored integer within the range, or -1 when it lies outside, so a
// combo box can show it as unlisted.
int dropDownIndex(const BoundControl& b, const Switches& s) {
    const Int v = readInt(b.variable, s);
    const auto from = static_cast<Int>(b.desc->range.from);
    if (v < from || static_cast<double>(v) > b.desc->range.to) return -1;
    return static_cast<int>(v - from);
}

// Empty while the value is a listed entry. A value outside the range shows as its own number.
std::string dropDownText(const BoundControl& b, const Switches& s) {
    return dropDownIndex(b, s) < 0 ? numtext::integer(readInt(b.variable, s)) : std::string();
}

// Writes the chosen integer with no range check and no couplings.
bool chooseEntry(const BoundControl& b, Switches& s, std::int64_t value) {
    writeInt(b.variable, s, value);
    return true;
}

// Every condition must hold. A listed character or weapon id must match the current one. A gate
// name is looked up on each call, and an unknown gate reads as false, which hides the group. For
// artifact sets, slots A=glow and B=blood show the glow 2-piece group but hide the glow 4-piece
// group.
bool groupVisible(const ControlGroup& g, const OptionsContext& c) {
    if (!g.characters.empty()) {
        bool current = false;
        for (const char* id : g.characters) current = current || c.s.currentcharacter == id;
        if (!current) return false;
    }
    if (!g.weaponIds.empty()) {
        bool chosen = false;
        for (const char* id : g.weaponIds) chosen = chosen || c.state.weaponSelect() == id;
        if (!chosen) return false;
    }
    if (g.gate && !readBool(findSwitch(g.gate), c.s)) return false;
    if (g.when && !g.when(c)) return false;
    if (g.weapon != ControlGroup::AnyWeapon) {
        const bool ranged = c.weaponKind == "bow" || c.weaponKind == "catalyst";
        if (ranged != (g.weapon == ControlGroup::BowOrCatalyst)) return false;
    }
    if (!g.setKey) return true;
    const bool a = c.state.artifactSetA() == g.setKey;
    const bool b = c.state.artifactSetB() == g.setKey;
    return g.pieces == 4 ? (a && b) : (a || b);
}
