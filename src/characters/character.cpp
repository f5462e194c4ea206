/*
 * Wraps a catalogue entity in a Character. The constructor derives the element and weapon types
 * from the entity's names, registers each level row under its level text and looks up a default
 * weapon in a fixed character-to-weapon table. fromJson adds order and flags. getEmptyDiyCharacter
 * builds the custom character, with a default-constructed row for each level from 1 to 90.
 */
#include "characters/character.h"

#include <string>

#include "utils/json.h"

namespace {
// Pairs of character id and weapon id, searched by lookup; for an id not listed, the constructor
// leaves defaultWeapon unchanged.
constexpr std::array<StringPair, 36> kDefaultWeapons = {{
    {"10000037", "15502"},
    {"10000002", "11509"},
    {"10000049", "15509"},
    {"10000052", "13509"},
    {"10000046", "13501"},
    {"10000051", "12503"},
    {"10000057", "12510"},
    {"10000026", "13505"},
    {"10000030", "13501"},
    {"10000058", "14509"},
    {"10000066", "11510"},
    {"10000025", "11403"},
    {"10000023", "13415"},
    {"10000060", "15508"},
    {"10000033", "15507"},
    {"10000054", "14506"},
    {"10000069", "15511"},
    {"10000070", "11511"},
    {"10000071", "13511"},
    {"10000073", "14511"},
    {"10000042", "11509"},
    {"10000031", "15501"},
    {"10000075", "14512"},
    {"10000078", "11512"},
    {"10000079", "12511"},
    {"10000082", "14505"},
    {"10000003", "11401"},
    {"10000034", "12510"},
    {"10000084", "15512"},
    {"10000087", "14514"},
    {"10000086", "14513"},
    {"10000089", "11513"},
    {"10000091", "12512"},
    {"10000094", "11514"},
    {"10000096", "13512"},
    {"10000098", "11515"},
}};
// The highest level a build record carries.
constexpr int kDiyHighestLevel = 90;
}  // namespace

Character::Character(CharacterEntity entity)
    : entity_(std::move(entity)),
      elementType_(elementTypeFromName(entity_.element)),
      weaponType_(weaponTypeFromName(entity_.weapon)) {
    // Each row is registered under its level text together with its index in leveldata.
    for (std::size_t row = 0; row < entity_.leveldata.size(); ++row)
        levels_.add(entity_.leveldata[row].level, row);
    if (const std::string_view* weapon = lookup(kDefaultWeapons, entity_.id))
        defaultWeapon = std::string(*weapon);
}

Character Character::fromJson(const Json& json, int order, bool spoiler, bool supported) {
    Character character(CharacterEntity::fromJson(json));
    character.order = order;
    character.spoiler = spoiler;
    character.supported = supported;
    return character;
}

Character Character::getEmptyDiyCharacter() {
    CharacterEntity entity;
    entity.id = "diy";
    entity.eNname = "Custom Character";
    entity.cNname = "自定义角色";
    entity.jAname = "カスタム";
    entity.imageurl = "images/diy.png";
    entity.imagelargeurl = "images/diysplash.png";
    entity.element = "diy";
    entity.weapon = "diy";
    entity.rarity = 5;
    entity.birthday.set({1, 1});
    entity.release = 0;
    // A row of zeros for every level a build can carry, so that the custom character stands at
    // any level whatever the catalogue has loaded: a build of it always reads back.
    for (int level = 1; level <= kDiyHighestLevel; ++level) {
        CharacterLeveldata row;
        row.level = std::to_string(level);
        entity.leveldata.push_back(std::move(row));
    }
    Character character(std::move(entity));
    character.loaded = true;
    character.spoiler = false;
    character.supported = true;
    character.order = 998;
    character.defaultWeapon = "sword";  // the custom sword
    return character;
}

std::string Character::customWeapon() const {
    // The custom character's weapon type is diy, so it returns the stored default ("sword"); every
    // other character gives the key of its weapon type.
    return weaponType_ == WeaponType::diy ? defaultWeapon : std::string(key(weaponType_));
}

std::string_view Character::getDefaultWeapon() {
    // Always the entry for character 10000037 ("15502"), or an empty view if the table lacked it.
    const std::string_view* weapon = lookup(kDefaultWeapons, "10000037");
    return weapon ? *weapon : std::string_view();
}

const std::array<StringPair, 36>& Character::defaultWeaponMapping() { return kDefaultWeapons; }

const CharacterLeveldata& Character::emptyLeveldata() {
    // A static default-constructed row, so the returned reference stays valid for the life of the
    // program.
    static const CharacterLeveldata empty;
    return empty;
}
