#include "calculator/options_controls.h"

#include <cstdlib>
#include <stdexcept>

#include "calculator/global_state.h"
#include "characters/character.h"
#include "characters/character_manager.h"
#include "utils/number_text.h"
#include "utils/translator.h"

std::string currentWeaponKind(const Switches& s) {
    try {
        return CharacterManager::getCharacter(s.currentcharacter)->entity().weapon;
    } catch (const std::exception&) {
        // Before the catalogue is loaded the character is unknown; no weapon condition holds.
        return {};
    }
}

const Translate& programTranslate() {
    static const Translate tr = [](std::string_view key) {
        return translate(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())))
            .toStdString();
    };
    return tr;
}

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

std::string controlLabel(const ControlSpec& spec, const OptionsContext& c, const Translate& tr) {
    return composeLabel(spec.label, c, tr);
}

std::string controlTooltip(const ControlSpec& spec, const OptionsContext& c, const Translate& tr) {
    return composeLabel(spec.tooltip.empty() ? spec.label : spec.tooltip, c, tr);
}

BoundControl bindControl(const ControlSpec& spec) {
    BoundControl b{&spec, nullptr, nullptr};
    if (spec.variable) {
        b.variable = findSwitch(spec.variable);
        if (!b.variable) throw std::logic_error(std::string("no switch variable ") + spec.variable);
    }
    if (spec.partner) {
        b.partner = findSwitch(spec.partner);
        if (!b.partner) throw std::logic_error(std::string("no switch variable ") + spec.partner);
    }
    if (spec.field) {
        for (const PanelFieldInfo& f : kPanelFieldInfo)
            if (f.name == spec.field) b.field = &f;
        if (!b.field) throw std::logic_error(std::string("no panel field ") + spec.field);
    }
    return b;
}

namespace {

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

void writeBool(const SwitchInfo* v, Switches& s, bool value) {
    if (auto m = v ? std::get_if<bool Switches::*>(&v->member) : nullptr) s.** m = value;
}

void writeInt(const SwitchInfo* v, Switches& s, Int value) {
    if (auto m = v ? std::get_if<Int Switches::*>(&v->member) : nullptr) s.** m = value;
}

void writeReal(const SwitchInfo* v, Switches& s, double value) {
    if (auto m = v ? std::get_if<double Switches::*>(&v->member) : nullptr) s.** m = value;
}

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

bool controlSelected(const BoundControl& b, const OptionsContext& c) {
    const ControlSpec& spec = *b.spec;
    switch (spec.kind) {
        case ControlKind::SwitchChip:
        case ControlKind::PresetChip:
        case ControlKind::MirrorChip:
            return readBool(b.variable, c.s);
        case ControlKind::FixedChip:
            if (spec.flags & kUnselected) return false;
            if (spec.flags & kWhileEquals) return readInt(b.variable, c.s) == spec.value;
            return b.variable ? readBool(b.variable, c.s) : true;
        case ControlKind::ChoiceChip:
            return readInt(b.variable, c.s) == spec.value;
        default:
            return false;
    }
}

bool tapControl(const BoundControl& b, Switches& s, bool newSelected) {
    const ControlSpec& spec = *b.spec;
    if (spec.flags & kTapInert) return false;
    switch (spec.kind) {
        case ControlKind::SwitchChip:
            writeBool(b.variable, s, newSelected);
            if (spec.flags & kPartnerOpposite) writeBool(b.partner, s, !newSelected);
            return true;
        case ControlKind::FixedChip:
        case ControlKind::PresetChip:
        case ControlKind::MirrorChip:
            return true;
        case ControlKind::ChoiceChip: {
            const bool clear = (spec.flags & kToggle) && readInt(b.variable, s) == spec.value;
            writeInt(b.variable, s, clear ? 0 : spec.value);
            if (spec.flags & kPartnerAtValue)
                writeBool(b.partner, s, readInt(b.variable, s) == spec.partnerValue);
            return true;
        }
        default:
            return false;
    }
}

std::string filterNumberText(std::string_view text, std::int64_t maxLength) {
    std::string out;
    for (char ch : text)
        if (isDigit(ch)) out += ch;
    if (maxLength >= 0 && static_cast<std::int64_t>(out.size()) > maxLength)
        out.resize(static_cast<std::size_t>(maxLength));
    return out;
}

std::string filterDecimalText(std::string_view text) {
    // The leading part that matches ^\d+\.?\d{0,2}; nothing when it does not start with a digit.
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) ++i;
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

bool editField(const BoundControl& b, Switches& s, PanelFields& fields, std::string_view typed) {
    const ControlSpec& spec = *b.spec;
    const bool decimal = spec.kind == ControlKind::DecimalField;
    std::string text = decimal ? filterDecimalText(typed) : filterNumberText(typed, spec.value);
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

bool moveSlider(const BoundControl& b, Switches& s, double value) {
    writeInt(b.variable, s, static_cast<Int>(value));
    return true;
}

double sliderPosition(const BoundControl& b, const Switches& s) {
    return static_cast<double>(readInt(b.variable, s));
}

bool groupVisible(const ControlGroup& g, const OptionsContext& c) {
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
