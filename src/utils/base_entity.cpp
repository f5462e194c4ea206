/*
 * Returns a reference to a name field, or to a static empty string that outlives every call.
 */
#include "utils/base_entity.h"

const std::string& BaseEntity::getName(std::string_view languageCode) const {
    static const std::string kNone;
    if (languageCode == "en") return eNname;
    if (languageCode == "zh") return cNname;
    if (languageCode == "ja") return jAname;
    return kNone;
}
