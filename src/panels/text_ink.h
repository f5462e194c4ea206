#pragma once
// Text drawn in a colour must stay readable on the light surface under it. Many of the program's
// colours (an element's, a reaction's) are light: pale blue or yellow text on a white card can
// hardly be read. Such text takes a darker shade of the same hue, just dark enough to reach the
// contrast that body text needs; swatches and bars keep the colour itself. Text on a filled
// colour follows one rule as well: white where white reads, else a dark shade of the fill; and
// where the text must stay white, the fill is darkened only as far as white needs.
#include <functional>
#include <initializer_list>
#include <span>

#include "panels/material_colors.h"

// The contrast that text of body size needs against its surface (4.5:1).
inline constexpr double kTextContrast = 4.5;
// What a colour made by blending (a see-through ink, veil or fill) aims at: a little above
// kTextContrast, since the painter rounds the blended channels its own way.
inline constexpr double kBlendedTextContrast = kTextContrast + 0.05;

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

// Text and icons on a filled colour (a button, a band, a snack bar, a disc): white where white
// reaches the contrast on the fill, otherwise a dark shade of the fill's own hue, so that the
// fill keeps its colour. A see-through fill is judged as if opaque.
Rgb textOnFill(Rgb fill);
// The same for text that stands on several fills (a control at rest and under the pointer):
// white where white reads on each of them, otherwise the dark ink that reads on all.
Rgb textOnFill(std::span<const Rgb> fills);
inline Rgb textOnFill(std::initializer_list<Rgb> fills) {
    return textOnFill(std::span<const Rgb>(fills.begin(), fills.size()));
}

// Where the text must stay as it is (the white of a dark card): the fill, or the same hue at the
// highest lightness on which `ink` reaches the contrast, also through each of the see-through
// `veils` laid over the fill there. The result is opaque.
Rgb fillUnderInk(Rgb fill, Rgb ink, std::span<const Rgb> veils = {});
inline Rgb fillUnderInk(Rgb fill, Rgb ink, std::initializer_list<Rgb> veils) {
    return fillUnderInk(fill, ink, std::span<const Rgb>(veils.begin(), veils.size()));
}

// The fill, or the same hue at the highest lightness below it for which `reads` holds: for a fill
// that makes the faces of light text together with other colours (a see-through card over a
// page, with a tinted label on it). Black when no shade reads.
Rgb darkenUntil(Rgb fill, const std::function<bool(Rgb)>& reads);

// A see-through ink (white at 50 %) on the opaque `surface`: kept where it reads there, otherwise
// made just as opaque as it must be to read (an ink that cannot read at full strength comes out
// opaque).
Rgb opaqueEnoughInk(Rgb ink, Rgb surface);
// A see-through veil (black at 30 %) over the opaque `below` that text in `ink` stands on: kept
// where the ink reads on it, otherwise made just as opaque as the ink needs.
Rgb opaqueEnoughVeil(Rgb veil, Rgb below, Rgb ink);

// The faces of the panel cards (white at alpha 204) over the statistics column's light yellow
// and over the skill damage panel's light red.
inline constexpr Rgb kPanelCardWhite = 0xCCFFFFFF;
inline constexpr Rgb kStatisticsCardSurface = over(kPanelCardWhite, mc::yellow50);
inline constexpr Rgb kSkillCardSurface = over(kPanelCardWhite, mc::red50);
