/*
 * Builds the share request body around a record text and reads the stored build's number back from
 * the server's reply. A reply counts only when "data" → "id" holds a non-negative whole number or
 * a text of digits.
 */
#include "utils/build_share.h"

#include <algorithm>

#include "utils/json.h"

std::string shareRequestBody(std::string_view character, std::string_view recordText) {
    Json data = Json::object();
    data["character"] = std::string(character);
    data["buildinfo"] = std::string(recordText);
    Json body = Json::object();
    body["data"] = std::move(data);
    return body.dump();
}

std::optional<std::string> sharedBuildNumber(std::string_view replyBody) {
    const JsonParseResult reply = parseOutsideJson(replyBody);
    if (!reply.ok() || !reply.value.is_object()) return std::nullopt;
    const auto data = reply.value.find("data");
    if (data == reply.value.end() || !data->is_object()) return std::nullopt;
    const auto id = data->find("id");
    if (id == data->end()) return std::nullopt;
    // Unsigned is checked first so the full 64-bit range is read; a signed integer such as -3
    // gives nothing.
    if (id->is_number_unsigned()) return std::to_string(id->get<std::uint64_t>());
    if (id->is_number_integer()) {
        const auto v = id->get<std::int64_t>();
        if (v >= 0) return std::to_string(v);
        return std::nullopt;
    }
    if (id->is_string()) {
        const std::string& s = id->get_ref<const std::string&>();
        // Twenty characters is the length of the largest 64-bit unsigned number; an empty text, or
        // one with a sign, point or space, gives nothing.
        const bool digits =
            !s.empty() && s.size() <= 20 &&
            std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) return s;
    }
    return std::nullopt;
}
