#pragma once
// The fuzz entry points. libFuzzer drives them in the VEXMORA_FUZZ build; the normal test
// build replays the seed corpus and every saved regression through the same functions.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct FuzzEntry {
    std::string_view name;  // folder name under corpus/ and regressions/
    int (*run)(const std::uint8_t* data, std::size_t size);
    // What the entry loads once (the bundled catalogue, the engine's tables), done before the
    // first input: libFuzzer times each input against its limit, and the first one must not
    // carry the load. Null when there is none; calling it again does nothing.
    void (*setUp)() = nullptr;
};

int fuzzParseDesc(const std::uint8_t* data, std::size_t size);
int fuzzOutsideJson(const std::uint8_t* data, std::size_t size);
int fuzzBuildRecord(const std::uint8_t* data, std::size_t size);
int fuzzCharacterRecord(const std::uint8_t* data, std::size_t size);
int fuzzWeaponRecord(const std::uint8_t* data, std::size_t size);
int fuzzArtifactRecord(const std::uint8_t* data, std::size_t size);
int fuzzCharacterList(const std::uint8_t* data, std::size_t size);
int fuzzBuffList(const std::uint8_t* data, std::size_t size);
int fuzzBuildPass(const std::uint8_t* data, std::size_t size);
int fuzzUidReply(const std::uint8_t* data, std::size_t size);
int fuzzRatingReply(const std::uint8_t* data, std::size_t size);
int fuzzServerReplies(const std::uint8_t* data, std::size_t size);
int fuzzShareReply(const std::uint8_t* data, std::size_t size);
int fuzzPreferencesFile(const std::uint8_t* data, std::size_t size);

void setUpBuildEntries();  // build_record and build_pass
void setUpUidReply();

inline constexpr FuzzEntry kFuzzEntries[] = {
    {"parse_desc", fuzzParseDesc},
    {"outside_json", fuzzOutsideJson},
    {"build_record", fuzzBuildRecord, setUpBuildEntries},
    {"character_record", fuzzCharacterRecord},
    {"weapon_record", fuzzWeaponRecord},
    {"artifact_record", fuzzArtifactRecord},
    {"character_list", fuzzCharacterList},
    {"buff_list", fuzzBuffList},
    {"build_pass", fuzzBuildPass, setUpBuildEntries},
    {"uid_reply", fuzzUidReply, setUpUidReply},
    {"rating_reply", fuzzRatingReply},
    {"server_replies", fuzzServerReplies},
    {"share_reply", fuzzShareReply},
    {"preferences_file", fuzzPreferencesFile},
};
