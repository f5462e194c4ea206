#pragma once
// A weapon of the catalogue: its record, the spoiler flag from the list file and whether its own
// record file has been read. Answers its statistics by level.
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "utils/level_index.h"
#include "utils/weapon_type.h"
#include "weapons/weapon_entity.h"

class Weapon {
public:
    // Builds a weapon from a list entry or a record file; throws when the record fails to read.
    static Weapon fromJson(const Json& json, bool spoiler);

    // The custom weapon of a kind: id "diy", the kind's icon and key, no level rows, loaded.
    // Built once per kind and shared, since nobody changes it.
    static std::shared_ptr<const Weapon> getDiyWeapon(WeaponType kind);

    const WeaponEntity& entity() const { return entity_; }
    WeaponType weaponType() const { return weaponType_; }
    const std::string& getName(std::string_view languageCode) const {
        return entity_.getName(languageCode);
    }

    // Whether the level computes from a row (a custom weapon has no rows).
    bool hasLevelRow(int level) const { return rowOf(level) != LevelIndex::kNone; }
    bool hasLevelRows() const { return !entity_.leveldata.empty(); }

    // The row a level computes from: the first row whose level text is the level's decimal
    // text; above the weapon's highest row (70 for a 1★ or 2★ weapon, which levels no further)
    // that row, as the weapon stands at its highest; for any other level an all-zero row.
    const WeaponLeveldata& levelRow(int level) const {
        const std::size_t row = rowOf(level);
        return row == LevelIndex::kNone ? emptyLeveldata() : entity_.leveldata[row];
    }
    int getAtk(int level) const { return truncateToInt(levelRow(level).baseAttack); }
    int getElementMastery(int level) const { return truncateToInt(levelRow(level).elementMastery); }
    double getAtkPercent(int level) const { return levelRow(level).attackPercent * 100; }
    double getHpPercent(int level) const { return levelRow(level).hpPercent * 100; }
    double getDefPercent(int level) const { return levelRow(level).defensePercent * 100; }
    double getCritical(int level) const { return levelRow(level).critical * 100; }
    double getCriticalDamage(int level) const { return levelRow(level).criticalHurt * 100; }
    double getChargeEfficiency(int level) const { return levelRow(level).chargeEfficiency * 100; }
    double getPhysicalDamage(int level) const { return levelRow(level).physicalAddHurt * 100; }
    double getIceDamage(int level) const { return levelRow(level).iceAddHurt * 100; }

    bool loaded = false;
    bool spoiler = false;

private:
    explicit Weapon(WeaponEntity entity);
    static const WeaponLeveldata& emptyLeveldata();
    std::size_t rowOf(int level) const {
        const std::size_t row = levels_.find(level);
        return row == LevelIndex::kNone && level > highestLevel_ ? highestRow_ : row;
    }

    WeaponEntity entity_;
    LevelIndex levels_;
    int highestLevel_ = std::numeric_limits<int>::max();  // no rows: no level lies above them
    std::size_t highestRow_ = LevelIndex::kNone;
    WeaponType weaponType_ = WeaponType::diy;
};
