#pragma once
// JSON for records and replies: nlohmann::ordered_json keeps key order, the first position of a
// repeated key, and integers apart from reals; it writes whole doubles with ".0".
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

struct JsonParseResult {
    Json value;
    std::string error;  // empty when the text parsed
    // The error as a translation key whose "%1" (when it has one) is `errorArgument`; the key
    // filled in is `error`.
    std::string errorKey;
    std::string errorArgument;
    bool ok() const { return error.empty(); }
};

inline constexpr std::size_t kMaxOutsideJsonBytes = 4u * 1024u * 1024u;
inline constexpr int kMaxOutsideJsonDepth = 512;

// Parses text that came from outside (clipboard, preferences, server replies). Never throws.
// Rejects input over 4 MiB and nesting deeper than 512 levels. Errors name the byte position,
// never the text itself.
JsonParseResult parseOutsideJson(std::string_view text);
