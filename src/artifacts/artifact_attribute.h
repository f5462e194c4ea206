#pragma once
// One artifact piece of the build: rarity, level, main stat and sub stats.
#include <array>

#include "artifacts/artifact_enums.h"

class ArtifactAttribute {
public:
    explicit ArtifactAttribute(ArtifactAttr mainAttr) : mainAttr(mainAttr) {}

    int star = 5;    // 4 or 5
    int level = 20;  // 1, 4, 8, 12, 16 or 20
    ArtifactAttr mainAttr;

    // 0 unless `a` is the main stat; 0 for a rarity or level outside the main-stat table.
    double getMainAttrValue(ArtifactAttr a) const;
    bool isAttrOn(ArtifactAttr a) const { return on_[idx(a)]; }
    // The stored value when switched on (or forced); a switched-off sub stat counts 0.
    double getAttrValue(ArtifactAttr a, bool forceValue = false) const {
        return (on_[idx(a)] || forceValue) ? value_[idx(a)] : 0.0;
    }
    bool hasStoredValue(ArtifactAttr a) const { return stored_[idx(a)]; }
    // Switched-on sub stats that are not main-only.
    int attrOnCount() const;
    // code >= 0: on for 1, off otherwise; value >= 0: stored. Negative halves are kept.
    void setSecondary(ArtifactAttr a, int code, double value);

    bool operator==(const ArtifactAttribute&) const = default;

private:
    static std::size_t idx(ArtifactAttr a) { return static_cast<std::size_t>(a); }
    std::array<bool, kArtifactAttrCount> on_{};
    std::array<bool, kArtifactAttrCount> stored_{};
    std::array<double, kArtifactAttrCount> value_{};
};

// Main-stat value by statistic, rarity and level; 0 where the table has no entry.
double artifactMainStatValue(ArtifactAttr a, int star, int level);
