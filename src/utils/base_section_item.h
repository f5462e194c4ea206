#pragma once
// One term of a hit's damage: a ratio of a statistic, or a flat amount.
#include <cstdint>
#include <string>
#include <string_view>

enum class ScalingKind : std::uint8_t { allatk, alldef, allHP, allEM, fix, other };

ScalingKind scalingKindFromText(std::string_view type);
// The text of a kind ("allatk"); "" for other.
std::string_view scalingKindText(ScalingKind kind);

class BaseSectionItem {
public:
    BaseSectionItem(double ratio, std::string_view type)
        : ratio(ratio), type(type), kind(scalingKindFromText(type)) {}
    BaseSectionItem(double ratio, ScalingKind kind)
        : ratio(ratio), type(scalingKindText(kind)), kind(kind) {}

    double ratio;      // percent of the statistic; for "fix" the amount itself
    std::string type;  // "allatk", "alldef", "allHP", "allEM" or "fix"; others are ignored
    ScalingKind kind;  // `type` parsed once
};
