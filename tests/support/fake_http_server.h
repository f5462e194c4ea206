#pragma once
// A real HTTP/1.1 server on 127.0.0.1 with an ephemeral port, standing in for the outside
// services in tests. It records every request (method, path, query, headers, body) and answers
// from a script: per path a status, a body and headers, after an optional delay, or by dropping
// the connection without a reply, in the middle of the body, or by dripping the reply a byte at a
// time. A reply can also be chosen by query items besides the path (the lists of one path that
// differ only by page or filter). Unscripted paths get 404. It can also greet every connection
// with bytes of its own and close it, as a server of another protocol does.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QTcpServer;
class QTcpSocket;

class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;                  // "GET", "POST"
        QString path;                       // decoded, without the query
        QUrlQuery query;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
        QByteArray target;  // the request target exactly as sent ("/api/x?a%5B0%5D=1&b=2")
        QList<std::pair<QString, QString>> queryItems;  // in order, keys and values percent-decoded
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };
    using QueryItems = QList<std::pair<QString, QString>>;
    struct Reply {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        int delayMs = 0;      // wait before answering
        bool drop = false;    // close the connection without any reply
        int dropAfterBodyBytes = -1;  // >= 0: the headers, this many body bytes, then the close
        int dripIntervalMs = 0;       // > 0: the reply goes out one byte per interval
    };

    explicit FakeHttpServer(QObject* parent = nullptr);
    ~FakeHttpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>", the base address to put into the settings.
    QString baseUrl() const;
    // The base address of a port on 127.0.0.1 where nothing listens: bound, then closed again.
    static QString closedPortBaseUrl();

    // Bytes that every connection gets as soon as it opens, before any request, and then the
    // close: a server of another protocol, or a plain one that answers a secure handshake.
    void setGreeting(const QByteArray& bytes) { greeting_ = bytes; }

    // Every request to `path` gets this reply from now on.
    void setReply(const QString& path, const Reply& reply);
    // Convenience: a JSON (or any) body with status 200.
    void setJson(const QString& path, const QByteArray& body, int status = 200);
    // Every request to `path` whose decoded query holds all of `match` gets this reply; the reply
    // whose match holds the most items wins, and the reply set for the path alone serves the
    // rest.
    void setReply(const QString& path, const QueryItems& match, const Reply& reply);
    void setJson(const QString& path, const QueryItems& match, const QByteArray& body,
                 int status = 200);

    // The query items of a request target, in order, keys and values percent-decoded.
    static QueryItems decodedQuery(const QByteArray& target);

    const QList<Request>& requests() const { return requests_; }
    QList<Request> requestsTo(const QString& path) const;
    void clearRequests() { requests_.clear(); }
    // Runs the event loop until `count` requests in all have arrived; false on timeout.
    bool waitForRequests(int count, int timeoutMs = 5000);

signals:
    void requestReceived();

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);

    QTcpServer* server_;
    QHash<QString, Reply> replies_;
    QHash<QString, QList<std::pair<QueryItems, Reply>>> queryReplies_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QList<Request> requests_;
    QByteArray greeting_;
};
