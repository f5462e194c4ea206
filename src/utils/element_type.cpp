/*
 * Holds the fixed table of element facts, reads the colour palette once from a resource JSON and
 * derives a colour scheme per element from its swatch. ThemeCollection builds its schemes at
 * construction and falls back to a fixed light scheme for any id it lacks. getThemeCollection
 * shares one instance.
 */
#include "utils/element_type.h"

#include <QFile>
#include <map>

#include "utils/json.h"
#include "utils/logging.h"

namespace {
// info() indexes this array by the ElementType value, so the entries must follow the enum's order.
constexpr std::array<ElementTypeInfo, 9> kInfo = {{
    {"wind", "anemo", "images/2020022017252827007.png", "green", 1},
    {"rock", "geo", "images/2020030519415152701.png", "brown", 2},
    {"ice", "cryo", "images/2020060220525531988.png", "lightBlue", 3},
    {"fire", "pyro", "images/2020031618522830538.png", "red", 4},
    {"water", "hydro", "images/2020032418103378010.png", "blue", 5},
    {"electric", "electro", "images/2020082817414588799.png", "purple", 6},
    {"grass", "dendro", "images/Element_Dendro.png", "lightGreen", 7},
    {"physical", "physical", "", "grey", 8},
    {"diy", "diy", "", "grey", 0},
}};

constexpr Rgb kWhite = 0xFFFFFFFF;
constexpr Rgb kBlack = 0xFF000000;

using Palette = std::map<std::string, std::map<std::string, Rgb>, std::less<>>;

const Palette& palette() {
    // Built on first call; a missing resource is logged and leaves the palette empty, so every
    // paletteColor call then gives 0.
    static const Palette p = [] {
        Palette out;
        QFile f(QStringLiteral(":/utils/data/material-palette.json"));
        if (!f.open(QIODevice::ReadOnly)) {
            logger().error("colour palette missing");
            return out;
        }
        const QByteArray bytes = f.readAll();
        const Json doc = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
        for (const auto& [swatch, shades] : doc.at("swatches").items())
            for (const auto& [shade, hex] : shades.items())
                out[swatch][shade] =
                    0xFF000000u | static_cast<Rgb>(std::stoul(hex.get<std::string>().substr(1), nullptr, 16));
        return out;
    }();
    return p;
}
}  // namespace

const ElementTypeInfo& info(ElementType e) { return kInfo[static_cast<std::size_t>(e)]; }

std::string toString(ElementType e) { return "ElementType." + std::string(info(e).name); }

ElementType elementTypeFromName(std::string_view text) {
    for (ElementType e : kElementTypes)
        if (info(e).name == text) return e;
    // Any unknown name gives diy.
    return ElementType::diy;
}

Rgb paletteColor(std::string_view swatch, std::string_view shade) {
    const Palette& p = palette();
    auto s = p.find(swatch);
    // A missing swatch or shade gives 0, which is fully transparent black.
    if (s == p.end()) return 0;
    auto c = s->second.find(std::string(shade));
    return c == s->second.end() ? 0 : c->second;
}

// Uses shades 500, 100, 700 and 50 of the element's swatch; the error colour is always yellow 500,
// whatever the element.
ColorScheme themeByElement(ElementType e) {
    const std::string_view sw = info(e).swatch;
    ColorScheme s;
    s.primary = paletteColor(sw, "500");
    s.onPrimary = kWhite;
    s.secondary = paletteColor(sw, "100");
    s.onSecondary = kBlack;
    s.error = paletteColor("yellow", "500");
    s.onError = paletteColor(sw, "700");
    s.surface = kWhite;
    s.onSurface = kBlack;
    s.background = kWhite;
    s.onBackground = paletteColor(sw, "50");
    return s;
}

ThemeCollection::ThemeCollection() {
    // The toolkit's plain light scheme (Material baseline colours).
    fallback_ = {0xFF6750A4, kWhite, 0xFF625B71, kWhite, 0xFFB3261E,
                 kWhite,     0xFFFFFBFE, 0xFF1C1B1F, 0xFFFFFBFE, 0xFF1C1B1F, true};
    for (ElementType e : kElementTypes)
        if (e != ElementType::diy) themes_[static_cast<std::size_t>(themeId(e))] = themeByElement(e);
}

const ColorScheme& ThemeCollection::find(int id) const {
    // An id the collection does not contain gives the fallback scheme.
    return contains(id) ? themes_[static_cast<std::size_t>(id)] : fallback_;
}

const ThemeCollection& getThemeCollection() {
    static const ThemeCollection collection;
    return collection;
}
