#include "gui/server_status.h"

#include <QLocale>
#include <memory>

#include "gui/http_client.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/translator.h"
#include "variables/switches.h"


namespace {
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// data → attributes → key as text, when every step is there.
std::optional<std::string> attribute(const Json& reply, const char* key) {
    if (!reply.is_object()) return std::nullopt;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return std::nullopt;
    const auto attributes = data->find("attributes");
    if (attributes == data->end() || !attributes->is_object()) return std::nullopt;
    const auto value = attributes->find(key);
    if (value == attributes->end() || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

void applyReplies(const HttpReply& version, const HttpReply& notices, const std::function<void()>& done) {
    const JsonParseResult v = parseOutsideJson(std::string_view(version.body.constData(), version.body.size()));
    const JsonParseResult n = parseOutsideJson(std::string_view(notices.body.constData(), notices.body.size()));
    if (!v.ok() || !n.ok()) return;
    if (version.status != 200) {
        logger().info("Failed to load");
        return;
    }
    const std::optional<std::string> text = attribute(v.value, "version");
    if (!text) return;
    logger().info(*text);
    Switches& status = switches();
    status.serverversion = *text;
    const QString server = QString::fromStdString(*text);
    if (!number(server)) return;
    status.updateavailable = isNewerVersion(server);
    if (const auto keys = noticeKeysFor(translate(QStringLiteral("Star")))) {
        const auto emergency = attribute(n.value, keys->emergency);
        const auto history = attribute(n.value, keys->history);
        if (emergency && history) {
            status.emergencynotice = *emergency;
            status.noticehistory = *history;
        }
    }
    if (done) done();
}
}  // namespace

bool isNewerVersion(const QString& serverVersion, const QString& ownVersion) {
    const auto server = number(serverVersion);
    const auto own = number(ownVersion);
    return server && own && *server > *own;
}

std::optional<NoticeKeys> noticeKeysFor(const QString& star) {
    if (star == QStringLiteral("星级")) return NoticeKeys{"emergencycn", "historycn"};
    if (star == QStringLiteral("Star")) return NoticeKeys{"emergencyen", "historyen"};
    if (star == QStringLiteral("スター")) return NoticeKeys{"emergencyjp", "historyjp"};
    return std::nullopt;
}

void fetchServerVersion(QObject* context, std::function<void()> done) {
    const QString server = installationSettings().contentServer();
    const QUrl versionUrl = HttpClient::join(server, QStringLiteral("/api/version"));
    const QUrl noticeUrl = HttpClient::join(server, QStringLiteral("/api/notificaiton"));
    HttpClient& http = HttpClient::instance();
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    http.get(versionUrl, {}, context, [context, noticeUrl, shared](const HttpReply& version) {
        if (!version.received()) return;
        HttpClient::instance().get(noticeUrl, {}, context, [version, shared](const HttpReply& notices) {
            if (!notices.received()) return;
            applyReplies(version, notices, *shared);
        });
    });
}

void sendHitCounter(QObject* context) {
    const InstallationSettings& s = installationSettings();
    if (s.hitCounter().isEmpty() || s.siteHostName().isEmpty()) return;
    const QString path = QStringLiteral("/hit/") + QString::fromLatin1(QUrl::toPercentEncoding(s.siteHostName())) +
                         QStringLiteral("/windowscounter");
    HttpClient::instance().get(HttpClient::join(s.hitCounter(), path), {}, context, [](const HttpReply& reply) {
        if (reply.received()) logger().info(QString::fromUtf8(reply.body));
    });
}
