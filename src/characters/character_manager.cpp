/*
 * Keeps one process-wide registry of characters keyed by id. init first reads the full record of
 * "10000037", then the list file, whose entries each become an unloaded Character. loadFromRemote
 * later builds a loaded Character from the character's own record file and stores it in place of
 * the unloaded one. Entries are shared pointers to const characters, so loading swaps in a new
 * object and never changes one a caller already holds. Lookups try the short-name table first,
 * then "diy", then ids.
 */
#include "characters/character_manager.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "characters/character_name_mapping.h"
#include "utils/catalogue_registry.h"
#include "utils/logging.h"

namespace {

// A function-local static, built on first use and shared by every static method of the class.
CatalogueRegistry<Character>& registry() {
    static CatalogueRegistry<Character> instance;
    return instance;
}

// Reads one typed value of a list entry. The key must exist and hold a boolean for bool, an
// integer for int, or a string for any other T; otherwise CatalogueFileError names the key and
// kindName. For int, the 64-bit value must also fit in 32 bits, so 3000000000 throws although it
// is an integer.
template <class T>
T entryValue(const Json& entry, const char* key, const char* kindName) {
    auto it = entry.find(key);
    // The lambda runs only when the key was found, because && stops at a false left side, so end()
    // is never dereferenced.
    const bool ok = it != entry.end() && [&] {
        if constexpr (std::is_same_v<T, bool>) return it->is_boolean();
        else if constexpr (std::is_same_v<T, int>) return it->is_number_integer();
        else return it->is_string();
    }();
    if (!ok) throw CatalogueFileError(std::string("entry \"") + key + "\" is not " + kindName);
    if constexpr (std::is_same_v<T, int>) {
        const auto value = it->template get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX)
            throw CatalogueFileError(std::string("entry \"") + key + "\" is not an int");
        return static_cast<int>(value);
    } else {
        return it->template get<T>();
    }
}

}  // namespace

void CharacterManager::init(const QString& baseDir) {
    CatalogueRegistry<Character>& reg = registry();
    reg.baseDir = baseDir;
    // Both steps share one try block: if the preload throws, the list is not read at all. The
    // error is logged and not rethrown.
    try {
        loadFromRemoteById("10000037");  // the starting character, before the list
        storeList(loadLibJson(baseDir, "assets/characterlist.json"));
    } catch (const std::exception& e) {
        logger().error(std::string("load characters exception: ") + e.what());
    }
}

void CharacterManager::storeList(const Json& list) {
    CatalogueRegistry<Character>& reg = registry();
    for (const Json& entry : catalogueListData(list)) {
        // Entries are checked in order, and the first bad one throws, so the entries stored before
        // it stay in the registry.
        if (!entry.is_object()) throw CatalogueFileError("a list entry is not an object");
        const int order = entryValue<int>(entry, "order", "an int");
        const bool spoiler = entryValue<bool>(entry, "spoiler", "a bool");
        const bool supported = entryValue<bool>(entry, "supported", "a bool");
        const auto id = entryValue<std::string>(entry, "id", "a text");
        // The id read from the entry is the registry key. A later entry with the same id replaces
        // the earlier one's value.
        reg.entries.insertOrAssign(
            id, std::make_shared<const Character>(Character::fromJson(entry, order, spoiler, supported)));
    }
    logger().debug("loaded characters: " + std::to_string(reg.entries.size()));
}

CharacterManager::Entry CharacterManager::loadFromRemote(const Entry& character) {
    // An entry that is already loaded is returned unchanged, so asking twice reads the file only
    // once.
    if (character->loaded) return character;
    CatalogueRegistry<Character>& reg = registry();
    const std::string& id = character->entity().id;
    const Json record = loadLibJson(reg.baseDir, catalogueRecordPath("character", id));
    // order, spoiler and supported come from the unloaded entry, so the loaded character keeps the
    // list's values for them.
    Character loaded =
        Character::fromJson(record, character->order, character->spoiler, character->supported);
    loaded.loaded = true;
    auto entry = std::make_shared<const Character>(std::move(loaded));
    // Stored under the same id in place of the unloaded entry. A caller still holding the old
    // pointer keeps the unloaded character.
    reg.entries.insertOrAssign(id, entry);
    logger().info("loaded character: " + id);
    return entry;
}

CharacterManager::Entry CharacterManager::loadFromRemoteById(std::string_view id) {
    // A record that holds only the id, so that fromJson can make an unloaded entry with order 0,
    // not a spoiler and supported. loadFromRemote then reads the real record for that id.
    Json stub = Json::object();
    stub["id"] = std::string(id);
    return loadFromRemote(
        std::make_shared<const Character>(Character::fromJson(stub, 0, false, true)));
}

CharacterManager::Entry CharacterManager::getCharacter(std::string_view key) {
    // A short name such as "ganyu" becomes its id before the registry is asked. "diy" is tested
    // after the short names and before the registry, so a registry entry stored under "diy" is
    // never returned here.
    if (const std::string_view* id = lookup(characterNameMapping(), key))
        return registry().get(*id, "character");
    if (key == "diy") return getEmptyDiyCharacter();
    return registry().get(key, "character");
}

CharacterManager::Entry CharacterManager::getEmptyDiyCharacter() {
    // Its level rows are its own: copied from the first character, they would exist only once
    // that character's record had been read, and the reader refused every custom build before.
    return std::make_shared<const Character>(Character::getEmptyDiyCharacter());
}

CharacterManager::Entries CharacterManager::getCharacters(bool withDiy) {
    // Copies the map of shared pointers, so the characters are shared with the registry while
    // later changes to the copy do not reach it.
    Entries copy = registry().entries;
    if (withDiy) copy.insertOrAssign("diy", getEmptyDiyCharacter());
    return copy;
}

CharacterManager::Entries CharacterManager::getSortedCharacters() {
    const Entries all = getCharacters(true);
    // The pointers point into the local copy all, which lives until the result has been built.
    std::vector<const Entries::Entry*> sorted;
    sorted.reserve(all.size());
    for (const auto& entry : all) sorted.push_back(&entry);
    // Example: registry order A(3), B(1), C(3) sorts to B, A, C, because the stable sort keeps A
    // before C. Unsupported entries are dropped only after sorting.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return a->second->order < b->second->order;
    });
    Entries result;
    for (const auto* entry : sorted)
        if (entry->second->supported) result.insertOrAssign(entry->first, entry->second);
    return result;
}

void CharacterManager::resetForTesting() { registry().reset(); }
