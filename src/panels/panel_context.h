#pragma once
// What a panel model reads: the build state, the switch and result variables, the interface
// texts and the catalogue names, and a few figures derived once per refresh. Row tables are
// written against this; none of it is written to.
#include <optional>
#include <string>
#include <string_view>

#include "artifacts/artifact_enums.h"
#include "calculator/global_state.h"
#include "utils/element_type.h"
#include "variables/results.h"
#include "variables/switches.h"

// The texts and catalogue facts that a panel shows; the program's own reads the translation
// tables and the catalogue in the interface language, tests give their own.
class PanelEnv {
  public:
    virtual ~PanelEnv() = default;
    virtual std::string translate(std::string_view key) const = 0;
    // Catalogue name of a weapon / character in the interface language; "" when not found.
    virtual std::string weaponName(std::string_view weaponId) const = 0;
    virtual std::string characterName(std::string_view characterId) const = 0;
    // The character's element and its weapon kind key ("bow"); nothing when not found.
    virtual std::optional<ElementType> characterElement(std::string_view characterId) const = 0;
    virtual std::string characterWeaponKind(std::string_view characterId) const = 0;
    // Shipped picture paths: the character's splash picture and the weapon's picture ("" when
    // not found).
    virtual std::string characterSplash(std::string_view) const { return {}; }
    virtual std::string weaponPicture(std::string_view) const { return {}; }
};

// The program's texts: Translator and the catalogue managers.
const PanelEnv& catalogueEnv();

struct PanelContext {
    PanelContext(const GlobalState& gs, const Switches& s, const Results& r, const PanelEnv& env);

    const GlobalState& gs;
    const Switches& s;
    const Results& r;
    const PanelEnv& env;

    Int ref = 1;  // weapon refinement r
    double refd = 1;
    Int statScale = 10;
    // The base ATK, HP and DEF as the build state's catalogue getters give them at refresh time
    // (the artifact percentage rows multiply by these); the engine's results when the catalogue
    // cannot answer.
    Int charAtk0 = 0, weaponAtk0 = 0;  // the two parts of B0
    Int B0 = 0, H0 = 0, D0 = 0;

    std::string tr(std::string_view key) const { return env.translate(key); }
    bool weapon(std::string_view id) const { return gs.weaponSelect() == id; }
    bool current(std::string_view id) const { return s.currentcharacter == id; }

    // One artifact piece's sub stat (switched on?) and main stat.
    bool subOn(ArtifactType slot, ArtifactAttr a) const {
        return gs.getArtifactAttribute(slot).isAttrOn(a);
    }
    double sub(ArtifactType slot, ArtifactAttr a) const {
        return gs.getArtifactAttribute(slot).getAttrValue(a);
    }
    bool mainIs(ArtifactType slot, ArtifactAttr a) const {
        return gs.getArtifactMainAttr(slot) == a;
    }
    double main(ArtifactType slot, ArtifactAttr a) const {
        return gs.getMainArtifactAttrValue(slot, a);
    }
    // Whether the current character's element label is `element` ("pyro").
    bool currentElementIs(std::string_view element) const;
};
