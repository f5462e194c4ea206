#pragma once
// The one build the program works on. Every setter stores its value and then notifies, without
// comparing with the old value; the engine's slot runs first (once the catalogue is loaded), then
// the other listeners in registration order. Switch variables live in switches(), not here: a
// control that changes one calls updateBuff().
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "artifacts/artifact_attribute.h"
#include "artifacts/artifact_enums.h"
#include "calculator/buff.h"
#include "utils/element_type.h"
#include "utils/json_fwd.h"

class GlobalState {
  public:
    using Int = std::int64_t;
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    // Created at the first call and kept for the life of the process.
    static GlobalState& instance();

    GlobalState(const GlobalState&) = delete;
    GlobalState& operator=(const GlobalState&) = delete;

    // --- Listeners ---
    // The engine's slot: runs first on every notification, and only while all three loaded
    // flags are true. Installing replaces the previous engine; an empty function clears it.
    void setEngine(Listener engine);
    // Runs the engine slot once, whatever the loaded flags (after a preset, at the end of a
    // build record); nothing else is notified.
    void runEngine() {
        if (engine_) engine_();
    }
    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);

    // --- Fields ---
    bool cnMode() const { return f_.cnMode; }
    bool characterLoaded() const { return f_.characterLoaded; }
    bool weaponLoaded() const { return f_.weaponLoaded; }
    bool artifactLoaded() const { return f_.artifactLoaded; }
    const std::string& currentCharacter() const { return f_.currentCharacter; }
    Int level() const { return f_.level; }
    Int natkLv() const { return f_.natkLv; }
    Int eskillLv() const { return f_.eskillLv; }
    Int eburstLv() const { return f_.eburstLv; }
    Int cons() const { return f_.cons; }
    const std::string& weaponSelect() const { return f_.weaponSelect; }
    Int weaponLv() const { return f_.weaponLv; }
    Int weaponRef() const { return f_.weaponRef; }
    const std::string& artifactSetA() const { return f_.artifactSetA; }
    const std::string& artifactSetB() const { return f_.artifactSetB; }
    Int enemyLevel() const { return f_.enemyLevel; }
    Int enemyType() const { return f_.enemyType; }
    Int enemyDefence() const { return f_.enemyDefence; }
    Int dmgScale() const { return f_.dmgScale; }
    Int statScale() const { return f_.statScale; }

    void setCnMode(bool on);  // also writes the debug line "change cn mode: true|false"
    // Also writes switches().currentcharacter, which the engine's per-character tests read, so
    // the two are equal before the notification recomputes.
    void setCurrentCharacter(std::string id);
    void setLevel(Int v);
    void setNatkLv(Int v);
    void setEskillLv(Int v);
    void setEburstLv(Int v);
    void setCons(Int v);
    void setWeaponSelect(std::string id);
    void setWeaponLv(Int v);
    void setWeaponRef(Int v);
    void setArtifactSetA(std::string key);
    void setArtifactSetB(std::string key);
    void setEnemyLevel(Int v);
    void setEnemyType(Int v);
    void setEnemyDefence(Int v);
    void setDmgScale(Int v);
    void setStatScale(Int v);

    // --- Loading flags ---
    void setCharacterLoaded(bool);  // the flag becomes true whatever the argument, then notify
    void setWeaponLoaded(bool);
    void setArtifactLoaded(bool);
    void setLoaded();          // all three false, then notify
    void setBuffLoaded(bool);  // stores nothing; notifies
    void updateBuff();         // counts and notifies; called after a switch variable changed
    // How many times updateBuff() ran; adding or removing a data-driven buff leaves it alone.
    Int buffCounter() const { return f_.buffCounter; }

    // --- Catalogue look-ups for the panels (throw as the catalogue does for an unknown id) ---
    int getWeaponAtk() const;           // base ATK of the equipped weapon at weaponLv
    int getCharacterBaseAtk() const;    // of the current character at level
    int getCharacterBaseDef() const;
    int getCharacterBaseHp() const;

    // --- Artifact slots: the record of each slot is live and always present ---
    ArtifactAttribute& getArtifactAttribute(ArtifactType slot);
    const ArtifactAttribute& getArtifactAttribute(ArtifactType slot) const;
    int getArtifactLevel(ArtifactType slot) const;
    int getArtifactStar(ArtifactType slot) const;
    ArtifactAttr getArtifactMainAttr(ArtifactType slot) const;
    void setArtifactLevel(ArtifactType slot, int level);
    void setArtifactStar(ArtifactType slot, int star);
    void setArtifactMainAttr(ArtifactType slot, ArtifactAttr attr);
    // Stores a value of 0 or more (a negative value or NaN is ignored); notifies in every case.
    void setArtifactAttrValue(ArtifactType slot, ArtifactAttr attr, double value);
    void setArtifactAttrOn(ArtifactType slot, ArtifactAttr attr, bool on);
    // Switches off and zeroes every sub-stat kind; main stat, level and rarity stay. One
    // notification.
    void resetArtifactAttr(ArtifactType slot);

    // --- Artifact sums over flower, plume, sands, goblet, circlet (no notification) ---
    double getSumArtifactAttrValue(ArtifactAttr attr) const;
    double getMainArtifactAttrValue(ArtifactType slot, ArtifactAttr attr) const;
    double getSumMainArtifactAttrValue(ArtifactAttr attr) const;
    double getSumArtifactAttrValueByBase(ArtifactAttr attr, double base) const {
        return getSumArtifactAttrValue(attr) * base;
    }
    double getSumMainArtifactAttrValueByBase(ArtifactAttr attr, double base) const {
        return getSumMainArtifactAttrValue(attr) * base;
    }

    // --- Enemy resistance, percent ---
    // Eight entries, physical, fire, water, grass, electric, wind, ice, rock; diy has none (0).
    static constexpr std::array<ElementType, 8> kResistanceElements = {
        ElementType::physical, ElementType::fire, ElementType::water, ElementType::grass,
        ElementType::electric, ElementType::wind, ElementType::ice,   ElementType::rock};
    Int getEnemyResistance(ElementType e) const {
        return f_.enemyResistance[static_cast<std::size_t>(e)];
    }
    // Written by the resistance formula inside a pass: stores without notifying, so writing
    // the resistance never starts another pass.
    void setEnemyResistance(ElementType e, Int value) {
        f_.enemyResistance[static_cast<std::size_t>(e)] = value;
    }

    // --- Active data-driven buffs (membership by id; not part of the build record) ---
    void addBuff(const Buff& buff);
    void removeBuff(const Buff& buff);
    bool hasBuff(const Buff& buff) const { return hasBuffById(buff.id); }
    bool hasBuffById(std::string_view id) const;
    const std::vector<Buff>& buffs() const { return f_.buffs; }

    // The nine character and weapon fields: currentCharacter, level, natkLv, eskillLv,
    // eburstLv, cons, weaponSelect, weaponLv, weaponRef. Not the build record.
    Json toJson() const;

    // Tests: every field back to its default, while the engine slot and the listeners stay.
    void restoreDefaults();

  private:
    GlobalState();
    void notifyListeners();

    struct Entry {
        ListenerId id;  // 0 once removed during a notification
        Listener fn;
    };

    // Every field with its default; restoreDefaults() assigns a fresh one.
    struct Fields {
        bool cnMode = false;
        bool characterLoaded = false;
        bool weaponLoaded = false;
        bool artifactLoaded = false;
        std::string currentCharacter = "10000037";
        Int level = 80;
        Int natkLv = 8;
        Int eskillLv = 8;
        Int eburstLv = 8;
        Int cons = 0;
        std::string weaponSelect = "15502";
        Int weaponLv = 80;
        Int weaponRef = 1;
        std::string artifactSetA = "blizzard";
        std::string artifactSetB = "blizzard";
        std::array<ArtifactAttribute, kArtifactTypeCount> artifacts = {
            ArtifactAttribute(ArtifactAttr::hp), ArtifactAttribute(ArtifactAttr::atk),
            ArtifactAttribute(ArtifactAttr::atkPercent), ArtifactAttribute(ArtifactAttr::cryoDmg),
            ArtifactAttribute(ArtifactAttr::crPercent)};
        Int enemyLevel = 80;
        Int enemyType = 1;
        Int enemyDefence = 0;
        // Indexed by ElementType; diy stays 0.
        std::array<Int, kElementTypes.size()> enemyResistance = {10, 10, 10, 10, 10, 10, 10, 10, 0};
        std::vector<Buff> buffs;
        Int buffCounter = 0;
        Int dmgScale = 10;
        Int statScale = 10;
    };
    Fields f_;

    Listener engine_;
    std::vector<Entry> listeners_;
    std::vector<Entry> added_;  // registered during a notification, joined when it ends
    ListenerId nextId_ = 1;
    int notifyDepth_ = 0;
    bool removedDuring_ = false;
};
