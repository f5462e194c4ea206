/*
 * Converts a scaling term's type text to its enum and back. Unknown text maps to other, whose text
 * is empty.
 */
#include "utils/base_section_item.h"

// The comparison is exact and case-sensitive, so allhp or ALLHP give other.
ScalingKind scalingKindFromText(std::string_view type) {
    if (type == "allatk") return ScalingKind::allatk;
    if (type == "alldef") return ScalingKind::alldef;
    if (type == "allHP") return ScalingKind::allHP;
    if (type == "allEM") return ScalingKind::allEM;
    if (type == "fix") return ScalingKind::fix;
    return ScalingKind::other;
}

std::string_view scalingKindText(ScalingKind kind) {
    switch (kind) {
        case ScalingKind::allatk: return "allatk";
        case ScalingKind::alldef: return "alldef";
        case ScalingKind::allHP: return "allHP";
        case ScalingKind::allEM: return "allEM";
        case ScalingKind::fix: return "fix";
        case ScalingKind::other: break;
    }
    return "";
}
