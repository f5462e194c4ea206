/*
 * Holds the single build and its notification loop: each setter writes a field of f_ and calls
 * notifyListeners. That call runs the engine slot when all three loaded flags are set, then each
 * live listener of the round. Listeners added or removed while listeners run are parked in added_
 * or marked with id 0 and removedDuring_. The outermost round applies them when it ends, so the
 * indexed loop never sees listeners_ reshaped. Artifact records, the active buff list and the
 * catalogue look-ups read f_ without notifying.
 */
#include "calculator/global_state.h"

#include "characters/character_manager.h"
#include "weapons/weapon_manager.h"

#include <algorithm>
#include <utility>

#include "utils/json.h"
#include "utils/logging.h"
#include "variables/switches.h"

// The constructor is private, so this static is the only instance.
GlobalState& GlobalState::instance() {
    static GlobalState state;
    return state;
}

GlobalState::GlobalState() = default;

void GlobalState::setEngine(Listener engine) {
    engine_ = std::move(engine);
}

GlobalState::ListenerId GlobalState::addListener(Listener listener) {
    // Ids start at 1 and only grow, which leaves 0 free to mark a removed entry.
    const ListenerId id = nextId_++;
    // A listener registered while listeners run must not move the one that is running.
    (notifyDepth_ > 0 ? added_ : listeners_).push_back({id, std::move(listener)});
    return id;
}

void GlobalState::removeListener(ListenerId id) {
    auto same = [id](const Entry& e) { return e.id == id; };
    // added_ is searched first, so a listener added and removed within one round never reaches
    // listeners_.
    if (auto it = std::find_if(added_.begin(), added_.end(), same); it != added_.end()) {
        added_.erase(it);
        return;
    }
    auto it = std::find_if(listeners_.begin(), listeners_.end(), same);
    if (it == listeners_.end()) return;
    if (notifyDepth_ > 0) {
        // The function may be the one running: mark it now, drop it once the round ends.
        it->id = 0;
        removedDuring_ = true;
    } else {
        listeners_.erase(it);
    }
}

void GlobalState::notifyListeners() {
    // The engine runs before the Round guard exists; if it throws, no listener runs and
    // notifyDepth_ is unchanged.
    if (engine_ && f_.characterLoaded && f_.weaponLoaded && f_.artifactLoaded) engine_();
    // Ends the round even when a listener throws, so later registrations are not parked forever.
    struct Round {
        GlobalState& gs;
        explicit Round(GlobalState& g) : gs(g) { ++gs.notifyDepth_; }
        ~Round() {
            // Only the outermost round cleans up; a nested notification from inside a listener
            // leaves its marks for the outer loop, which is still indexing listeners_.
            if (--gs.notifyDepth_ > 0) return;
            if (gs.removedDuring_) {
                std::erase_if(gs.listeners_, [](const Entry& e) { return e.id == 0; });
                gs.removedDuring_ = false;
            }
            for (Entry& e : gs.added_) gs.listeners_.push_back(std::move(e));
            gs.added_.clear();
        }
    } round(*this);
    // The count is taken once. With three listeners, if the second removes the third, the third's
    // id is already 0 and it is skipped, then erased when the round ends.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (listeners_[i].id != 0) listeners_[i].fn();
}

void GlobalState::setCnMode(bool on) {
    f_.cnMode = on;
    logger().debug(std::string("change cn mode: ") + (on ? "true" : "false"));
    notifyListeners();
}

void GlobalState::setCurrentCharacter(std::string id) {
    // The engine's per-character tests read the program-wide copy; both change together,
    // before the notification that recomputes.
    switches().currentcharacter = id;
    f_.currentCharacter = std::move(id);
    notifyListeners();
}

// Expands to the twelve Int setters below, each storing without any range check and then
// notifying.
#define VEXMORA_INT_SETTER(setter, field) \
    void GlobalState::setter(Int v) {     \
        f_.field = v;                     \
        notifyListeners();                \
    }
VEXMORA_INT_SETTER(setLevel, level)
VEXMORA_INT_SETTER(setNatkLv, natkLv)
VEXMORA_INT_SETTER(setEskillLv, eskillLv)
VEXMORA_INT_SETTER(setEburstLv, eburstLv)
VEXMORA_INT_SETTER(setCons, cons)
VEXMORA_INT_SETTER(setWeaponLv, weaponLv)
VEXMORA_INT_SETTER(setWeaponRef, weaponRef)
VEXMORA_INT_SETTER(setEnemyLevel, enemyLevel)
VEXMORA_INT_SETTER(setEnemyType, enemyType)
VEXMORA_INT_SETTER(setEnemyDefence, enemyDefence)
VEXMORA_INT_SETTER(setDmgScale, dmgScale)
VEXMORA_INT_SETTER(setStatScale, statScale)
#undef VEXMORA_INT_SETTER

void GlobalState::setWeaponSelect(std::string id) {
    f_.weaponSelect = std::move(id);
    notifyListeners();
}

void GlobalState::setArtifactSetA(std::string key) {
    f_.artifactSetA = std::move(key);
    notifyListeners();
}

void GlobalState::setArtifactSetB(std::string key) {
    f_.artifactSetB = std::move(key);
    notifyListeners();
}

void GlobalState::setCharacterLoaded(bool) {
    f_.characterLoaded = true;
    notifyListeners();
}

void GlobalState::setWeaponLoaded(bool) {
    f_.weaponLoaded = true;
    notifyListeners();
}

void GlobalState::setArtifactLoaded(bool) {
    f_.artifactLoaded = true;
    notifyListeners();
}

