#pragma once
// The import by player UID, without widgets: the request's address and header, the reading of
// the profile service's reply, and the avatar entries that the import dialog shows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "utils/installation_settings.h"
#include "utils/json_fwd.h"

// Digits only, at most 10 of them. The empty UID is valid: the service decides what it means.
bool isValidUid(std::string_view uid);

// The field's text after an edit: the digits of `text` in order (full-width ones as the plain
// ones), at most the first 10.
QString filterUidInput(const QString& text);

// The service the request goes to: the mirror on the China data source, else the profile
// service.
OutsideService uidRequestService(bool cnMode);

// The request for `uid`: on the China data source the mirror with "/" + UID, otherwise the
// profile service with "/api/uid/" + UID + "/". Empty (nothing is sent) when the chosen host is
// not configured or the UID is not valid.
QUrl uidRequestUrl(const QString& uid, bool cnMode, const InstallationSettings& settings);

// "Vexmora_Damage_Visualizer", the version and the operating system's name, with nothing between.
QByteArray uidUserAgent();
// "windows", "linux", "macos", ... as the running system names itself.
QByteArray operatingSystemName();

// The reply body when it is a JSON object whose "avatarInfoList", where there is one, is a list
// (size-checked and parsed as outside text). An object without that key is a reply with no
// showcased characters; anything else is a reply that cannot be read.
std::optional<Json> parseShowcaseReply(const QByteArray& body);

// What the import says of a reply that showcases nobody (no "avatarInfoList", or an empty one),
// naming `service`: an empty strip alone would pass for a finished import.
QString noShowcaseMessage(OutsideService service);

// One text per entry of the reply's "avatarInfoList", by position: the entry's "avatarId" in
// decimal, or "" when the entry carries no usable id. Empty without a list.
std::vector<std::string> showcasedAvatarIds(const Json& reply);

struct AvatarEntry {
    int position = 0;      // the entry's index in "avatarInfoList"
    std::string imageId;   // the character whose picture is shown
    std::string applyId;   // the character that a tap applies ("diy" for the custom character)
    std::string imageUrl;  // the picture's asset path
};

// No showcase comes near this many characters; a reply that lists more (a service's slip, within
// the 4 MiB cap) would build a picture for each and hold the window for minutes.
inline constexpr std::size_t kMaxShownAvatars = 64;

// The entries to show, in position order, at most kMaxShownAvatars of them. The travellers ("10000005", "10000007") show their
// hydro picture and apply as "diy"; a character the catalogue marks unsupported applies as
// "diy"; an id the catalogue does not know at all is left out.
std::vector<AvatarEntry> avatarEntries(const std::vector<std::string>& avatarIds);
