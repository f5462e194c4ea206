#pragma once
// Reads of the content server's lists for the community pages. A loader sends one GET at a time
// that counts: only the reply to the request it sent last is read, so a late reply to an older
// page or filter is dropped. The reads carry no token and no header of their own. When that
// request gets no reply (the server not reached, the connection broken off, no answer in time),
// the red snack bar over the page that owns the loader says so, for every read. A reply that holds
// no list (an error status, a body that is no list) is told there only for a read that a page
// waits for (one with `noList`): an error status as the server's answer with its status, any
// other such reply as one that could not be read.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "gui/http_client.h"
#include "utils/community_records.h"

class QWidget;

// What a list read hands on. `pageCount` runs as soon as the count is read, before the
// elements; then either `delivered` with the whole list or `failed` with the reason, and, when
// no list came (no reply at all, or one that holds none), `noList` with why: the page ends its
// progress there. A read without `noList` (a count nobody waits for) says nothing of a reply
// that holds no list; that it got no reply at all the red snack bar says all the same.
template <class T>
struct ListHandlers {
    std::function<void(int)> pageCount;
    std::function<void(std::vector<T>&&)> delivered;
    std::function<void(const QString&)> failed;
    std::function<void(const RequestFault&)> noList;
};

class ContentLoader : public QObject {
    Q_OBJECT
  public:
    explicit ContentLoader(QObject* parent = nullptr);

    // Whether the installation names a content server.
    static bool serverConfigured();

    // Sends GET <content server><target>; from now on only this request's reply reaches `done`.
    // False, and nothing sent, without a configured content server.
    bool send(const QByteArray& target, std::function<void(const HttpReply&)> done);

    // Sends the request and reads its reply with `read` (a reader of the core, which decodes the
    // body before it looks at the status).
    template <class T>
    bool load(const QByteArray& target, ListReply<T> (*read)(int, std::string_view),
              ListHandlers<T> handlers) {
        return send(target, [this, read, h = std::move(handlers)](const HttpReply& reply) {
            deliver<T>(reply, read, h);
        });
    }

  private:
    template <class T>
    void deliver(const HttpReply& reply, ListReply<T> (*read)(int, std::string_view),
                 const ListHandlers<T>& h) {
        if (!reply.received()) {
            failed(h.failed, reply.error);
            if (h.noList) h.noList(reply.fault());
            return;
        }
        ListReply<T> r = read(
            reply.status, std::string_view(reply.body.constData(), std::size_t(reply.body.size())));
        if (r.pageCount && h.pageCount) h.pageCount(*r.pageCount);
        if (r.items) {
            if (h.delivered) h.delivered(std::move(*r.items));
        } else {
            failed(h.failed, QString::fromStdString(r.error));
            // A ring that turns on after the answer came would say the list is still on its way.
            if (h.noList) {
                sayNoList(reply.fault());
                h.noList(reply.fault());
            }
        }
    }
    static void failed(const std::function<void(const QString&)>& handler, const QString& reason);
    void sayNoList(const RequestFault& fault);

    quint64 latest_ = 0;
};

// Says in the red snack bar that no content server is set up and where its address goes.
void showContentServerMissing(QWidget* context);
