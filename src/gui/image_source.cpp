/*
 * Turns image paths into sources and loads them. getImageSource picks either a shipped file under
 * the asset folder or an address on the image host, and ImageSource::load reads or fetches it and
 * hands back a Result. Every outcome, even one known at once, is delivered from the event loop,
 * through a zero-delay timer or the HTTP reply, so a caller never sees it before load returns. A
 * destroyed context stops delivery. The asset folder sits in one process-wide slot that
 * setImageAssetFolder overwrites.
 */
#include "gui/image_source.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QPointer>
#include <QTimer>

#include "calculator/global_state.h"
#include "gui/http_client.h"
#include "gui/image_view.h"
#include "utils/installation_settings.h"

namespace {
// A function-local static, so the slot exists on first use whatever the order of static
// initialisation; empty means the executable's folder.
QString& assetFolderSlot() {
    static QString folder;
    return folder;
}

// A picture from a reply, or null. A few hundred kilobytes of PNG can declare 8000 × 8000
// pixels, a quarter gigabyte once unpacked, and every tile of a page asks for one: nothing the
// program shows needs more than 4096 × 4096 (64 MiB), so a larger picture is refused unread.
QImage decodedPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    // setAllocationLimit counts megabytes; a picture that would need more makes read() return a
    // null image instead of allocating.
    reader.setAllocationLimit(64);
    return reader.read();
}

// Only these two prefixes count as a full address; any other path is appended to the image host's
// base.
bool hasScheme(const QString& path) {
    return path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
}

ImageSource::Result transparentResult() {
    return {ImageSource::Outcome::transparent, transparentImage()};
}
}  // namespace

// Built once, on the first call, and returned by reference, so every transparent result shares
// this one image.
const QImage& transparentImage() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        return i;
    }();
    return image;
}

QString imageAssetFolder() {
    const QString& folder = assetFolderSlot();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void setImageAssetFolder(const QString& folder) {
    assetFolderSlot() = folder;
}

ImageSource ImageSource::asset(const QString& path, std::optional<ImageHint> hint) {
    ImageSource s;
    s.kind_ = Kind::asset;
    s.assetPath_ = path;
    s.hint_ = std::move(hint);
    return s;
}

ImageSource ImageSource::network(const QUrl& url, std::optional<ImageHint> hint) {
    ImageSource s;
    s.kind_ = Kind::network;
    s.url_ = url;
    s.hint_ = std::move(hint);
    return s;
}

// hasContext tells "no context given" (always deliver) from "context given and since destroyed"
// (deliver nothing); the QPointer becomes null when its object is destroyed.
void ImageSource::load(QObject* context, std::function<void(const Result&)> done) const {
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    auto deliver = [hasContext, guard, done](const Result& r) {
        if (hasContext && !guard) return;
        if (done) done(r);
    };
    switch (kind_) {
        case Kind::transparent:
            QTimer::singleShot(0, QCoreApplication::instance(),
                               [deliver] { deliver(transparentResult()); });
            return;
        case Kind::asset: {
            // The path is resolved now, against the folder set at this moment, while the file
            // itself is read later in the timer callback.
            const QString file = QDir(imageAssetFolder()).filePath(assetPath_);
            const bool placeholder = hint_.has_value();
            QTimer::singleShot(0, QCoreApplication::instance(), [deliver, file, placeholder] {
                // A missing or undecodable file gives a null QImage; with a hint the result is the
                // placeholder, whose image stays transparent because the view paints the initials
                // itself.
                const QImage image(file);
                if (!image.isNull())
                    deliver({Outcome::picture, image});
                else if (placeholder)
                    deliver({Outcome::placeholder, transparentImage()});
                else
                    deliver(transparentResult());
            });
            return;
        }
        case Kind::network: {
            const bool placeholder = hint_.has_value();
            const bool sent =
                HttpClient::instance().get(url_, {}, nullptr, [deliver](const HttpReply& reply) {
                    QImage image;
                    // Any status but 200, a transport failure (status 0) or an undecodable body
                    // gives the transparent result; a fetched picture never falls back to the
                    // placeholder, even with a hint.
                    if (reply.status == 200) image = decodedPicture(reply.body);
                    deliver(image.isNull() ? transparentResult() : Result{Outcome::picture, image});
                });
            // Without an image host there is nothing to ask: the placeholder stands in when there
            // is one, else the picture fails as an unreachable one.
            if (!sent)
                QTimer::singleShot(0, QCoreApplication::instance(), [deliver, placeholder] {
                    deliver(placeholder ? Result{Outcome::placeholder, transparentImage()}
                                        : transparentResult());
                });
            return;
        }
    }
}

// Read on each call, so switching the data source affects sources built later, not ones already
// made.
QString imageHostEndpoint() {
    const InstallationSettings& s = installationSettings();
    return GlobalState::instance().cnMode() ? s.imageHostChina() : s.imageHostInternational();
}

ImageSource getImageSource(const QString& path, const ImageOptions& options) {
    // An empty path gives the default ImageSource, whose load delivers the transparent result.
    if (path.isEmpty()) return {};
    if (!options.remote) return ImageSource::asset(path, options.hint);
    return ImageSource::network(QUrl(hasScheme(path) ? path : imageHostEndpoint() + path),
                                options.hint);
}

ImageView* getImageComponent(const QString& path, const ImageOptions& options, QWidget* parent) {
    return new ImageView(getImageSource(path, options), options, parent);
}
