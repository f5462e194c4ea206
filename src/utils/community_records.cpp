/*
 * Reads the content server's list replies and saved build texts into DBuild, SBuild and DVideo
 * values. The small readers below throw CommunityReadError at the first missing or mistyped
 * member; readReply catches it, drops the page's items and keeps the message as the reply's error,
 * so a page is read whole or not at all. Build summaries take their character and weapon through
 * the name mappings, so a record written with an older name shows its current id. The last two
 * functions decide whether a build's card can be drawn and whether it passes the character filter.
 */
#include "utils/community_records.h"

#include <algorithm>
#include <limits>

#include "artifacts/artifact_set_image_mapping.h"
#include "characters/character_info_mapping.h"
#include "characters/character_name_mapping.h"
#include "utils/content_requests.h"
#include "utils/json.h"
#include "utils/number_text.h"
#include "weapons/weapon_name_mapping.h"

namespace {
[[noreturn]] void fail(std::string message) {
    throw CommunityReadError(std::move(message));
}

std::string quoted(std::string_view key) {
    std::string out = "\"";
    out += key;
    out += '"';
    return out;
}

const Json& objectOf(const Json& value, std::string_view what) {
    if (!value.is_object()) fail(std::string(what) + " is not an object");
    return value;
}

// A missing key fails with the key in quotes, e.g. missing "data".
const Json& member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end()) fail("missing " + quoted(key));
    return *it;
}

std::string text(const Json& object, std::string_view key) {
    const Json& v = member(object, key);
    if (!v.is_string()) fail(quoted(key) + " is not a text");
    return v.get<std::string>();
}

// Only a JSON integer counts ("2.0" is a real); one that no int holds cannot be a count.
int integer(const Json& object, std::string_view key) {
    // An unsigned JSON number also counts as an integer, so it is read as uint64 and bounded by
    // the int maximum: 3000000000 is refused and 42 returns 42, while negative numbers go through
    // the signed branch.
    const Json& v = member(object, key);
    if (!v.is_number_integer()) fail(quoted(key) + " is not an integer");
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            fail(quoted(key) + " is out of range");
        return int(v.get<std::uint64_t>());
    }
    const auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        fail(quoted(key) + " is out of range");
    return int(n);
}

bool boolean(const Json& object, std::string_view key) {
    const Json& v = member(object, key);
    if (!v.is_boolean()) fail(quoted(key) + " is not true or false");
    return v.get<bool>();
}

// A text that may be absent or null ("" then).
std::string optionalText(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) fail(quoted(key) + " is not a text");
    return it->get<std::string>();
}

// Any JSON value as the text that names it: a number in decimal, a text as itself.
std::string idText(const Json& v) {
    // For example, 12 gives "12" and "b7" gives "b7", while a boolean, null, list or object gives
    // its JSON text, such as "true".
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return numtext::integer(v.get<std::int64_t>());
    if (v.is_number_float()) return numtext::shortest(v.get<double>());
    return v.dump();
}

Json decodeRecord(std::string_view recordText) {
    JsonParseResult parsed = parseOutsideJson(recordText);
    if (!parsed.ok()) fail("the build record is not JSON: " + parsed.error);
    if (!parsed.value.is_object()) fail("the build record is not an object");
    return std::move(parsed.value);
}

// Decodes the body, then checks the status, then finds the root object.
std::optional<Json> replyRoot(int status, std::string_view body, std::string& error) {
    JsonParseResult parsed = parseOutsideJson(body);
    if (!parsed.ok()) {
        error = "the reply is not JSON: " + parsed.error;
        return std::nullopt;
    }
    // A body that is not JSON is reported as such even when the status fails; a JSON body with any
    // status other than 200 gives the plain "Failed to load".
    if (status != 200) {
        error = "Failed to load";
        return std::nullopt;
    }
    if (!parsed.value.is_object()) {
        error = "the reply is not an object";
        return std::nullopt;
    }
    return std::move(parsed.value);
}

int pageCountOf(const Json& root) {
    const Json& meta = objectOf(member(root, "meta"), "\"meta\"");
    const Json& pagination = objectOf(member(meta, "pagination"), "\"pagination\"");
    return integer(pagination, "pageCount");
}

// The page's elements: the first kListPageSize of "data".
template <class T>
void readElements(const Json& root, ListReply<T>& reply) {
    const Json& data = member(root, "data");
    if (!data.is_array()) fail("\"data\" is not a list");
    // Elements past kListPageSize are neither read nor checked.
    const std::size_t count = std::min(data.size(), std::size_t(kListPageSize));
    std::vector<T> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        try {
            items.push_back(T::initItem(data[i]));
        } catch (const CommunityReadError& e) {
            // The element's index goes in front of its error, e.g. element 3: missing "id"; the
            // items are stored only after every element has been read.
            fail("element " + numtext::integer(std::int64_t(i)) + ": " + e.what());
        }
    }
    reply.items = std::move(items);
}

