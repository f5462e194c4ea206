/*
 * Builds the read-only context a panel model works from: it binds the build state, switches,
 * results and text environment, and derives the refinement, stat scale and base ATK, HP and DEF
 * once, at construction. Catalogue lookups that throw a std::exception become the engine's figure
 * or an empty answer, so an unknown id or level shows as a blank or fallback instead of escaping
 * into the drawing code. catalogueEnv hands out one shared environment backed by Translator and
 * the catalogue managers.
 */
#include "panels/panel_context.h"

#include <exception>

#include "characters/character_manager.h"
#include "engine/stat_arithmetic.h"
#include "utils/translator.h"
#include "weapons/weapon_manager.h"

namespace {
// The catalogue getters throw for an id or level they do not know; a panel then falls back to
// the figure the engine wrote.
template <class Get>
Int orFallback(Get get, Int fallback) {
    // Only std::exception and its subclasses are caught; anything else thrown by the getter still
    // propagates.
    try {
        return get();
    } catch (const std::exception&) {
        return fallback;
    }
}

// Read on every lookup, so a change of interface language shows on the next name asked for.
std::string languageCode() {
    return Translator::instance().languageCode().toStdString();
}

class CatalogueEnv final : public PanelEnv {
  public:
    std::string translate(std::string_view key) const override {
        // The length is passed explicitly because a string_view need not end in a null character.
        return ::translate(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())))
            .toStdString();
    }
    std::string weaponName(std::string_view weaponId) const override {
        try {
            return WeaponManager::getWeapon(weaponId)->getName(languageCode());
        } catch (const std::exception&) {
            return {};
        }
    }
    std::string characterName(std::string_view characterId) const override {
        try {
            return CharacterManager::getCharacter(characterId)->getName(languageCode());
        } catch (const std::exception&) {
            return {};
        }
    }
    std::optional<ElementType> characterElement(std::string_view characterId) const override {
        try {
            return CharacterManager::getCharacter(characterId)->elementType();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    std::string characterWeaponKind(std::string_view characterId) const override {
        try {
            return CharacterManager::getCharacter(characterId)->entity().weapon;
        } catch (const std::exception&) {
            return {};
        }
    }
    std::string characterSplash(std::string_view characterId) const override {
        try {
            return CharacterManager::getCharacter(characterId)->entity().imagelargeurl;
        } catch (const std::exception&) {
            return {};
        }
    }
    std::string weaponPicture(std::string_view weaponId) const override {
        try {
            return WeaponManager::getWeapon(weaponId)->entity().imageurl;
        } catch (const std::exception&) {
            return {};
        }
    }
};
}  // namespace

const PanelEnv& catalogueEnv() {
    // A function-local static: built on the first call and shared by every caller afterwards.
    static const CatalogueEnv env;
    return env;
}

PanelContext::PanelContext(const GlobalState& g, const Switches& sw, const Results& res,
                           const PanelEnv& e)
    : gs(g), s(sw), r(res), env(e) {
    ref = gs.weaponRef();
    refd = static_cast<double>(ref);
    statScale = gs.statScale();
    charAtk0 = orFallback([&] { return Int{gs.getCharacterBaseAtk()}; }, r.charbaseatk);
    weaponAtk0 = orFallback([&] { return Int{gs.getWeaponAtk()}; }, r.weaponbaseatk);
    // B0 sums the two catalogue parts; the hand-entered base ATK is added only while its switch is
    // on.
    B0 = statmath::add(charAtk0, weaponAtk0);
    if (s.manualbasicatkOn) B0 = statmath::add(B0, s.manualbasicatk);
    H0 = orFallback([&] { return Int{gs.getCharacterBaseHp()}; }, r.charbasehp);
    D0 = orFallback([&] { return Int{gs.getCharacterBaseDef()}; }, r.charbasedef);
}

bool PanelContext::currentElementIs(std::string_view element) const {
    // An unknown character gives no element, so the test is false rather than comparing an empty
    // label.
    const std::optional<ElementType> e = env.characterElement(s.currentcharacter);
    return e && label(*e) == element;
}
