#pragma once
// The character registry: reads the character list at start-up, reads a character's own record
// file when asked, and answers lookups by id and by the older short names. Class-wide state only;
// everything runs on the user-interface thread.
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include "characters/character.h"
#include "utils/ordered_map.h"

class CharacterManager {
public:
    using Entry = std::shared_ptr<const Character>;
    using Entries = OrderedMap<std::string, Entry>;

    // Reads "<baseDir>/assets/characterlist.json" (after preloading the record of "10000037")
    // and stores an unloaded entry per list entry. Never throws: a failure stops the load, is
    // logged as "load characters exception: …", and the entries stored before it stay.
    static void init(const QString& baseDir);
    // Stores an unloaded entry per entry of a decoded list file; throws at the first entry that
    // does not convert (the entries before it stay).
    static void storeList(const Json& list);

    // The entry itself when loaded; otherwise reads its record file, stores the loaded entry in
    // its place and returns it. Throws when the file cannot be read or decoded or the id may
    // not form a file name.
    static Entry loadFromRemote(const Entry& character);

    // By older short name, "diy" (a new custom character each call, never stored) or id;
    // throws CatalogueNotFoundError for any other key.
    static Entry getCharacter(std::string_view key);

    // A copy of the registry; withDiy appends a new custom character under "diy".
    static Entries getCharacters(bool withDiy = false);
    // The supported characters and the custom one, by order (equal orders keep registry order).
    static Entries getSortedCharacters();

    // Empties the registry so that a test can load a catalogue of its own.
    static void resetForTesting();

private:
    static Entry loadFromRemoteById(std::string_view id);
    static Entry getEmptyDiyCharacter();
};