template <class T, class Read>
ListReply<T> readReply(int status, std::string_view body, Read read) {
    ListReply<T> reply;
    const std::optional<Json> root = replyRoot(status, body, reply.error);
    if (!root) return reply;
    try {
        read(*root, reply);
    } catch (const CommunityReadError& e) {
        // A failed read leaves no items, but a pageCount set before the failure stays.
        reply.items.reset();
        reply.error = e.what();
    }
    return reply;
}
}  // namespace

// A name the mapping does not know is kept as it is.
std::string currentCharacterId(std::string_view value) {
    const std::string_view* id = lookup(characterNameMapping(), value);
    return std::string(id ? *id : value);
}

std::string currentWeaponId(std::string_view value) {
    const std::string_view* id = lookup(weaponNameMapping(), value);
    return std::string(id ? *id : value);
}

namespace {
// The summary's values from a decoded build record, `character` given as it was read.
void readSummary(BuildSummary& b, const std::string& character, const Json& record) {
    // A missing or mistyped member among these throws, so the summary fails as a whole.
    b.character = currentCharacterId(character);
    b.cons = integer(record, "Constellation");
    b.weapon = currentWeaponId(text(record, "weapon"));
    b.weaponref = integer(record, "weaponref");
    b.artifactAselect = text(record, "artifactAselect");
    b.artifactBselect = text(record, "artifactBselect");
}
}  // namespace

DBuild DBuild::initItem(const Json& element) {
    objectOf(element, "the element");
    const Json& attributes = objectOf(member(element, "attributes"), "\"attributes\"");
    DBuild b;
    b.buildinfo = text(attributes, "buildinfo");
    // The record text is decoded before the element's id is read, so a broken record is reported
    // before a missing id; the record's own "character" is not used here, only the one in the
    // attributes.
    const Json record = decodeRecord(b.buildinfo);
    b.id = idText(member(element, "id"));
    readSummary(b, text(attributes, "character"), record);
    b.isofficial = boolean(attributes, "official");
    b.cntitle = optionalText(attributes, "CNtitle");
    b.cninfo = optionalText(attributes, "CNinfo");
    return b;
}

// The saved entry is the record text itself: the character comes from inside the record, and the
// text is kept unchanged as buildinfo.
SBuild SBuild::initItem(std::string_view entry) {
    const Json record = decodeRecord(entry);
    SBuild b;
    readSummary(b, text(record, "character"), record);
    b.buildinfo = std::string(entry);
    return b;
}

DVideo DVideo::initItem(const Json& element) {
    objectOf(element, "the element");
    const Json& a = objectOf(member(element, "attributes"), "\"attributes\"");
    text(a, "user");  // the author's name is required before anything else is read
    DVideo v;
    const Json& id = member(a, "id");
    // Only an integer that fits long long is taken; an unsigned value above its maximum, or any
    // real, fails.
    if (!id.is_number_integer() ||
        (id.is_number_unsigned() &&
         id.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<long long>::max())))
        fail("\"id\" is not an integer");
    v.id = id.get<long long>();
    v.title = text(a, "title");
    v.user = text(a, "user");
    v.videolink = text(a, "videolink");
    v.videoimagelink = text(a, "videoimagelink");
    // The build link is read from the "dbuildlink" member.
    v.buildlink = text(a, "dbuildlink");
    v.description = text(a, "description");
    return v;
}

ListReply<DBuild> readBuildListReply(int status, std::string_view body) {
    return readReply<DBuild>(status, body, [](const Json& root, ListReply<DBuild>& reply) {
        // The count goes out before any element is read, and stays when one of them fails.
        reply.pageCount = pageCountOf(root);
        readElements(root, reply);
    });
}

// Video lists read no page count; that comes from readVideoPageCountReply, which reads only the
// count and no elements.
ListReply<DVideo> readVideoListReply(int status, std::string_view body) {
    return readReply<DVideo>(status, body, [](const Json& root, ListReply<DVideo>& reply) {
        readElements(root, reply);
    });
}

ListReply<DVideo> readVideoPageCountReply(int status, std::string_view body) {
    return readReply<DVideo>(status, body, [](const Json& root, ListReply<DVideo>& reply) {
        reply.pageCount = pageCountOf(root);
    });
}

// A server card is shown only when the character has info and both set keys have an image mapping;
// an unknown set key hides it.
bool serverCardShown(const DBuild& build) {
    return characterInfo(build.character) != nullptr &&
           lookup(artifactSetImageMapping(), build.artifactAselect) != nullptr &&
           lookup(artifactSetImageMapping(), build.artifactBselect) != nullptr;
}

// A saved card also needs known character info, and it passes the filter when the filter is
// kAllCharacters or equals the character exactly.
bool savedCardShown(const SBuild& build, std::string_view filter) {
    return characterInfo(build.character) != nullptr &&
           (filter == kAllCharacters || filter == build.character);
}
