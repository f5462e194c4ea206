/*
 * Holds the page logic the details pages share. The constructor puts the frame in a margin-free
 * layout, logs the navigation and wires locale changes to retranslate and frame geometry changes
 * to applyGeometry. It then defers load by one event-loop turn. load runs readRecord, build,
 * setLoaded, retranslate and applyGeometry in that order, and stops after an error log when
 * readRecord throws. The free functions open a page as an overlay and turn catalogue names and
 * texts into QStrings.
 */
#include "components/details_page.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "components/details_parts.h"
#include "gui/overlay_page.h"
#include "utils/logging.h"
#include "utils/translator.h"

DetailsPage::DetailsPage(std::string_view kind, std::string id, QWidget* parent)
    : QWidget(parent), kind_(kind), id_(std::move(id)), frame_(new DetailsFrame) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    logNavigation();
    connect(&Translator::instance(), &Translator::localeChanged, this, [this] { retranslate(); });
    connect(frame_, &DetailsFrame::pageGeometryChanged, this, [this] { applyGeometry(); });
    // The page shows first; the record is read on the next turn.
    QTimer::singleShot(0, this, &DetailsPage::load);
}

void DetailsPage::logNavigation() const {
    logger().info("navigate to " + kind_ + ": " + id_);
}

void DetailsPage::load() {
    try {
        // On an exception, loaded_ stays false and build is skipped, so the frame keeps its
        // progress ring.
        readRecord();
    } catch (const std::exception& e) {
        logger().error("load " + kind_ + " exception: " + id_ + ": " + e.what());
        return;
    }
    loaded_ = true;
    // build comes before setLoaded so the grid is filled before it is shown, and before
    // retranslate so the new widgets receive their texts.
    build();
    frame_->setLoaded();
    retranslate();
    applyGeometry();
    logNavigation();
}

SharedPicture* DetailsPage::shareRemotePicture(const std::string& path, const QString& name) {
    ImageOptions remote;
    remote.remote = true;
    remote.hint = ImageHint{name, std::nullopt};
    // Parented to the page, so it goes with it.
    auto* shared = new SharedPicture(getImageSource(QString::fromStdString(path), remote), this);
    frame_->band()->setPictureKey(QString::fromStdString(path));
    QPointer<DetailsPage> self(this);
    // The guard drops the result if the page has been deleted before the picture arrives.
    shared->whenLoaded([self, hint = *remote.hint](const ImageSource::Result& r) {
        if (self) self->frame_->band()->present(r, hint);
    });
    return shared;
}

DetailsPage* openDetailsPage(QWidget* context, DetailsPage* details) {
    OverlayPage* page = showOverlayPage(context, {}, details);
    if (!page) return nullptr;
    QPointer<DetailsPage> d(details);
    // The title is read on demand; once the page is gone the source returns an empty string.
    page->setTitleSource([d] { return d ? d->title() : QString(); });
    return details;
}

QString interfaceName(const BaseEntity& entity) {
    return QString::fromStdString(
        entity.getName(Translator::instance().languageCode().toStdString()));
}

QString textOf(std::string_view text) {
    // Uses the explicit length, so the view need not be null-terminated.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
