#pragma once
// A character of the catalogue: its record plus what the list file adds (order, spoiler and
// support flags) and whether its own record file has been read. Answers base statistics by level.
#include <array>
#include <string>
#include <string_view>

#include "characters/character_entity.h"
#include "utils/element_type.h"
#include "utils/level_index.h"
#include "utils/string_table.h"
#include "utils/weapon_type.h"

class Character {
public:
    // Builds a character from a list entry or a record file; throws when the record fails to read.
    // Not loaded; element and weapon kind from the record's words; default weapon from the table.
    static Character fromJson(const Json& json, int order, bool spoiler, bool supported);

    // A new custom character ("diy") each call, with a row of zeros for each level 1 to 90.
    static Character getEmptyDiyCharacter();
    // The default weapon of the starting character "10000037".
    static std::string_view getDefaultWeapon();
    // Character id to the weapon a character choice equips.
    static const std::array<StringPair, 36>& defaultWeaponMapping();

    const CharacterEntity& entity() const { return entity_; }
    ElementType elementType() const { return elementType_; }
    WeaponType weaponType() const { return weaponType_; }
    const std::string& getName(std::string_view languageCode) const {
        return entity_.getName(languageCode);
    }

    // Whether a row carries the level's decimal text.
    bool hasLevelRow(int level) const { return levels_.find(level) != LevelIndex::kNone; }
    // The custom weapon of the character's kind (the custom sword for the custom character).
    std::string customWeapon() const;

    // The first row whose level text is the level's decimal text, or an all-zero row.
    const CharacterLeveldata& levelRow(int level) const {
        const std::size_t row = levels_.find(level);
        return row == LevelIndex::kNone ? emptyLeveldata() : entity_.leveldata[row];
    }
    int getBaseHp(int level) const { return truncateToInt(levelRow(level).baseHp); }
    int getBaseAtk(int level) const { return truncateToInt(levelRow(level).baseAttack); }
    int getBaseDef(int level) const { return truncateToInt(levelRow(level).baseDefense); }
    double getAtkPercent(int level) const { return levelRow(level).attackPercent * 100; }
    // Energy recharge in percent; 100 when the row gives nothing above 0.
    double getChargeEfficiency(int level) const {
        const double percent = levelRow(level).chargeEfficiency * 100;
        return percent > 0 ? percent : 100.0;
    }

    bool loaded = false;
    bool spoiler = false;
    bool supported = false;
    int order = 0;
    std::string defaultWeapon;

private:
    explicit Character(CharacterEntity entity);
    static const CharacterLeveldata& emptyLeveldata();

    CharacterEntity entity_;
    LevelIndex levels_;
    ElementType elementType_ = ElementType::diy;
    WeaponType weaponType_ = WeaponType::diy;
};
