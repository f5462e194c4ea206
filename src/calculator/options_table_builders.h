#pragma once
// Short builders for the character and party control tables: one call per control, so a table
// reads like the list of controls it declares.
#include <array>
#include <initializer_list>
#include <string>

#include "calculator/options_label_pieces.h"
#include "utils/number_text.h"

namespace optbuild {

using namespace optlabel;
using Line = std::vector<ControlDesc>;
using Ctx = const OptionsContext&;

// Number text for the label values.
inline std::string whole(std::int64_t v) {
    return numtext::integer(v);
}
inline std::string real(double v) {
    return numtext::shortest(v);
}
inline std::string fixed(double v, int decimals) {
    return numtext::fixed(v, decimals);
}

// A switch chip on a bool variable, with the variables a tap writes along.
inline ControlDesc sw(Label label, const char* var, std::vector<Coupling> couplings = {}) {
    ControlDesc s{ControlKind::SwitchChip, std::move(label), var};
    s.couplings = std::move(couplings);
    return s;
}
// A chip that shows a passive, always selected; a tap only recomputes.
inline ControlDesc fixedChip(Label label) {
    return ControlDesc{ControlKind::FixedChip, std::move(label)};
}
// The same, but a tap does nothing at all.
inline ControlDesc inertChip(Label label) {
    return ControlDesc{ControlKind::FixedChip, std::move(label), nullptr, 0, kTapInert};
}
// Selected while another control's bool variable is true; a tap only recomputes.
inline ControlDesc mirrorChip(Label label, const char* var) {
    return ControlDesc{ControlKind::MirrorChip, std::move(label), var};
}
// Selected while `condition` holds; a tap does nothing.
inline ControlDesc statusChip(Label label, ConditionFn condition) {
    ControlDesc s{ControlKind::StatusChip, std::move(label)};
    s.condition = condition;
    return s;
}
inline ControlDesc text(Label label) {
    return ControlDesc{ControlKind::Text, std::move(label)};
}
inline ControlDesc checkbox(Label label, const char* var) {
    return ControlDesc{ControlKind::Checkbox, std::move(label), var};
}
// A number field of at most `digits` digits that shows the stored text `field`.
inline ControlDesc numberField(Label label, const char* var, int digits, const char* field) {
    return ControlDesc{ControlKind::NumberField, std::move(label), var, digits, 0, field};
}
inline ControlDesc dropDown(const char* var, int first, int last) {
    ControlDesc s{ControlKind::DropDown, {}, var};
    s.range = {static_cast<double>(first), static_cast<double>(last), last - first};
    return s;
}
// A caption, then a drop-down over first .. last.
inline Line captionedDropDown(Label caption, const char* var, int first, int last) {
    return {text(std::move(caption)), dropDown(var, first, last)};
}

inline ControlDesc slider(const char* var, SliderScale range) {
    ControlDesc s{ControlKind::Slider, {}, var};
    s.range = range;
    return s;
}
// A caption line, then the slider beside it.
inline Line captionedSlider(Label caption, const char* var, SliderScale range) {
    return {text(std::move(caption)), slider(var, range)};
}
inline Line captionedSlider(Label caption, ControlDesc slider) {
    return {text(std::move(caption)), std::move(slider)};
}

// The figure of a choice chip as a literal label piece ("0" .. "99").
inline const char* figure(int n) {
    static const auto figures = [] {
        std::array<std::string, 100> a;
        for (int i = 0; i < 100; ++i) a[static_cast<std::size_t>(i)] = numtext::integer(i);
        return a;
    }();
    return figures[static_cast<std::size_t>(n)].c_str();
}
// Choice chips that set `var` to their figure, also when already chosen.
inline Line choices(const char* var, std::initializer_list<int> values) {
    Line line;
    for (int v : values)
        line.push_back(ControlDesc{ControlKind::ChoiceChip, {A(figure(v))}, var, v});
    return line;
}
inline Line choices(const char* var, int first, int last) {
    Line line;
    for (int v = first; v <= last; ++v)
        line.push_back(ControlDesc{ControlKind::ChoiceChip, {A(figure(v))}, var, v});
    return line;
}

// Every control of the lines takes the tint.
inline std::vector<Line> tinted(Tint tint, std::vector<Line> lines) {
    for (Line& line : lines)
        for (ControlDesc& desc : line) desc.tint = tint;
    return lines;
}
inline ControlDesc tinted(Tint tint, ControlDesc desc) {
    desc.tint = tint;
    return desc;
}

// One line of the given controls and lines, in order.
inline Line line(std::initializer_list<Line> parts) {
    Line out;
    for (const Line& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A block of lines shown while `currentcharacter` is one of `characters`; chips wrap.
inline ControlGroup block(const char* id, std::vector<Line> lines,
                          std::vector<const char*> characters = {}) {
    ControlGroup g{id, ControlGroup::Rows, std::move(lines)};
    g.characters = characters.empty() ? std::vector<const char*>{id} : std::move(characters);
    return g;
}
inline ControlGroup gap() {
    return ControlGroup{"gap", ControlGroup::Gap, {}};
}

}  // namespace optbuild
