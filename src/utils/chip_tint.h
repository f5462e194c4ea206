#pragma once
// The colours of chips that stand for an element or a party member: a selected chip takes its
// tint's light shade with a border of its full colour (the theme's colours otherwise).
#include <array>
#include <cstdint>
#include <string_view>

enum class Tint : std::uint8_t { Theme, Pyro, Hydro, Cryo, Electro, Anemo, Geo, Dendro };

struct TintInfo {
    Tint tint;
    std::string_view name;    // the chip's "tint" property
    std::string_view swatch;  // colour palette swatch
};

inline constexpr std::array<TintInfo, 7> kChipTints = {{
    {Tint::Pyro, "pyro", "red"},
    {Tint::Hydro, "hydro", "blue"},
    {Tint::Cryo, "cryo", "lightBlue"},
    {Tint::Electro, "electro", "purple"},
    {Tint::Anemo, "anemo", "teal"},
    {Tint::Geo, "geo", "amber"},
    {Tint::Dendro, "dendro", "lightGreen"},
}};

// The tint's property value; "" for the theme's colours.
constexpr std::string_view tintName(Tint t) {
    for (const TintInfo& i : kChipTints)
        if (i.tint == t) return i.name;
    return {};
}
