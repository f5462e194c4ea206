#include "engine/ascension_tables.h"

#include "utils/lookup_failure.h"
#include "utils/number_text.h"

std::size_t ascensionLevelIndex(std::string_view table, std::int64_t characterId, int level) {
    if (level == 1) return 0;
    if (level >= 10 && level <= 90 && level % 10 == 0) return static_cast<std::size_t>(level / 10);
    throw LookupFailure(std::string(table) + " has no level " + numtext::integer(level) +
                        " for character " + numtext::integer(characterId));
}
