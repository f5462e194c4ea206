/*
 * Maps 29 lower-case short names to character ids through a fixed table returned by reference.
 * CharacterManager::getCharacter looks a key up here before it tries it as an id, so these names
 * keep working as keys.
 */
#include "characters/character_name_mapping.h"

namespace {
constexpr std::array<StringPair, 29> kTable = {{
    {"ganyu", "10000037"},
    {"yoimiya", "10000049"},
    {"ayaka", "10000002"},
    {"raiden", "10000052"},
    {"eula", "10000051"},
    {"hutao", "10000046"},
    {"itto", "10000057"},
    {"xiao", "10000026"},
    {"zhongli", "10000030"},
    {"yae", "10000058"},
    {"ayato", "10000066"},
    {"xingqiu", "10000025"},
    {"xiangling", "10000023"},
    {"yelan", "10000060"},
    {"tartaglia", "10000033"},
    {"kokomi", "10000054"},
    {"tighnari", "10000069"},
    {"nilou", "10000070"},
    {"cyno", "10000071"},
    {"nahida", "10000073"},
    {"keqing", "10000042"},
    {"fischl", "10000031"},
    {"wanderer", "10000075"},
    {"alhaitham", "10000078"},
    {"dehya", "10000079"},
    {"baizhu", "10000082"},
    {"jean", "10000003"},
    {"noelle", "10000034"},
    {"lyney", "10000084"},
}};
}  // namespace

// Static storage, so the returned reference stays valid for the whole run of the program.
const std::array<StringPair, 29>& characterNameMapping() { return kTable; }
