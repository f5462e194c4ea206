#pragma once
// The one HTTP client of the program: GET and POST with headers over one
// QNetworkAccessManager, a transfer timeout (30 s unless tests shorten it), and replies
// delivered to a callback on the event loop.
#include <functional>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkRequest;

struct HttpReply {
    int status = 0;     // the HTTP status; 0 when no reply arrived (no connection, timeout, dropped)
    QByteArray body;    // the reply body, also for error statuses
    QString error;      // what went wrong in transport; empty when a reply arrived
    bool received() const { return status != 0; }
};

class HttpClient : public QObject {
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    using Callback = std::function<void(const HttpReply&)>;

    // Replies larger than this are cut off and count as failed transfers.
    static constexpr qint64 maxReplyBytes = 4 * 1024 * 1024;

    static HttpClient& instance();

    // Sends nothing and returns false for an address that is empty or not http/https. The
    // callback runs once on the event loop, unless `context` was destroyed before the reply.
    bool get(const QUrl& url, const Headers& headers, QObject* context, Callback done);
    bool post(const QUrl& url, const QByteArray& body, const Headers& headers, QObject* context,
              Callback done);

    // A configured base address joined with a path ("https://h/x" + "/api/v" → "https://h/x/api/v");
    // an empty base gives an empty address, so that nothing is sent.
    static QUrl join(const QString& base, const QString& path);

    int transferTimeoutMs() const;

private:
    HttpClient();
    bool send(const QByteArray& verb, const QUrl& url, const QByteArray& body, const Headers& headers,
              QObject* context, Callback done);
    QNetworkAccessManager* manager_;
};
