#pragma once
// The one HTTP client of the program: GET and POST with headers over one
// QNetworkAccessManager, a total deadline per request (30 s unless tests shorten it), and
// replies delivered to a callback on the event loop, marked when the deadline passed so that an
// action the player started can say so. A reply counts only when it arrived whole:
// a connection dropped during the body, a body that does not decompress, a deadline that
// passes after the headers, or a body over the size cap is a failure, never a status.
#include <functional>
#include <string>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

struct HttpReply {
    int status = 0;   // the HTTP status; 0 when no reply arrived (no connection, timeout, dropped)
    QByteArray body;  // the reply body, also for error statuses
    QString error;    // what went wrong in transport; empty when a reply arrived
    bool timedOut = false;  // no whole reply arrived before the deadline
    bool received() const { return status != 0; }
    // The body for a log line: cut to a bounded length (the logger escapes it and holds back the
    // installation's secrets).
    std::string bodyForLog() const;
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
    // A request that carries an "Authorization" header follows no redirect (the redirect comes
    // back as its status): the credential is never sent on to another address.
    bool get(const QUrl& url, const Headers& headers, QObject* context, Callback done);
    bool post(const QUrl& url, const QByteArray& body, const Headers& headers, QObject* context,
              Callback done);

    // A configured base address joined with a path ("https://h/x" + "/api/v" →
    // "https://h/x/api/v"); an empty base gives an empty address, so that nothing is sent.
    static QUrl join(const QString& base, const QString& path);

    int transferTimeoutMs() const;

    // What a finished reply amounts to: a status with its whole body, or the reason why there
    // is none (`deadlineMs` only names the deadline in that reason).
    static HttpReply readFinished(QNetworkReply* reply, int deadlineMs);

  private:
    HttpClient();
    bool send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
              const Headers& headers, QObject* context, Callback done);
    QNetworkAccessManager* manager_;
};
