#include "utils/base_section_item.h"

ScalingKind scalingKindFromText(std::string_view type) {
    if (type == "allatk") return ScalingKind::allatk;
    if (type == "alldef") return ScalingKind::alldef;
    if (type == "allHP") return ScalingKind::allHP;
    if (type == "allEM") return ScalingKind::allEM;
    if (type == "fix") return ScalingKind::fix;
    return ScalingKind::other;
}
