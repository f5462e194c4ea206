/*
 * Sends the version request and, on its reply, the notices request, then hands both replies to
 * applyServerReplies. The hit counter is a separate single request whose reply is only logged. A
 * request that gets no reply ends its chain without any message.
 */
#include "gui/server_status.h"

#include <memory>

#include "gui/http_client.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/translator.h"

namespace {
void applyReplies(const HttpReply& version, const HttpReply& notices, const std::function<void()>& done) {
    // Views the reply bytes without copying; the view is used only during the call.
    const auto view = [](const QByteArray& b) {
        return std::string_view(b.constData(), std::size_t(b.size()));
    };
    // done runs only when applyServerReplies reports a change and a callback was given.
    if (applyServerReplies(version.status, view(version.body), view(notices.body),
                           translate(QStringLiteral("Star"))) &&
        done)
        done();
}
}  // namespace

void fetchServerVersion(QObject* context, std::function<void()> done) {
    const QString server = installationSettings().contentServer();
    const QUrl versionUrl = HttpClient::join(server, QStringLiteral("/api/version"));
    const QUrl noticeUrl = HttpClient::join(server, QStringLiteral("/api/notificaiton"));
    HttpClient& http = HttpClient::instance();
    // done is moved into a shared_ptr, so the nested callbacks copy a pointer rather than the
    // function.
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    http.get(versionUrl, {}, context, [context, noticeUrl, shared](const HttpReply& version) {
        if (!version.received()) return;
        // Sent only after the version reply arrived. The version reply is captured by copy, so it
        // stays available after the first callback returns.
        HttpClient::instance().get(noticeUrl, {}, context, [version, shared](const HttpReply& notices) {
            if (!notices.received()) return;
            applyReplies(version, notices, *shared);
        });
    });
}

void sendHitCounter(QObject* context) {
    const InstallationSettings& s = installationSettings();
    if (s.hitCounter().isEmpty() || s.siteHostName().isEmpty()) return;
    // The host name is percent-encoded so that a '/' or space in it stays inside one path segment,
    // e.g. "a b" becomes "a%20b".
    const QString path = QStringLiteral("/hit/") + QString::fromLatin1(QUrl::toPercentEncoding(s.siteHostName())) +
                         QStringLiteral("/windowscounter");
    HttpClient::instance().get(HttpClient::join(s.hitCounter(), path), {}, context,
                               [](const HttpReply& reply) {
                                   if (reply.received()) logger().info(reply.bodyForLog());
                               });
}
