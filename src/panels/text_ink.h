#pragma once
// Text drawn in a colour must stay readable on the light surface under it. Many of the program's
// colours (an element's, a reaction's) are light: pale blue or yellow text on a white card can
// hardly be read. Such text takes a darker shade of the same hue, just dark enough to reach the
// contrast that body text needs; swatches and bars keep the colour itself.
#include <initializer_list>
#include <span>

#include "panels/material_colors.h"

// The contrast that text of body size needs against its surface (4.5:1).
inline constexpr double kTextContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white); alpha is ignored.
double relativeLuminance(Rgb colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrastRatio(Rgb a, Rgb b);

// `top` painted over the opaque `below` (its alpha blended in); the result is opaque.
constexpr Rgb over(Rgb top, Rgb below) {
    const Rgb a = top >> 24;
    Rgb out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const Rgb t = (top >> shift) & 0xFF;
        const Rgb b = (below >> shift) & 0xFF;
        out |= ((t * a + b * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

// The colour for text in `colour` on `surface`: the colour itself when it already reaches
// kTextContrast there, otherwise the same hue and saturation at the highest lightness that does.
// The surface is a light one (black reaches the contrast on it); the result is opaque.
Rgb textInk(Rgb colour, Rgb surface);
// The same for text that is drawn on several surfaces: it reaches the contrast on each.
Rgb textInk(Rgb colour, std::span<const Rgb> surfaces);
inline Rgb textInk(Rgb colour, std::initializer_list<Rgb> surfaces) {
    return textInk(colour, std::span<const Rgb>(surfaces.begin(), surfaces.size()));
}

// Whether black text reaches the contrast on the surface: a light surface, on which text in a
// darker shade of a colour can be read.
bool isLightSurface(Rgb surface);

// The faces of the panel cards (white at alpha 204) over the statistics column's light yellow
// and over the skill damage panel's light red.
inline constexpr Rgb kPanelCardWhite = 0xCCFFFFFF;
inline constexpr Rgb kStatisticsCardSurface = over(kPanelCardWhite, mc::yellow50);
inline constexpr Rgb kSkillCardSurface = over(kPanelCardWhite, mc::red50);
