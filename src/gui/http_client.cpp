#include "gui/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "utils/delays.h"
#include "utils/logging.h"

HttpClient::HttpClient() : manager_(new QNetworkAccessManager(this)) {}

HttpClient& HttpClient::instance() {
    static HttpClient* client = new HttpClient;  // lives for the whole process
    return *client;
}

int HttpClient::transferTimeoutMs() const { return delays().httpTransferTimeoutMs; }

QUrl HttpClient::join(const QString& base, const QString& path) {
    if (base.trimmed().isEmpty()) return {};
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/'))) b.chop(1);
    return QUrl(path.startsWith(QLatin1Char('/')) ? b + path : b + QLatin1Char('/') + path);
}

bool HttpClient::get(const QUrl& url, const Headers& headers, QObject* context, Callback done) {
    return send("GET", url, {}, headers, context, std::move(done));
}

bool HttpClient::post(const QUrl& url, const QByteArray& body, const Headers& headers, QObject* context,
                      Callback done) {
    return send("POST", url, body, headers, context, std::move(done));
}

bool HttpClient::send(const QByteArray& verb, const QUrl& url, const QByteArray& body, const Headers& headers,
                      QObject* context, Callback done) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs());
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply* reply = verb == "POST" ? manager_->post(request, body) : manager_->get(request);

    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxReplyBytes && !reply->property("tooLarge").toBool()) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, hasContext, guard, done = std::move(done)] {
        reply->deleteLater();
        HttpReply result;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool tooLarge = reply->property("tooLarge").toBool() || reply->bytesAvailable() > maxReplyBytes;
        if (status.isValid() && !tooLarge) {
            result.status = status.toInt();
            result.body = reply->readAll();
        } else {
            result.error = tooLarge ? QStringLiteral("reply too large") : reply->errorString();
            logger().info("request failed: " + reply->url().toString(QUrl::RemoveQuery).toStdString() + " " +
                          result.error.toStdString());
        }
        if (hasContext && !guard) return;
        if (done) done(result);
    });
    return true;
}