// All three flags go false, so notifications stop running the engine until every set...Loaded call
// has run again.
void GlobalState::setLoaded() {
    f_.characterLoaded = f_.weaponLoaded = f_.artifactLoaded = false;
    notifyListeners();
}

void GlobalState::setBuffLoaded(bool) {
    notifyListeners();
}

// The counter moves even when no field of f_ changes, so a listener can tell that a switch
// variable did.
void GlobalState::updateBuff() {
    ++f_.buffCounter;
    notifyListeners();
}

ArtifactAttribute& GlobalState::getArtifactAttribute(ArtifactType slot) {
    // Indexed by the ArtifactType value, matching the flower-to-circlet order of the defaults in
    // Fields.
    return f_.artifacts[static_cast<std::size_t>(slot)];
}

const ArtifactAttribute& GlobalState::getArtifactAttribute(ArtifactType slot) const {
    return f_.artifacts[static_cast<std::size_t>(slot)];
}

int GlobalState::getArtifactLevel(ArtifactType slot) const {
    return getArtifactAttribute(slot).level;
}

int GlobalState::getArtifactStar(ArtifactType slot) const {
    return getArtifactAttribute(slot).star;
}

ArtifactAttr GlobalState::getArtifactMainAttr(ArtifactType slot) const {
    return getArtifactAttribute(slot).mainAttr;
}

void GlobalState::setArtifactLevel(ArtifactType slot, int level) {
    getArtifactAttribute(slot).level = level;
    notifyListeners();
}

void GlobalState::setArtifactStar(ArtifactType slot, int star) {
    getArtifactAttribute(slot).star = star;
    notifyListeners();
}

void GlobalState::setArtifactMainAttr(ArtifactType slot, ArtifactAttr attr) {
    getArtifactAttribute(slot).mainAttr = attr;
    notifyListeners();
}

void GlobalState::setArtifactAttrValue(ArtifactType slot, ArtifactAttr attr, double value) {
    getArtifactAttribute(slot).setSecondary(attr, -1, value);
    notifyListeners();
}

void GlobalState::setArtifactAttrOn(ArtifactType slot, ArtifactAttr attr, bool on) {
    getArtifactAttribute(slot).setSecondary(attr, on ? 1 : 0, -1.0);
    notifyListeners();
}

void GlobalState::resetArtifactAttr(ArtifactType slot) {
    ArtifactAttribute& record = getArtifactAttribute(slot);
    // Main-only kinds are skipped; every other kind is switched off with value 0.
    for (ArtifactAttr a : allArtifactAttrs())
        if (!info(a).mainOnly) record.setSecondary(a, 0, 0.0);
    notifyListeners();
}

double GlobalState::getSumArtifactAttrValue(ArtifactAttr attr) const {
    double sum = 0.0;
    // Sums every slot's value for the kind through getAttrValue; main-stat values have their own
    // sum below.
    for (const ArtifactAttribute& record : f_.artifacts) sum += record.getAttrValue(attr);
    return sum;
}

double GlobalState::getMainArtifactAttrValue(ArtifactType slot, ArtifactAttr attr) const {
    return getArtifactAttribute(slot).getMainAttrValue(attr);
}

double GlobalState::getSumMainArtifactAttrValue(ArtifactAttr attr) const {
    double sum = 0.0;
    for (ArtifactType slot : kArtifactTypes) sum += getMainArtifactAttrValue(slot, attr);
    return sum;
}

void GlobalState::addBuff(const Buff& buff) {
    // Notifies even when the id was already active and nothing was added.
    if (!hasBuff(buff)) f_.buffs.push_back(buff);
    notifyListeners();
}

void GlobalState::removeBuff(const Buff& buff) {
    // Matches by operator==, that is by id, so any active buff with that id goes.
    std::erase(f_.buffs, buff);
    notifyListeners();
}

bool GlobalState::hasBuffById(std::string_view id) const {
    return std::any_of(f_.buffs.begin(), f_.buffs.end(),
                       [id](const Buff& b) { return b.id == id; });
}

Json GlobalState::toJson() const {
    Json j = Json::object();
    j["currentCharacter"] = f_.currentCharacter;
    j["level"] = f_.level;
    j["natkLv"] = f_.natkLv;
    j["eskillLv"] = f_.eskillLv;
    j["eburstLv"] = f_.eburstLv;
    j["cons"] = f_.cons;
    j["weaponSelect"] = f_.weaponSelect;
    j["weaponLv"] = f_.weaponLv;
    j["weaponRef"] = f_.weaponRef;
    return j;
}

// Does not notify and does not touch switches().currentcharacter.
void GlobalState::restoreDefaults() {
    f_ = Fields{};
}

namespace {
int narrow(GlobalState::Int v) {
    // Clamps rather than wraps: 3000000000 becomes 2147483647, and -3000000000 becomes
    // -2147483648.
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
}
}  // namespace

int GlobalState::getWeaponAtk() const {
    // The catalogue sees the clamped level, so an out-of-range weaponLv reaches getAtk as an int
    // bound instead of a wrapped value.
    return WeaponManager::getWeapon(f_.weaponSelect)->getAtk(narrow(f_.weaponLv));
}
int GlobalState::getCharacterBaseAtk() const {
    return CharacterManager::getCharacter(f_.currentCharacter)->getBaseAtk(narrow(f_.level));
}
int GlobalState::getCharacterBaseDef() const {
    return CharacterManager::getCharacter(f_.currentCharacter)->getBaseDef(narrow(f_.level));
}
int GlobalState::getCharacterBaseHp() const {
    return CharacterManager::getCharacter(f_.currentCharacter)->getBaseHp(narrow(f_.level));
}
