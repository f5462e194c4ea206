#pragma once
// The one HTTP client of the program: GET and POST with headers over one
// QNetworkAccessManager, a total deadline per request (30 s unless tests shorten it), and
// replies delivered to a callback on the event loop. A reply counts only when it arrived whole:
// a connection dropped during the body, a body that does not decompress, a deadline that
// passes after the headers, or a body over the size cap is a failure, never a status. A failure
// carries its kind, so that an action the player started can say in plain words what went
// wrong.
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

// Why no whole reply arrived, in the kinds a player is told about.
enum class HttpFailure {
    none,         // a reply arrived (whatever its status)
    unreachable,  // no connection: refused, unknown host, no network, failed secure handshake
    dropped,      // the connection closed before the reply was whole
    timedOut,     // no whole reply before the deadline
    unreadable,   // a reply came that cannot be taken: over the size cap, or encoded
};

// What a request the player started came to when it brought nothing to use, as the player is
// told: no whole reply (`failure` says why), a reply with an error status (`status`), or a reply
// whose body cannot be used (`failure` is unreadable).
struct RequestFault {
    HttpFailure failure = HttpFailure::none;
    int status = 0;  // the error status the service answered with; 0 for the others
    RequestFault(HttpFailure f = HttpFailure::none, int errorStatus = 0)
        : failure(f), status(errorStatus) {}
};

struct HttpReply {
    int status = 0;   // the HTTP status; 0 when no reply arrived (no connection, timeout, dropped)
    QByteArray body;  // the reply body, also for error statuses
    QString error;    // what went wrong in transport; empty when a reply arrived
    HttpFailure failure = HttpFailure::none;
    bool received() const { return status != 0; }
    // The body for a log line: cut to a bounded length (the logger escapes it and holds back the
    // installation's secrets).
    std::string bodyForLog() const;
    // Why this reply brings nothing to use, for a caller that found it so: no reply at all, an
    // error status (400 and up), or else a body that cannot be read.
    RequestFault fault() const;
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
    // is none and its kind (`deadlineMs` only names the deadline in that reason).
    static HttpReply readFinished(QNetworkReply* reply, int deadlineMs);

  private:
    HttpClient();
    bool send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
              const Headers& headers, QObject* context, Callback done);
    QNetworkAccessManager* manager_;
};
