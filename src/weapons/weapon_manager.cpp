/*
 * Keeps one process-wide weapon registry. init stores an unloaded entry per list entry and queues
 * one record read for each, and each read swaps in a loaded copy. The read that brings the pending
 * count to zero emits weaponRecordsLoaded. A generation number lets a reset make earlier queued
 * reads return without effect.
 */
#include "weapons/weapon_manager.h"

#include "characters/character.h"
#include "utils/catalogue_notifier.h"
#include "utils/catalogue_registry.h"
#include "utils/logging.h"
#include "utils/turn_queue.h"
#include "weapons/weapon_name_mapping.h"

namespace {
// A function-local static is created on first use and shared by every static member.
CatalogueRegistry<Weapon>& registry() {
    static CatalogueRegistry<Weapon> instance;
    return instance;
}
}  // namespace

void WeaponManager::init(const QString& baseDir) {
    CatalogueRegistry<Weapon>& reg = registry();
    reg.baseDir = baseDir;
    try {
        // This is read synchronously first; if it throws, the catch below skips the whole list as
        // well.
        loadFromRemoteById(Character::getDefaultWeapon());
        const Json list = loadLibJson(baseDir, "assets/weaponlist.json");
        for (const Json& entry : catalogueListData(list)) {
            if (!entry.is_object()) throw CatalogueFileError("a list entry is not an object");
            auto spoiler = entry.find("spoiler");
            if (spoiler == entry.end() || !spoiler->is_boolean())
                throw CatalogueFileError("entry \"spoiler\" is not a bool");
            auto weapon =
                std::make_shared<const Weapon>(Weapon::fromJson(entry, spoiler->get<bool>()));
            auto id = entry.find("id");
            if (id == entry.end() || !id->is_string())
                throw CatalogueFileError("entry \"id\" is not a text");
            reg.entries.insertOrAssign(id->get<std::string>(), weapon);
            queueRecordLoad(weapon);
        }
        logger().debug("loaded weapons: " + std::to_string(reg.entries.size()));
    } catch (const std::exception& e) {
        logger().error(std::string("load weapons exception: ") + e.what());
    }
}

void WeaponManager::queueRecordLoad(const Entry& weapon) {
    CatalogueRegistry<Weapon>& reg = registry();
    ++reg.pending;
    const std::uint64_t generation = reg.generation;
    // The generation captured here makes a read queued before a reset return untouched.
    catalogueRecordQueue().add([weapon, generation] {
        CatalogueRegistry<Weapon>& reg = registry();
        if (generation != reg.generation) return;  // the registry was emptied meanwhile
        try {
            loadFromRemote(weapon);
        } catch (const std::exception& e) {
            logger().error("load weapon record exception: " + weapon->entity().id + ": " +
                           e.what());
        }
        // The read that brings pending to zero emits once, whether or not its own load succeeded.
        if (--reg.pending == 0) emit catalogueNotifier().weaponRecordsLoaded();
    });
}

WeaponManager::Entry WeaponManager::loadFromRemote(const Entry& weapon) {
    if (weapon->loaded) return weapon;
    CatalogueRegistry<Weapon>& reg = registry();
    const std::string& id = weapon->entity().id;
    const Json record = loadLibJson(reg.baseDir, catalogueRecordPath("weapon", id));
    // The spoiler flag is carried over from the entry being replaced, since the record file is
    // read with it.
    Weapon loaded = Weapon::fromJson(record, weapon->spoiler);
    loaded.loaded = true;
    auto entry = std::make_shared<const Weapon>(std::move(loaded));
    // Holders of the old shared entry keep it alive, while later lookups get the loaded copy.
    reg.entries.insertOrAssign(id, entry);
    logger().info("loaded weapon: " + id);
    return entry;
}

WeaponManager::Entry WeaponManager::loadFromRemoteById(std::string_view id) {
    // A stub holding only the id gives an unloaded weapon, whose record file is then read.
    Json stub = Json::object();
    stub["id"] = std::string(id);
    return loadFromRemote(std::make_shared<const Weapon>(Weapon::fromJson(stub, false)));
}

WeaponManager::Entry WeaponManager::getWeapon(std::string_view key) {
    // The short-key mapping is tried first, then a weapon kind key, and only then the id itself.
    if (const std::string_view* id = lookup(weaponNameMapping(), key))
        return registry().get(*id, "weapon");
    const WeaponType kind = weaponTypeFromKey(key);
    if (kind != WeaponType::diy) return Weapon::getDiyWeapon(kind);
    return registry().get(key, "weapon");
}

WeaponManager::Entries WeaponManager::getWeapons() { return registry().entries; }

int WeaponManager::pendingRecordLoads() { return registry().pending; }

void WeaponManager::resetForTesting() { registry().reset(); }
