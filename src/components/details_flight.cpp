#include "components/details_flight.h"

#include "components/details_page.h"
#include "components/details_parts.h"
#include "components/wiki_tiles.h"
#include "gui/overlay_host.h"
#include "gui/picture_flight.h"
#include "utils/delays.h"

namespace {
// `local`, a rectangle of `widget`, on the screen; empty when the widget is gone.
QRectF onScreen(const QWidget* widget, const QRectF& local) {
    if (!widget || local.isEmpty()) return {};
    return local.translated(widget->mapToGlobal(QPointF(0, 0)));
}
}  // namespace

DetailsFlight* DetailsFlight::begin(WikiTile* tile, DetailsPage* page, QObject* owner) {
    if (!tile || !page || delays().pictureFlightMs <= 0) return nullptr;
    const QString key = page->frame()->band()->pictureKey();
    if (key.isEmpty() || key != tile->pictureKey()) return nullptr;
    auto* pair = new DetailsFlight(tile, page, owner);
    pair->flyIn();
    return pair;
}

DetailsFlight::DetailsFlight(WikiTile* tile, DetailsPage* page, QObject* owner)
    : QObject(owner), tile_(tile), page_(page), band_(page->frame()->band()) {
    if (OverlayHost* host = OverlayHost::of(page))
        connect(host, &OverlayHost::overlayClosed, this, &DetailsFlight::overlayClosed);
    // Gone without closing (the window going away): nothing is left to fly to or from.
    connect(page, &QObject::destroyed, this, [this] {
        if (opening_) land();
    });
    connect(tile, &QObject::destroyed, this, [this] {
        land();
        deleteLater();
    });
}

DetailsFlight::~DetailsFlight() {
    if (flight_) {
        flight_->disconnect(this);
        flight_->land();
    }
    if (band_) band_->setPictureHidden(false);
    if (tile_) tile_->setPictureHidden(false);
}

PictureFlight* DetailsFlight::flight() const {
    return flight_ && !flight_->hasEnded() ? flight_.data() : nullptr;
}

void DetailsFlight::land() {
    if (flight_) flight_->land();
}

void DetailsFlight::flyIn() {
    const QPixmap picture = tile_->picturePixmap();
    if (picture.isNull()) return;  // the tile shows none yet: the page has its own
    band_->setPictureHidden(true);
    opening_ = true;
    QPointer<WikiTile> tile = tile_;
    QPointer<HeaderBand> band = band_;
    flight_ = new PictureFlight(
        tile_, picture, tile_->pictureFit(),
        [tile] { return tile ? onScreen(tile, tile->pictureRect()) : QRectF(); },
        [band] { return band ? onScreen(band, band->pictureRect()) : QRectF(); },
        delays().pictureFlightMs);
    connect(flight_, &PictureFlight::ended, this, [this] {
        opening_ = false;
        if (band_) band_->setPictureHidden(false);
    });
}

void DetailsFlight::overlayClosed(QWidget* panel) {
    if (!panel) return;
    if (page_ && panel->isAncestorOf(page_)) {
        // From where the picture is: in the air, or in the band of the page that just went.
        const QRectF from = flight_ && !flight_->hasEnded() ? flight_->globalRect()
                            : band_                         ? onScreen(band_, band_->pictureRect())
                                                            : QRectF();
        land();
        if (tileInView() && !from.isEmpty())
            flyBack(from);
        else
            deleteLater();
    } else if (tile_ && panel->isAncestorOf(tile_)) {
        land();
        deleteLater();
    }
}

bool DetailsFlight::tileInView() const {
    if (!tile_ || !tile_->isVisible()) return false;
    const QRectF picture = onScreen(tile_, tile_->pictureRect());
    if (picture.isEmpty()) return false;
    // On top: no other overlay over the tile's page.
    if (OverlayHost* host = OverlayHost::of(tile_))
        if (host->top() && !host->top()->isAncestorOf(tile_)) return false;
    // Wholly inside every widget around it: not scrolled away, not cut by the list's edge.
    for (const QWidget* w = tile_->parentWidget(); w; w = w->parentWidget())
        if (!onScreen(w, QRectF(w->rect())).contains(picture)) return false;
    return true;
}

void DetailsFlight::flyBack(const QRectF& from) {
    const QPixmap picture = tile_->picturePixmap();
    if (picture.isNull()) {
        deleteLater();
        return;
    }
    tile_->setPictureHidden(true);
    QPointer<WikiTile> tile = tile_;
    flight_ = new PictureFlight(
        tile_, picture, tile_->pictureFit(), [from] { return from; },
        [tile] { return tile ? onScreen(tile, tile->pictureRect()) : QRectF(); },
        delays().pictureFlightMs);
    connect(flight_, &PictureFlight::ended, this, [this] {
        if (tile_) tile_->setPictureHidden(false);
        deleteLater();
    });
}
