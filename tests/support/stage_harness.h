#pragma once
// Runs single engine stages on a build described in a line of text, so that a table of cases
// reads like the rules it checks.
//
// Setup words, separated by blanks:
//   current=ID      `currentcharacter` (and the integer id the stages compare)
//   element=NAME    element of the current character's record ("ice", "fire", ...)
//   weapon=ID       id of the equipped weapon ("15502"); the record stays the custom sword
//   r=N             refinement
//   level=N, weaponLv=N, enemyLevel=N
//   NAME            a boolean switch, switched on
//   NAME=VALUE      a switch or a result variable (integers, reals, booleans as 0/1)
// Every boolean switch starts off (several weapon switches are on by default), the goblet holds
// an ATK% main stat, and the current character is the custom character.
#include <QString>
#include <QStringList>

#include <cmath>
#include <memory>
#include <variant>

#include "calculator/global_state.h"
#include "characters/character.h"
#include "engine/pass_context.h"
#include "support/state_reset.h"
#include "utils/json.h"
#include "weapons/weapon.h"

class StageHarness {
  public:
    StageHarness()
        : character_(Character::getEmptyDiyCharacter()),
          weapon_(Weapon::getDiyWeapon(WeaponType::sword)) {
        resetProgramState();
        for (const SwitchInfo& info : kSwitchInfo)
            if (const auto* m = std::get_if<bool Switches::*>(&info.member))
                switches().** m = false;
        GlobalState::instance().setArtifactMainAttr(ArtifactType::goblet, ArtifactAttr::atkPercent);
        ctx.character = &character_;
        ctx.weapon = weapon_.get();
        setCurrent("diy", "diy");
        setLevel(90);
        setWeaponLv(90);
        GlobalState::instance().setEnemyLevel(90);
        ctx.refinement = 1;
    }

    PassContext ctx{GlobalState::instance(), switches(), results()};

    void setCurrent(const std::string& id, const std::string& element) {
        switches().currentcharacter = id;
        ctx.current = numericId(id);
        character_ = Character::fromJson(Json{{"id", id}, {"element", element}}, 1, false, true);
    }
    void setLevel(GlobalState::Int level) {
        GlobalState::instance().setLevel(level);
        ctx.level = saturatingInt(level);
    }
    void setWeaponLv(GlobalState::Int level) {
        GlobalState::instance().setWeaponLv(level);
        ctx.weaponLv = saturatingInt(level);
    }
    // A weapon record of its own (level rows included) in place of the custom sword.
    void setWeaponRecord(const char* json) {
        weapon_ = std::make_shared<const Weapon>(Weapon::fromJson(Json::parse(json), false));
        ctx.weapon = weapon_.get();
        ctx.weaponId = numericId(weapon_->entity().id);
    }

    // Applies the setup words; returns the words it did not understand (empty when all were).
    QString apply(const QString& setup) {
        QStringList unknown;
        std::string element = "diy";
        for (const QString& word : setup.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype eq = word.indexOf(QLatin1Char('='));
            const std::string name = (eq < 0 ? word : word.left(eq)).toStdString();
            const QString value = eq < 0 ? QStringLiteral("1") : word.mid(eq + 1);
            if (name == "current") {
                setCurrent(value.toStdString(), element);
            } else if (name == "element") {
                element = value.toStdString();
                setCurrent(switches().currentcharacter, element);
            } else if (name == "weapon") {
                ctx.weaponId = numericId(value.toStdString());
            } else if (name == "r") {
                ctx.refinement = value.toLongLong();
            } else if (name == "level") {
                setLevel(value.toLongLong());
            } else if (name == "weaponLv") {
                setWeaponLv(value.toLongLong());
            } else if (name == "enemyLevel") {
                GlobalState::instance().setEnemyLevel(value.toLongLong());
            } else if (!setVariable(name, value)) {
                unknown << word;
            }
        }
        return unknown.join(QLatin1Char(' '));
    }

    // Compares result variables with "name=value" words; returns a line per mismatch. Values
    // agree to 1e-12 relative (1e-12 absolute near zero).
    static QString mismatches(const QString& expected) {
        QStringList out;
        for (const QString& word : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const qsizetype eq = word.indexOf(QLatin1Char('='));
            const std::string name = word.left(eq).toStdString();
            const double want = word.mid(eq + 1).toDouble();
            const ResultInfo* info = findResult(name);
            if (eq < 0 || !info) {
                out << QStringLiteral("no result %1").arg(word);
                continue;
            }
            const double got = resultValue(*info);
            if (!close(got, want, 1e-12))
                out << QStringLiteral("%1 is %2, expected %3")
                           .arg(word.left(eq))
                           .arg(got, 0, 'g', 17)
                           .arg(want, 0, 'g', 17);
        }
        return out.join(QStringLiteral("; "));
    }

    static double resultValue(const ResultInfo& info) {
        return std::visit([](auto member) { return static_cast<double>(results().*member); },
                          info.member);
    }

    static bool close(double got, double want, double relative) {
        if (std::isnan(got) || std::isnan(want)) return std::isnan(got) && std::isnan(want);
        return std::fabs(got - want) <= relative * std::max(1.0, std::fabs(want));
    }

  private:
    static bool setVariable(const std::string& name, const QString& value) {
        if (const SwitchInfo* info = findSwitch(name)) {
            return std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(switches().*member)>;
                    if constexpr (std::is_same_v<T, bool>)
                        switches().*member = value.toInt() != 0;
                    else if constexpr (std::is_same_v<T, Int>)
                        switches().*member = value.toLongLong();
                    else if constexpr (std::is_same_v<T, double>)
                        switches().*member = value.toDouble();
                    else
                        return false;
                    return true;
                },
                info->member);
        }
        if (const ResultInfo* info = findResult(name)) {
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(results().*member)>;
                    if constexpr (std::is_same_v<T, bool>)
                        results().*member = value.toInt() != 0;
                    else if constexpr (std::is_same_v<T, Int>)
                        results().*member = value.toLongLong();
                    else
                        results().*member = value.toDouble();
                },
                info->member);
            return true;
        }
        return false;
    }

    Character character_;
    std::shared_ptr<const Weapon> weapon_;
};
