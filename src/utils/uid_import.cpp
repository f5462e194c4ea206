/*
 * Turns a player's UID into a profile request and the reply into avatar entries for the import
 * dialog. A field edit goes through filterUidInput. uidRequestUrl checks the UID with isValidUid,
 * picks the host through uidRequestService and joins the path onto it with joinPath. The reply
 * body is checked by parseShowcaseReply. showcasedAvatarIds then reads one id per list entry, and
 * avatarEntries resolves those ids against CharacterManager, dropping the ones it cannot find.
 */
#include "utils/uid_import.h"

#include <exception>

#include <QSysInfo>

#include "characters/character_manager.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/number_text.h"
#include "utils/translator.h"

// The length test comes first, so a long text is rejected without being scanned: "12345678901" (11
// digits) fails. An empty view skips the loop and passes.
bool isValidUid(std::string_view uid) {
    if (uid.size() > 10) return false;
    for (const char c : uid)
        if (c < '0' || c > '9') return false;
    return true;
}

QString filterUidInput(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        // The cap is tested before each append, so the result never holds more than 10 digits.
        // Later characters are ignored even if they are digits.
        if (digits.size() == 10) break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
        // A Chinese or Japanese input method types full-width digits.
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            digits.append(QChar(u'0' + (c.unicode() - 0xFF10)));
    }
    return digits;
}

namespace {
// Joins a configured base with a path without reading the path as an address of its own.
QUrl joinPath(const QString& base, const QString& path) {
    // An empty QUrl means "not configured" to callers. A base without a scheme is treated the same
    // way, because it cannot carry a host.
    if (base.isEmpty()) return {};
    QUrl url(base);
    if (!url.isValid() || url.scheme().isEmpty()) return {};
    // Only one trailing slash is chopped. Base path "/x/" with "/api/uid/7/" gives
    // "/x/api/uid/7/", not "/x//api/uid/7/".
    QString basePath = url.path();
    if (basePath.endsWith(QLatin1Char('/'))) basePath.chop(1);
    url.setPath(basePath + path);
    return url;
}
}  // namespace

QUrl uidRequestUrl(const QString& uid, bool cnMode, const InstallationSettings& settings) {
    // The UID becomes part of the path: anything but digits could leave it.
    if (!isValidUid(uid.toStdString())) return {};
    // For UID "123" the path is "/123" on the mirror and "/api/uid/123/" on the profile service.
    return joinPath(
        settings.address(uidRequestService(cnMode)),
        cnMode ? QLatin1Char('/') + uid : QStringLiteral("/api/uid/") + uid + QLatin1Char('/'));
}

OutsideService uidRequestService(bool cnMode) {
    return cnMode ? OutsideService::profileMirror : OutsideService::profileService;
}

// The name is chosen at compile time. Systems other than the three named fall back to the kernel
// type reported at run time, in Latin-1.
QByteArray operatingSystemName() {
#if defined(Q_OS_WIN)
    return "windows";
#elif defined(Q_OS_MACOS)
    return "macos";
#elif defined(Q_OS_LINUX)
    return "linux";
#else
    return QSysInfo::kernelType().toLatin1();
#endif
}

QByteArray uidUserAgent() {
    return QByteArrayLiteral("Vexmora_Damage_Visualizer") + QByteArrayLiteral("3.7") +
           operatingSystemName();
}

std::optional<Json> parseShowcaseReply(const QByteArray& body) {
    JsonParseResult parsed = parseOutsideJson(std::string_view(body.constData(), body.size()));
    // A body that does not parse, or a top level that is not an object, cannot be read. An object
    // with no "avatarInfoList" key is still accepted.
    if (!parsed.ok() || !parsed.value.is_object()) return std::nullopt;
    const auto list = parsed.value.find("avatarInfoList");
    if (list != parsed.value.end() && !list->is_array()) return std::nullopt;
    return std::move(parsed.value);
}

QString noShowcaseMessage(OutsideService service) {
    // A showcase hidden in the game is the cause that the player can do something about, so
    // the message names it.
    return translate(
               "Error: %1 sent no showcased characters; the player's showcase may be empty or "
               "hidden (made private in the game)")
        .arg(translate(info(service).nameKey));
}

// The vector keeps one slot per list entry, so a slot's index matches the entry's position. An id
// is kept when it is a non-negative signed integer, an unsigned one no larger than INT64_MAX, or a
// text that isValidUid accepts. For example, -1, "abc" and an object without "avatarId" each give
// "".
std::vector<std::string> showcasedAvatarIds(const Json& reply) {
    std::vector<std::string> ids;
    if (!reply.is_object()) return ids;
    const auto list = reply.find("avatarInfoList");
    if (list == reply.end() || !list->is_array()) return ids;
    ids.reserve(list->size());
    for (const Json& entry : *list) {
        std::string id;
        if (entry.is_object()) {
            const auto v = entry.find("avatarId");
            if (v != entry.end()) {
                if (v->is_number_integer() && !v->is_number_unsigned() &&
                    v->get<std::int64_t>() >= 0)
                    id = numtext::integer(v->get<std::int64_t>());
                else if (v->is_number_unsigned() &&
                         v->get<std::uint64_t>() <= std::uint64_t(INT64_MAX))
                    id = numtext::integer(v->get<std::int64_t>());
                else if (v->is_string() && isValidUid(v->get_ref<const std::string&>()))
                    id = v->get<std::string>();
            }
        }
        ids.push_back(std::move(id));
    }
    return ids;
}

std::vector<AvatarEntry> avatarEntries(const std::vector<std::string>& avatarIds) {
    std::vector<AvatarEntry> entries;
    // Empty ids do not count toward the cap, and position keeps the list index. For ids {"", "7"},
    // the one entry has position 1.
    for (std::size_t i = 0; i < avatarIds.size() && entries.size() < kMaxShownAvatars; ++i) {
        const std::string& id = avatarIds[i];
        if (id.empty()) continue;
        AvatarEntry e;
        e.position = static_cast<int>(i);
        e.imageId = id;
        e.applyId = id;
        // These two ids take the "-hydro" picture and apply as the custom character.
        if (id == "10000005" || id == "10000007") {
            e.imageId = id + "-hydro";
            e.applyId = "diy";
        }
        // The image lookup uses imageId, while support is checked on applyId. The applyId lookup
        // is skipped when applyId is already "diy". A std::exception from either lookup drops the
        // entry entirely.
        try {
            e.imageUrl = CharacterManager::getCharacter(e.imageId)->entity().imageurl;
            if (e.applyId != "diy" && !CharacterManager::getCharacter(e.applyId)->supported)
                e.applyId = "diy";
        } catch (const std::exception&) {
            continue;  // neither picture nor record: not shown
        }
        entries.push_back(std::move(e));
    }
    return entries;
}
