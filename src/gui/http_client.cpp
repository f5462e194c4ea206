#include "gui/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "utils/delays.h"
#include "utils/logging.h"

HttpClient::HttpClient() : manager_(new QNetworkAccessManager(this)) {}

HttpClient& HttpClient::instance() {
    static HttpClient* client = new HttpClient;  // lives for the whole process
    return *client;
}

int HttpClient::transferTimeoutMs() const {
    return delays().httpTransferTimeoutMs;
}

QUrl HttpClient::join(const QString& base, const QString& path) {
    if (base.trimmed().isEmpty()) return {};
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/'))) b.chop(1);
    return QUrl(path.startsWith(QLatin1Char('/')) ? b + path : b + QLatin1Char('/') + path);
}

bool HttpClient::get(const QUrl& url, const Headers& headers, QObject* context, Callback done) {
    return send("GET", url, {}, headers, context, std::move(done));
}

bool HttpClient::post(const QUrl& url, const QByteArray& body, const Headers& headers,
                      QObject* context, Callback done) {
    return send("POST", url, body, headers, context, std::move(done));
}

namespace {
// Errors that Qt reports for an HTTP status (404, 500, 401 ...): the reply itself arrived whole.
// Everything else (the network layer, proxies, a broken or undecodable transfer) means it did not.
bool isStatusError(QNetworkReply::NetworkError e) {
    const int code = static_cast<int>(e);
    return e == QNetworkReply::NoError || e == QNetworkReply::ProtocolInvalidOperationError ||
           e == QNetworkReply::ProxyAuthenticationRequiredError || (code >= 201 && code <= 299) ||
           (code >= 401 && code <= 499);
}

// The kind of failure a transport error of the network layer is.
HttpFailure failureOf(QNetworkReply::NetworkError error) {
    switch (error) {
        // The peer closed the connection before the reply was whole (no error at all, yet no
        // status line, comes to the same).
        case QNetworkReply::NoError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ProxyConnectionClosedError:
            return HttpFailure::dropped;
        case QNetworkReply::TimeoutError:
        case QNetworkReply::ProxyTimeoutError:
            return HttpFailure::timedOut;
        // Something answered, but not with HTTP that can be read.
        case QNetworkReply::ProtocolFailure:
            return HttpFailure::unreadable;
        // Refused, unknown host, no network, secure handshake, proxies, redirects: no
        // conversation with the service took place.
        default:
            return HttpFailure::unreachable;
    }
}
}  // namespace

HttpReply HttpClient::readFinished(QNetworkReply* reply, int deadlineMs) {
    HttpReply result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (reply->property("tooLarge").toBool() ||
        reply->bytesAvailable() > HttpClient::maxReplyBytes) {
        result.error = QStringLiteral("reply too large");
        result.failure = HttpFailure::unreadable;
    } else if (reply->property("timedOut").toBool()) {
        result.error = QStringLiteral("no complete reply within %1 ms").arg(deadlineMs);
        result.failure = HttpFailure::timedOut;
    } else if (!isStatusError(reply->error()) || !status.isValid()) {
        result.error = reply->errorString();
        result.failure = failureOf(reply->error());
    } else if (!coding.isEmpty() && coding != "identity") {
        result.error = QStringLiteral("the reply is encoded (%1), which was not asked for")
                           .arg(QString::fromLatin1(coding.left(40)));
        result.failure = HttpFailure::unreadable;
    }
    if (!result.error.isEmpty()) return result;
    QByteArray body = reply->readAll();
    // When the peer closes the connection in the middle of the body, the network layer can end
    // the reply as if it were complete. A body shorter than its announced length is no reply.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != body.size()) {
        result.error = QStringLiteral("the reply ended after %1 of %2 bytes")
                           .arg(body.size())
                           .arg(announced.toLongLong());
        result.failure = HttpFailure::dropped;
        return result;
    }
    result.status = status.toInt();
    result.body = std::move(body);
    return result;
}

std::string HttpReply::bodyForLog() const {
    return clipForLog(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
}

RequestFault HttpReply::fault() const {
    if (!received()) return failure;
    if (status >= 400) return {HttpFailure::none, status};
    return HttpFailure::unreadable;
}

bool HttpClient::send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                      const Headers& headers, QObject* context, Callback done) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    QNetworkRequest request(url);
    bool authenticated = false;
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
        authenticated = authenticated || name.compare("authorization", Qt::CaseInsensitive) == 0;
    }
    if (authenticated)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    // Plain bodies only. Left to itself the network layer asks for compressed ones and, when one
    // does not decompress, hands over an empty or cut body as a complete 200.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply* reply = verb == "POST" ? manager_->post(request, body) : manager_->get(request);

    // A total deadline: a server that sends a byte now and then must not keep a request alive.
    const int deadlineMs = transferTimeoutMs();
    QTimer::singleShot(deadlineMs, reply, [reply] {
        if (reply->isFinished()) return;
        reply->setProperty("timedOut", true);
        reply->abort();
    });
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxReplyBytes && !reply->property("tooLarge").toBool()) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [reply, deadlineMs, hasContext, guard, done = std::move(done)] {
                reply->deleteLater();
                const HttpReply result = readFinished(reply, deadlineMs);
                // The address without its query and any user and password written into it.
                if (!result.received())
                    logger().info("request failed: " +
                                  reply->url()
                                      .toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)
                                      .toStdString() +
                                  " " + clipForLog(result.error.toStdString(), 512));
                if (hasContext && !guard) return;
                if (done) done(result);
            });
    return true;
}
