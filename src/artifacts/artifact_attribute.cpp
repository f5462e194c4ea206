/*
 * Looks up an artifact's main-stat value in fixed tables keyed by statistic, rarity and level, and
 * keeps the switch, value and stored flag of each sub stat. rowsFor picks a statistic's table,
 * levelIndex picks its column and artifactMainStatValue picks the four- or five-star row; any miss
 * along that path gives 0. ArtifactAttribute keeps three parallel arrays indexed by the
 * statistic's enumeration value.
 */
#include "artifacts/artifact_attribute.h"

#include <cmath>

namespace {
using Row = std::array<double, 6>;  // levels 1, 4, 8, 12, 16, 20
struct MainStatRows {
    Row four, five;
};

constexpr MainStatRows kPercentDmg{{8.1, 13.4, 20.6, 27.7, 34.8, 34.8},
                                   {9.0, 14.9, 22.8, 30.8, 38.7, 46.6}};
constexpr MainStatRows kDefPhys{{10.1, 16.8, 25.7, 34.6, 43.5, 43.5},
                                {11.2, 18.6, 28.6, 38.5, 48.4, 58.3}};
constexpr MainStatRows kEm{{32, 54, 82, 111, 139, 139}, {36, 60, 91, 123, 155, 187}};
constexpr MainStatRows kEr{{9.0, 14.9, 22.8, 30.8, 38.7, 38.7},
                           {10.0, 16.6, 25.4, 34.2, 43.0, 51.8}};
constexpr MainStatRows kCr{{5.4, 9.0, 13.7, 18.5, 23.2, 23.2}, {6.0, 9.9, 15.2, 20.5, 25.8, 31.1}};
constexpr MainStatRows kCd{{10.8, 17.9, 27.4, 36.9, 46.4, 46.4},
                           {12.0, 19.9, 30.5, 41.0, 51.6, 62.2}};
constexpr MainStatRows kHp{{828, 1377, 2108, 2839, 3571, 3571}, {920, 1530, 2342, 3155, 3967, 4780}};
constexpr MainStatRows kAtk{{54, 90, 137, 185, 232, 232}, {60, 100, 152, 205, 258, 311}};
constexpr MainStatRows kHeal{{6.2, 10.3, 15.8, 21.3, 26.8, 26.8},
                             {6.9, 11.5, 17.6, 23.7, 29.8, 35.9}};

// Several statistics share one table: HP%, ATK% and every elemental damage bonus all read
// kPercentDmg.
const MainStatRows* rowsFor(ArtifactAttr a) {
    using A = ArtifactAttr;
    switch (a) {
        case A::hpPercent: case A::atkPercent: case A::pyroDmg: case A::hydroDmg:
        case A::cryoDmg: case A::electroDmg: case A::anemoDmg: case A::geoDmg:
        case A::dendroDmg: return &kPercentDmg;
        case A::defPercent: case A::physicalDmg: return &kDefPhys;
        case A::em: return &kEm;
        case A::erPercent: return &kEr;
        case A::crPercent: return &kCr;
        case A::cdPercent: return &kCd;
        case A::hp: return &kHp;
        case A::atk: return &kAtk;
        case A::healingBonus: return &kHeal;
        // Flat DEF has no table, so its main-stat value is always 0.
        case A::def: return nullptr;
    }
    return nullptr;
}

// Only the six tabled levels map to a column; level 10, for example, gives -1 and so a value of 0.
int levelIndex(int level) {
    switch (level) {
        case 1: return 0;
        case 4: return 1;
        case 8: return 2;
        case 12: return 3;
        case 16: return 4;
        case 20: return 5;
        default: return -1;
    }
}
}  // namespace

double artifactMainStatValue(ArtifactAttr a, int star, int level) {
    const MainStatRows* rows = rowsFor(a);
    const int li = levelIndex(level);
    // Example: crPercent at star 5 and level 20 reads column 5 of kCr's five-star row, giving
    // 31.1; star 3 gives 0.
    if (!rows || li < 0 || (star != 4 && star != 5)) return 0.0;
    return (star == 4 ? rows->four : rows->five)[static_cast<std::size_t>(li)];
}

double ArtifactAttribute::getMainAttrValue(ArtifactAttr a) const {
    return a == mainAttr ? artifactMainStatValue(a, star, level) : 0.0;
}

int ArtifactAttribute::attrOnCount() const {
    int n = 0;
    for (ArtifactAttr a : allArtifactAttrs())
        if (!info(a).mainOnly && on_[idx(a)]) ++n;
    return n;
}

void ArtifactAttribute::setSecondary(ArtifactAttr a, int code, double value) {
    // A negative code leaves the switch as it was; 0 or any code above 1 switches it off.
    if (code >= 0) on_[idx(a)] = code == 1;
    // NaN or a negative value keeps the old value and stored flag; 0 is stored.
    if (!std::isnan(value) && value >= 0) {
        value_[idx(a)] = value;
        stored_[idx(a)] = true;
    }
}
