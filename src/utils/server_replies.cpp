/*
 * Parses the version and notice reply bodies, checks the version reply's status and its data →
 * attributes → version text, and writes that text, the update flag and the language's notices into
 * the shared switches(). The number helper reads text in the C locale, so the result does not
 * depend on the system's number format, and attribute walks the nested objects, giving nullopt at
 * the first missing or mistyped step. applyServerReplies stops at the first failure, and anything
 * it wrote before that point stays written.
 */
#include "utils/server_replies.h"

#include <QLocale>

#include "utils/json.h"
#include "utils/logging.h"
#include "variables/switches.h"

namespace {
// Surrounding white space is trimmed, so " 3.7 " reads as 3.7.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// data → attributes → key as text, when every step is there.
std::optional<std::string> attribute(const Json& reply, const char* key) {
    // No step throws: a non-object, a missing key or a non-text value at any level all come back
    // as nullopt.
    if (!reply.is_object()) return std::nullopt;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return std::nullopt;
    const auto attributes = data->find("attributes");
    if (attributes == data->end() || !attributes->is_object()) return std::nullopt;
    const auto value = attributes->find(key);
    if (value == attributes->end() || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}
}  // namespace

bool isNewerVersion(const QString& serverVersion, const QString& ownVersion) {
    const auto server = number(serverVersion);
    const auto own = number(ownVersion);
    // Both texts must read as numbers. "3.10" reads as 3.1, so against the default own version
    // "3.7" it is not newer.
    return server && own && *server > *own;
}

std::optional<NoticeKeys> noticeKeysFor(const QString& star) {
    // Only an exact match of the whole translation picks a language.
    if (star == QStringLiteral("星级")) return NoticeKeys{"emergencycn", "historycn"};
    if (star == QStringLiteral("Star")) return NoticeKeys{"emergencyen", "historyen"};
    if (star == QStringLiteral("スター")) return NoticeKeys{"emergencyjp", "historyjp"};
    return std::nullopt;
}

bool applyServerReplies(int versionStatus, std::string_view versionBody,
                        std::string_view noticeBody, const QString& starTranslation) {
    const JsonParseResult v = parseOutsideJson(versionBody);
    const JsonParseResult n = parseOutsideJson(noticeBody);
    // Both bodies must parse before the status is looked at, so an unparseable body returns false
    // without logging "Failed to load".
    if (!v.ok() || !n.ok()) return false;
    if (versionStatus != 200) {
        logger().info("Failed to load");
        return false;
    }
    const std::optional<std::string> text = attribute(v.value, "version");
    if (!text) return false;
    logger().info(clipForLog(*text));
    Switches& status = switches();
    status.serverversion = *text;
    const QString server = QString::fromStdString(*text);
    // serverversion is already written at this point, so a version text that is not a number still
    // replaces it and leaves only updateavailable as it was.
    if (!number(server)) return false;
    // This compares against the default own version.
    status.updateavailable = isNewerVersion(server);
    if (const auto keys = noticeKeysFor(starTranslation)) {
        const auto emergency = attribute(n.value, keys->emergency);
        const auto history = attribute(n.value, keys->history);
        // The notices are taken only as a pair: if either one is missing, both keep their earlier
        // values.
        if (emergency && history) {
            status.emergencynotice = *emergency;
            status.noticehistory = *history;
        }
    }
    return true;
}
