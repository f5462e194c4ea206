#pragma once
// The weapon registry: reads the weapon list at start-up and then each weapon's own record file
// in the background (queued on the event loop, never on another thread);
// answers lookups by id, by older short key, and by weapon kind (the custom weapons).
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include "utils/ordered_map.h"
#include "weapons/weapon.h"

class WeaponManager {
public:
    using Entry = std::shared_ptr<const Weapon>;
    using Entries = OrderedMap<std::string, Entry>;

    // Preloads the starting character's default weapon, reads "<baseDir>/assets/weaponlist.json",
    // stores an unloaded entry per list entry and queues the read of each entry's record file.
    // Never throws: a failure stops the list load and is logged as "load weapons exception: …".
    // A queued read that fails is logged as "load weapon record exception: <id>: …" and leaves
    // the entry unloaded. When every queued read has finished, catalogueNotifier() emits
    // weaponRecordsLoaded().
    static void init(const QString& baseDir);

    // The entry itself when loaded; otherwise reads its record file, stores the loaded entry in
    // its place and returns it. Throws when the file cannot be read or decoded or the id may not
    // form a file name.
    static Entry loadFromRemote(const Entry& weapon);

    // By older short key, by weapon kind key ("sword", "catalyst", "claymore", "bow", "pole":
    // the custom weapon of that kind, never stored) or by id; throws CatalogueNotFoundError for
    // any other key ("diy" is looked up as an id).
    static Entry getWeapon(std::string_view key);
    static Entries getWeapons();

    // Queued record reads not yet finished.
    static int pendingRecordLoads();

    // Empties the registry and drops queued reads so that a test can load a catalogue of its own.
    static void resetForTesting();

private:
    static Entry loadFromRemoteById(std::string_view id);
    static void queueRecordLoad(const Entry& weapon);
};
