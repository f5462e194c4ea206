#pragma once
// Sharing a build through the content server: the request body that carries the build record
// and the stored build's number read back from the reply.
#include <optional>
#include <string>
#include <string_view>

// {"data":{"character":<id>,"buildinfo":<the record's JSON text>}}: the record travels as a
// text inside the JSON body.
std::string shareRequestBody(std::string_view character, std::string_view recordText);

// The stored build's number from a reply body: "data" → "id" as decimal digits. The number is
// put into the share link, so only a whole number of 0 or more (or a text of decimal digits)
// counts; anything else (not JSON, no "data" object, another kind of id) gives nothing.
std::optional<std::string> sharedBuildNumber(std::string_view replyBody);
