#pragma once
// The records of the community pages and their readers: a build posted to the content server
// (DBuild), a saved build (SBuild) and a recommended video (DVideo), and the readers of the
// content server's list replies. Every reader fails as a whole: a missing field or a value of
// another JSON type ("Constellation": 2.0) throws, and a list reply with one such element gives
// no list at all.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "utils/json_fwd.h"

// Why a record or a reply could not be read. The message never quotes the outside text.
class CommunityReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a build card shows of a build: the character (an id, older short names already
// replaced), its constellation, the weapon (likewise) with its refinement, and the two sets.
struct BuildSummary {
    std::string character;
    int cons = 0;
    std::string weapon;
    int weaponref = 0;
    std::string artifactAselect;
    std::string artifactBselect;
};

struct DBuild : BuildSummary {
    std::string id;
    std::string buildinfo;  // the posted build record, exactly as received
    bool isofficial = false;
    std::string cntitle;
    std::string cninfo;

    // One element of a reply's "data": {"id", "attributes": {"character", "buildinfo",
    // "official", "CNtitle"?, "CNinfo"?}}, its "buildinfo" a text holding the build record. The
    // character comes from the attributes, the rest of the summary from the record.
    static DBuild initItem(const Json& element);
};

struct SBuild : BuildSummary {
    std::string buildinfo;  // the saved entry itself

    // One saved entry: the JSON text of a build record.
    static SBuild initItem(std::string_view entry);
};

struct DVideo {
    long long id = 0;
    std::string title;
    std::string user;
    std::string videolink;
    std::string videoimagelink;
    std::string buildlink;
    std::string description;

    // One element of a reply's "data"; everything is read from its "attributes".
    static DVideo initItem(const Json& element);
};

// A character or weapon value through the table of older short names ("ganyu" → "10000037",
// "amos" → "15502"); any other value comes back unchanged.
std::string currentCharacterId(std::string_view value);
std::string currentWeaponId(std::string_view value);

// A page of the content server's lists holds this many items: the list requests ask for it, and
// a list reply is read no further. Its first elements are the page; whatever a server sends
// after them is no part of it and is neither read nor kept, so a reply of 12,000 builds costs
// what one of 24 does beyond decoding its body.
inline constexpr int kListPageSize = 24;

// What a list reply gave. `pageCount` is set as soon as it was read, also when an element
// read after it failed; `items` only when the whole list was read.
template <class T>
struct ListReply {
    std::optional<int> pageCount;
    std::optional<std::vector<T>> items;
    std::string error;  // why there is no list; empty when `items` is set
};

// The build lists: the body is decoded first (a body that is not JSON fails before the status
// is looked at), then any status but 200 fails with "Failed to load", then
// "meta"."pagination"."pageCount" is read, then the elements of "data" up to kListPageSize.
ListReply<DBuild> readBuildListReply(int status, std::string_view body);
// The video list: as above without the page count.
ListReply<DVideo> readVideoListReply(int status, std::string_view body);
// The video page count: only "meta"."pagination"."pageCount"; `items` stays empty.
ListReply<DVideo> readVideoPageCountReply(int status, std::string_view body);

// A server card shows when its character is in the information table and both set keys have a
// picture; a saved card when its character is in the table and the filter ("ALL" or a character
// id) lets it through.
bool serverCardShown(const DBuild& build);
bool savedCardShown(const SBuild& build, std::string_view filter);
