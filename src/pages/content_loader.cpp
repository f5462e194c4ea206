#include "pages/content_loader.h"

#include "gui/snack_bar.h"
#include "utils/content_requests.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"

ContentLoader::ContentLoader(QObject* parent) : QObject(parent) {}

bool ContentLoader::serverConfigured() {
    return !contentAddress(installationSettings().contentServer(), "/").isEmpty();
}

bool ContentLoader::send(const QByteArray& target, std::function<void(const HttpReply&)> done) {
    const QUrl url = contentAddress(installationSettings().contentServer(), target);
    if (url.isEmpty()) return false;
    const quint64 request = ++latest_;
    // The client drops the reply once this loader is gone.
    return HttpClient::instance().get(
        url, {}, this, [this, request, done = std::move(done)](const HttpReply& reply) {
            if (request != latest_) return;
            // The player asked for this list: why no reply came is said in the red snack bar
            // over the page that waits for it.
            if (!reply.received())
                showRequestFailedSnackBar(qobject_cast<QWidget*>(parent()),
                                          OutsideService::contentServer, reply.fault());
            done(reply);
        });
}

void ContentLoader::sayNoList(const RequestFault& fault) {
    showRequestFailedSnackBar(qobject_cast<QWidget*>(parent()), OutsideService::contentServer,
                              fault);
}

void ContentLoader::failed(const std::function<void(const QString&)>& handler,
                           const QString& reason) {
    logger().info("content list not loaded: " + reason);
    if (handler) handler(reason);
}

void showContentServerMissing(QWidget* context) {
    showNotSetUpSnackBar(context, OutsideService::contentServer);
}
