#include "panels/text_ink.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
double channel(Rgb colour, int shift) {
    const double c = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Hsl {
    double h, s, l;  // hue in turns (0 to 1), saturation and lightness 0 to 1
};

Hsl toHsl(Rgb c) {
    const double r = ((c >> 16) & 0xFF) / 255.0;
    const double g = ((c >> 8) & 0xFF) / 255.0;
    const double b = (c & 0xFF) / 255.0;
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    const double l = (hi + lo) / 2;
    const double d = hi - lo;
    if (d == 0) return {0, 0, l};
    const double s = d / (1 - std::abs(2 * l - 1));
    double h = 0;
    if (hi == r)
        h = std::fmod((g - b) / d + 6, 6);
    else if (hi == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    return {h / 6, s, l};
}

Rgb fromHsl(const Hsl& x) {
    const double c = (1 - std::abs(2 * x.l - 1)) * x.s;
    const double h6 = x.h * 6;
    const double m = x.l - c / 2;
    const double k = c * (1 - std::abs(std::fmod(h6, 2) - 1));
    std::array<double, 3> rgb{};
    switch (static_cast<int>(h6) % 6) {
        case 0:
            rgb = {c, k, 0};
            break;
        case 1:
            rgb = {k, c, 0};
            break;
        case 2:
            rgb = {0, c, k};
            break;
        case 3:
            rgb = {0, k, c};
            break;
        case 4:
            rgb = {k, 0, c};
            break;
        default:
            rgb = {c, 0, k};
            break;
    }
    Rgb out = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const double v = std::clamp(std::lround((rgb[i] + m) * 255), 0L, 255L);
        out |= static_cast<Rgb>(v) << (16 - 8 * i);
    }
    return out;
}

double leastContrast(Rgb colour, std::span<const Rgb> surfaces) {
    double least = 21;
    for (Rgb s : surfaces) least = std::min(least, contrastRatio(colour, s));
    return least;
}

constexpr Rgb kWhite = 0xFFFFFFFFu;

Rgb withAlpha(Rgb colour, Rgb alpha) {
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

// The least alpha (from the colour's own up to opaque) for which `reads` holds; opaque when none
// does. Whether text reads grows with the alpha in every use here, so a bisection finds it.
template <class Reads>
Rgb leastAlpha(Rgb colour, Reads reads) {
    Rgb low = colour >> 24;
    if (reads(colour)) return colour;
    Rgb high = 255;
    if (!reads(withAlpha(colour, high))) return withAlpha(colour, high);
    while (high - low > 1) {  // low fails, high reads
        const Rgb mid = (low + high) / 2;
        (reads(withAlpha(colour, mid)) ? high : low) = mid;
    }
    return withAlpha(colour, high);
}

// The fill, or the same hue moved in lightness towards black (or white) to the first lightness
// for which `reads` holds: the shade closest to the fill. The end itself when none does.
Rgb shadeUntil(Rgb fill, bool towardsBlack, const std::function<bool(Rgb)>& reads) {
    const Rgb opaque = fill | 0xFF000000u;
    if (reads(opaque)) return opaque;
    const Hsl hsl = toHsl(opaque);
    double readable = towardsBlack ? 0 : 1;
    double unreadable = hsl.l;
    if (!reads(fromHsl({hsl.h, hsl.s, readable}))) return fromHsl({hsl.h, hsl.s, readable});
    for (int i = 0; i < 24; ++i) {
        const double mid = (readable + unreadable) / 2;
        (reads(fromHsl({hsl.h, hsl.s, mid})) ? readable : unreadable) = mid;
    }
    return fromHsl({hsl.h, hsl.s, readable});
}
}  // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * channel(colour, 16) + 0.7152 * channel(colour, 8) + 0.0722 * channel(colour, 0);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLightSurface(Rgb surface) {
    return contrastRatio(0xFF000000u, surface) >= kTextContrast;
}

Rgb textInk(Rgb colour, Rgb surface) {
    return textInk(colour, {surface});
}

Rgb textInk(Rgb colour, std::span<const Rgb> surfaces) {
    const Rgb opaque = colour | 0xFF000000u;
    if (leastContrast(opaque, surfaces) >= kTextContrast) return opaque;
    // Lightness goes down until the text reads; the highest lightness that reads keeps the shade
    // closest to the colour. The test is made on the rounded colour that is drawn.
    const Hsl hsl = toHsl(opaque);
    double readable = 0;  // lightness 0 is black, which reads on a light surface
    double unreadable = hsl.l;
    for (int i = 0; i < 24; ++i) {
        const double mid = (readable + unreadable) / 2;
        if (leastContrast(fromHsl({hsl.h, hsl.s, mid}), surfaces) >= kTextContrast)
            readable = mid;
        else
            unreadable = mid;
    }
    return fromHsl({hsl.h, hsl.s, readable});
}

Rgb textOnFill(Rgb fill) {
    return textOnFill({fill});
}

Rgb textOnFill(std::span<const Rgb> fills) {
    // Contrast ignores alpha: a see-through fill counts as opaque.
    if (fills.empty() || leastContrast(kWhite, fills) >= kTextContrast) return kWhite;
    // White fails only on a light fill, where black reads: the light-surface rule holds. The
    // ink keeps the hue of the darkest fill, which decides how dark it must be.
    const Rgb darkest = *std::min_element(fills.begin(), fills.end(), [](Rgb a, Rgb b) {
        return relativeLuminance(a) < relativeLuminance(b);
    });
    return textInk(darkest, fills);
}

Rgb fillUnderInk(Rgb fill, Rgb ink, std::span<const Rgb> veils) {
    const auto reads = [&](Rgb f) {
        if (contrastRatio(over(ink, f), f) < kBlendedTextContrast) return false;
        for (Rgb veil : veils) {
            const Rgb face = over(veil, f);
            if (contrastRatio(over(ink, face), face) < kBlendedTextContrast) return false;
        }
        return true;
    };
    // Away from the ink: darker under a light ink, lighter under a dark one.
    const bool lightInk = relativeLuminance(ink) > relativeLuminance(fill);
    return shadeUntil(fill, lightInk, reads);
}

Rgb darkenUntil(Rgb fill, const std::function<bool(Rgb)>& reads) {
    return shadeUntil(fill, true, reads);
}

Rgb opaqueEnoughInk(Rgb ink, Rgb surface) {
    const Rgb face = surface | 0xFF000000u;
    return leastAlpha(
        ink, [face](Rgb c) { return contrastRatio(over(c, face), face) >= kBlendedTextContrast; });
}

Rgb opaqueEnoughVeil(Rgb veil, Rgb below, Rgb ink) {
    const Rgb base = below | 0xFF000000u;
    return leastAlpha(veil, [&](Rgb v) {
        const Rgb face = over(v, base);
        return contrastRatio(over(ink, face), face) >= kBlendedTextContrast;
    });
}
