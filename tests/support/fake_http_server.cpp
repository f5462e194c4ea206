/*
 * Runs the scripted server. Each accepted connection either gets the greeting and a close, or has
 * its bytes buffered per socket until a whole request is parsed. That request is recorded,
 * `requestReceived` is emitted, and `answer` picks the reply and sends it. The per-socket buffer
 * is dropped when the socket disconnects. Every reply that is sent carries Content-Length and
 * "Connection: close".
 */
#include "support/fake_http_server.h"

#include <algorithm>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {
// Text for the status line; any status not listed gets "Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
}  // namespace

// Port 0 lets the system pick a free port. Failing to listen is fatal, since no request could ever
// arrive.
FakeHttpServer::FakeHttpServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    if (!server_->listen(QHostAddress::LocalHost, 0)) qFatal("FakeHttpServer: cannot listen on 127.0.0.1");
    connect(server_, &QTcpServer::newConnection, this, &FakeHttpServer::onConnection);
}

FakeHttpServer::~FakeHttpServer() = default;

quint16 FakeHttpServer::port() const { return server_->serverPort(); }

QString FakeHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

// Binds a throwaway server to get a free port number, then closes it so nothing answers there.
// Returns an empty string if even that bind fails.
QString FakeHttpServer::closedPortBaseUrl() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return {};
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void FakeHttpServer::setReply(const QString& path, const Reply& reply) { replies_.insert(path, reply); }

void FakeHttpServer::setJson(const QString& path, const QByteArray& body, int status) {
    Reply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    setReply(path, r);
}

// A match equal to an existing one, with the same items in the same order, replaces that entry's
// reply; otherwise the entry is appended.
void FakeHttpServer::setReply(const QString& path, const QueryItems& match, const Reply& reply) {
    auto& list = queryReplies_[path];
    for (auto& [items, r] : list)
        if (items == match) {
            r = reply;
            return;
        }
    list.append({match, reply});
}

void FakeHttpServer::setJson(const QString& path, const QueryItems& match, const QByteArray& body,
                             int status) {
    Reply r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    setReply(path, match, r);
}

// Example: "/x?a%5B0%5D=1&b&&c=2#f" gives (a[0],1), (b,""), (c,2). The empty part is skipped, and
// the fragment is cut off before splitting.
FakeHttpServer::QueryItems FakeHttpServer::decodedQuery(const QByteArray& target) {
    QueryItems items;
    const int question = target.indexOf('?');
    if (question < 0) return items;
    QByteArray query = target.mid(question + 1);
    if (const int hash = query.indexOf('#'); hash >= 0) query.truncate(hash);
    for (const QByteArray& part : query.split('&')) {
        if (part.isEmpty()) continue;
        const int equals = part.indexOf('=');
        const QByteArray key = equals < 0 ? part : part.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
        items.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
    }
    return items;
}

QList<FakeHttpServer::Request> FakeHttpServer::requestsTo(const QString& path) const {
    QList<Request> out;
    for (const Request& r : requests_)
        if (r.path == path) out.append(r);
    return out;
}

// qWaitFor keeps the event loop running, so connections are accepted and read while it waits.
bool FakeHttpServer::waitForRequests(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return requests_.size() >= count; }, timeoutMs);
}

// With a greeting set, no request is read; the socket deletes itself once the close completes.
void FakeHttpServer::onConnection() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (!greeting_.isEmpty()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->write(greeting_);
            socket->disconnectFromHost();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

// Loops because one read can hold several requests. It returns with the leftover bytes kept in the
// buffer when headers or body are incomplete. Example: headers end at 40 and content-length is 5,
// so 49 bytes are needed, and bytes 0–48 are consumed.
void FakeHttpServer::onReadable(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        // Split on '\n' and trimmed afterwards, so CRLF and bare LF endings both parse.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        request.queryItems = decodedQuery(request.target);
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        request.path = target.path();
        request.query = QUrlQuery(target);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            // Skips lines with no colon or an empty name.
            if (colon <= 0) continue;
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // With no content-length the body is taken as empty.
        const int length = request.headers.value("content-length", "0").toInt();
        if (buffer.size() < headerEnd + 4 + length) return;  // the body is still arriving
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        requests_.append(request);
        emit requestReceived();
        answer(socket, request);
    }
}

// Starts from the path's reply, or 404. Every query entry whose items all occur in the request
// competes, and the one with the most items wins. Because the comparison is strict, the first
// listed wins a tie. As `best` starts at -1, an empty match overrides the path reply.
void FakeHttpServer::answer(QTcpSocket* socket, const Request& request) {
    Reply reply{404, "not found", {}, 0, false};
    if (auto it = replies_.constFind(request.path); it != replies_.cend()) reply = *it;
    qsizetype best = -1;
    for (const auto& [match, r] : queryReplies_.value(request.path)) {
        const bool all = std::all_of(match.begin(), match.end(), [&](const auto& item) {
            return request.queryItems.contains(item);
        });
        if (all && match.size() > best) {
            best = match.size();
            reply = r;
        }
    }

    // `send` may run after a delay or timer, when the socket may already be deleted; the QPointer
    // turns that into a no-op.
    QPointer<QTcpSocket> guard(socket);
    auto send = [guard, reply] {
        if (!guard) return;
        if (reply.drop) {
            guard->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        // Writes the headers and a cut body, then aborts after 50 ms, giving the written bytes
        // time to leave before the reset.
        if (reply.dropAfterBodyBytes >= 0) {
            guard->write(out + reply.body.left(reply.dropAfterBodyBytes));
            guard->flush();
            QTimer::singleShot(50, guard.data(), [guard] { guard->abort(); });
            return;
        }
        out += reply.body;
        if (reply.dripIntervalMs > 0) {
            auto* drip = new QTimer(guard.data());
            QObject::connect(drip, &QTimer::timeout, guard.data(),
                             [guard, drip, out, sent = qsizetype(0)]() mutable {
                                 guard->write(out.mid(sent++, 1));
                                 if (sent < out.size()) return;
                                 drip->stop();
                                 guard->disconnectFromHost();
                             });
            drip->start(reply.dripIntervalMs);
            return;
        }
        guard->write(out);
        guard->disconnectFromHost();
    };
    // The delay timer's context is the server, so it fires even if the socket has gone.
    if (reply.delayMs > 0) QTimer::singleShot(reply.delayMs, this, send);
    else send();
}
