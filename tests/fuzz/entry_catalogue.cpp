// Catalogue record readers, the list loader and the buff list.
#include <set>
#include <string>

#include "artifacts/artifact.h"
#include "calculator/buff.h"
#include "characters/character.h"
#include "characters/character_manager.h"
#include "characters/character_name_mapping.h"
#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "generated/json/base/json_convert_content.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "weapons/weapon.h"

namespace {
void quiet() {
    static const bool once = [] {
        logger().setSink([](std::string_view) {});
        setConvertDiagnosticSink([](std::string_view) {});
        return true;
    }();
    (void)once;
}

// A record that reads and writes must read back to the same text.
template <class Read>
int recordRoundTrip(const std::uint8_t* data, std::size_t size, Read read) {
    quiet();
    const JsonParseResult parsed =
        parseOutsideJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;
    Json written;
    try {
        written = read(parsed.value).entity().toJson();
    } catch (const std::exception&) {
        return 0;  // a list that does not convert, or a required part that is unset
    }
    const std::string once = written.dump();
    const std::string twice = read(written).entity().toJson().dump();
    FUZZ_CHECK(once == twice);
    return 0;
}
}  // namespace

int fuzzCharacterRecord(const std::uint8_t* data, std::size_t size) {
    return recordRoundTrip(data, size, [](const Json& j) { return Character::fromJson(j, 1, false, true); });
}

int fuzzWeaponRecord(const std::uint8_t* data, std::size_t size) {
    return recordRoundTrip(data, size, [](const Json& j) { return Weapon::fromJson(j, false); });
}

int fuzzArtifactRecord(const std::uint8_t* data, std::size_t size) {
    return recordRoundTrip(data, size, [](const Json& j) { return Artifact::fromJson(j, false); });
}

int fuzzCharacterList(const std::uint8_t* data, std::size_t size) {
    quiet();
    const JsonParseResult parsed =
        parseOutsideJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;
    CharacterManager::resetForTesting();
    characterRegistryReplaced();
    try {
        CharacterManager::storeList(parsed.value);
    } catch (const std::exception&) {
    }
    // Every stored entry is found again by its id, and is not loaded. An id that is also an
    // older short name (or "diy") is looked up as that name first, so it is not found as itself.
    for (const auto& [id, entry] : CharacterManager::getCharacters()) {
        FUZZ_CHECK(!entry->loaded);
        if (id == "diy" || lookup(characterNameMapping(), id)) continue;
        FUZZ_CHECK(CharacterManager::getCharacter(id) == entry);
    }
    return 0;
}

int fuzzBuffList(const std::uint8_t* data, std::size_t size) {
    quiet();
    BuffPool::clearForTest();
    BuffPool::initFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    std::set<std::string> ids;
    for (const Buff& b : BuffPool::pool()) FUZZ_CHECK(ids.insert(b.id).second);  // first one wins
    return 0;
}
