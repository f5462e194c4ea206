/*
 * Opens outside addresses through one process-wide opener, made on first use as the system browser
 * unless a test installed another. openExternalUrl checks the address first and logs a refusal,
 * and openAddressOrLog adds an error line when nothing opened.
 */
#include "gui/url_opener.h"

#include <QDesktopServices>
#include <QGuiApplication>

#include "utils/content_requests.h"
#include "utils/logging.h"

bool SystemUrlOpener::open(const QUrl& url) {
    // On the offscreen platform no browser starts and the call reports failure.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        logger().info("not opening a browser on the offscreen platform: " +
                      url.toString().toStdString());
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool isOpenableUrl(const QUrl& url) {
    return isWebAddress(url);
}

bool openExternalUrl(const QUrl& url) {
    if (!isOpenableUrl(url)) {
        logger().info("not an http address, not opened: " + url.toString().toStdString());
        return false;
    }
    return urlOpener().open(url);
}

namespace {
std::unique_ptr<UrlOpener>& slot() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}
}  // namespace

UrlOpener& urlOpener() {
    auto& o = slot();
    // Installing a null opener makes the next call create the system one again.
    if (!o) o = std::make_unique<SystemUrlOpener>();
    return *o;
}

void installUrlOpener(std::unique_ptr<UrlOpener> opener) {
    slot() = std::move(opener);
}

void openAddressOrLog(const QString& address) {
    const QUrl url(address);
    // Percent-encoded, so that whatever the text holds stays one plain log line.
    if (!openExternalUrl(url))
        logger().error("Could not launch " + url.toString(QUrl::FullyEncoded).toStdString());
}
