#pragma once
// The elements, with the colour theme of each.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class ElementType : std::uint8_t { wind, rock, ice, fire, water, electric, grass, physical, diy };

inline constexpr std::array<ElementType, 9> kElementTypes = {
    ElementType::wind,  ElementType::rock,     ElementType::ice,   ElementType::fire,
    ElementType::water, ElementType::electric, ElementType::grass, ElementType::physical,
    ElementType::diy};

struct ElementTypeInfo {
    std::string_view name;    // member name: "wind"
    std::string_view label;   // element word shown to the user: "anemo"
    std::string_view icon;    // "" when the element has none
    std::string_view swatch;  // colour palette swatch: "green"
    int themeId;              // 0 for diy, which has no theme of its own
};

const ElementTypeInfo& info(ElementType e);
inline std::string_view label(ElementType e) { return info(e).label; }
inline std::string_view icon(ElementType e) { return info(e).icon; }
inline int themeId(ElementType e) { return info(e).themeId; }
std::string toString(ElementType e);  // "ElementType.wind"

// First member whose member name equals the text exactly; diy otherwise ("cryo" gives diy).
ElementType elementTypeFromName(std::string_view text);

// Colours are 0xAARRGGBB.
using Rgb = std::uint32_t;

struct ColorScheme {
    Rgb primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface, background,
        onBackground;
    bool isFallback = false;
};

// Shade of a swatch of the colour palette ("lightBlue", "500"); 0 for an unknown pair.
Rgb paletteColor(std::string_view swatch, std::string_view shade);

// The theme of one element: primary the swatch, secondary its shade 100, background its
// shade 50, error yellow with the swatch's shade 700 on it.
ColorScheme themeByElement(ElementType e);

class ThemeCollection {
public:
    ThemeCollection();
    // The theme registered under the number, or the plain light theme for any other number.
    const ColorScheme& find(int themeId) const;
    bool contains(int themeId) const { return themeId >= 1 && themeId <= 8; }
    int size() const { return 8; }
    const ColorScheme& fallback() const { return fallback_; }

private:
    std::array<ColorScheme, 9> themes_{};  // indexed by theme number, 1..8
    ColorScheme fallback_{};
};

// Built once; the application selects themes from it by number (0 is the fallback).
const ThemeCollection& getThemeCollection();
