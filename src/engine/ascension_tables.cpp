#include "engine/ascension_tables.h"

#include "utils/lookup_failure.h"
#include "utils/number_text.h"

std::size_t ascensionLevelIndex(std::string_view table, std::int64_t characterId, int level) {
    // The rows are the levels before each ascension; a level between two of them has passed the
    // lower one's ascension, so it takes the row of the next level above (85 that of 90, 5 that
    // of 10).
    if (level == 1) return 0;
    if (level >= 2 && level <= 90) return static_cast<std::size_t>((level + 9) / 10);
    throw LookupFailure(std::string(table) + " has no level " + numtext::integer(level) +
                        " for character " + numtext::integer(characterId));
}
