/*
 * Builds the LookupFailure text: table "t" and key 16 give "t has no key 16".
 */
#include "variables/level_table.h"

#include <string>

#include "utils/number_text.h"

void throwMissingKey(std::string_view table, std::int64_t key) {
    throw LookupFailure(std::string(table) + " has no key " + numtext::integer(key));
}
