/*
 * Paints the wiki's catalogue tiles and filter chips. A WikiTile asks getImageSource for its
 * entity's picture; the result sets outcome_, picture_ and loaded_, and painting follows the
 * outcome. A picture covers the whole card, a placeholder becomes a disc above the name bar, and
 * any other outcome shows nothing. pictureRect, pictureFit, picturePixmap and setPictureHidden
 * expose that same picture so it can be drawn elsewhere while the tile leaves its place empty.
 * WikiChip is a checkable pill made by one of three factories, for a rarity, an element or a
 * weapon kind; each factory sets the field of its kind and calls retranslate.
 */
#include "components/wiki_tiles.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "gui/image_placeholder.h"
#include "gui/image_view.h"
#include "gui/shipped_picture.h"
#include "panels/text_ink.h"
#include "utils/number_text.h"
#include "utils/translator.h"
#include "wiki/catalogue_lists.h"

namespace {
constexpr qreal kTileRadius = 12;
// The colour used where a tile or chip has no element, and as the rarity chip's fallback.
const QColor kGrey = QColor::fromRgba(0xFF9E9E9E);

QColor elementColour(ElementType e) {
    return QColor::fromRgba(themeByElement(e).primary);
}

QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A weapon kind's icon; while its picture is missing, the kind's mark on a disc (the initials of
// the kind's name would give claymore and catalyst the same "C").
void paintWeaponKind(QPainter& p, const QRectF& box, WeaponType type) {
    const QString path = fromView(::icon(type));
    // A kind without an icon path paints nothing.
    if (path.isEmpty()) return;
    if (shippedImage(path).isNull())
        paintImageMark(p, box, weaponKindMark(type), std::nullopt);
    else
        paintShippedIcon(p, box, path, ImageHint{translate(fromView(key(type))), std::nullopt});
}

// A card with rounded top corners and square bottom ones.
QPainterPath tileShape(const QRectF& r) {
    QPainterPath path;
    // Traced from the bottom left up the left edge, round the top-left corner, along the top,
    // round the top-right corner and down; closing the path draws the square bottom edge.
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + kTileRadius);
    // Sweeps a quarter turn from the left (180°) to the top (90°) of a circle of radius
    // kTileRadius.
    path.arcTo(QRectF(r.left(), r.top(), 2 * kTileRadius, 2 * kTileRadius), 180, -90);
    path.lineTo(r.right() - kTileRadius, r.top());
    path.arcTo(QRectF(r.right() - 2 * kTileRadius, r.top(), 2 * kTileRadius, 2 * kTileRadius), 90,
               -90);
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    return path;
}

// The name bar: the name's line with 3 pixels above and below.
qreal nameBarHeight(const QFontMetrics& fm) {
    // For a font 19 pixels high the bar is 25 high.
    return fm.height() + 6;
}

// The placeholder's disc: as large as fits in the card above its name bar (`below` high), less a
// margin; empty when there is no room.
QRectF discIn(const QRectF& card, qreal below) {
    // Example: a 150×200 card with `below` 40 gives an inset of 25.6 and a box of 98.8×108.8, so a
    // centred disc of 98.8.
    const qreal inset = (card.height() - below) * 0.16;
    const QRectF box = card.adjusted(inset, inset, -inset, -below - inset);
    const qreal d = qMin(box.width(), box.height());
    // A card too small for a disc gives an empty rectangle.
    if (d <= 0) return {};
    return QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
}

// A five-pointed star with rounded joins, inside `box`.
QPainterPath starShape(const QRectF& box) {
    QPainterPath path;
    const QPointF c = box.center();
    // Ten points, 36° apart, starting straight up and alternating between the outer radius and
    // 0.45 of it. The whole star sits 8% of the outer radius lower; the rounded joins come from
    // the pen that draws it.
    const qreal outer = qMin(box.width(), box.height()) / 2, inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF p(c.x() + radius * qCos(angle), c.y() + radius * qSin(angle) + outer * 0.08);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}
}  // namespace

WikiTile::WikiTile(const BaseEntity& entity, const WikiTileLook& look, QWidget* parent)
    : QAbstractButton(parent), entity_(entity), look_(look) {
    setObjectName(QStringLiteral("wikiTile_") + id());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // With Ignored policies the tile takes whatever size its layout gives it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ImageOptions options;
    options.remote = look.remotePicture;
    options.hint = ImageHint{name_, look.element};
    getImageSource(QString::fromStdString(entity.imageurl), options)
        .load(this, [this](const ImageSource::Result& r) {
            outcome_ = r.outcome;
            picture_ = r.image;
            loaded_ = true;
            update();
        });
}

void WikiTile::setLanguage(const QString& languageCode) {
    const QString name = QString::fromStdString(entity_.getName(languageCode.toStdString()));
    // An unchanged name skips the accessible name, the tooltip and the repaint.
    if (name == name_) return;
    name_ = name;
    setAccessibleName(name);
    setToolTip(name);
    update();
}

void WikiTile::setWindowWidth(int width) {
    // Example: width 800 gives a 12-pixel name and 40-pixel icons; width 1200 gives 16 pixels and
    // icons capped at 50.
    const int pixels = width > 1000 ? 16 : 12;
    const int side = qMin(50, width / 20);
    if (pixels == namePixels_ && side == iconSide_) return;
    namePixels_ = pixels;
    iconSide_ = side;
    update();
}

void WikiTile::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WikiTile::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

QRectF WikiTile::pictureRect() const {
    if (!loaded_) return {};
    // The same half-pixel inset as paintEvent, so the rectangle matches what the tile draws.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (outcome_ == ImageSource::Outcome::picture) return card;
    // A failed or unknown outcome has no picture to hand over.
    if (outcome_ != ImageSource::Outcome::placeholder) return {};
    QFont nameFont = font();
    nameFont.setPixelSize(namePixels_);
    // Uses the same name-bar and strip heights as paintEvent, so the disc lines up with the
    // painted one.
    return discIn(card, nameBarHeight(QFontMetrics(nameFont)) + stripHeight());
}

ImageFit WikiTile::pictureFit() const {
    return outcome_ == ImageSource::Outcome::picture ? ImageFit::cover : ImageFit::contain;
}

QPixmap WikiTile::picturePixmap() const {
    if (!loaded_) return {};
    if (outcome_ == ImageSource::Outcome::picture) return QPixmap::fromImage(picture_);
    if (outcome_ != ImageSource::Outcome::placeholder) return {};
    // Drawn large enough for a header's disc as well, so that it stays sharp on the way there.
    const qreal side = qMax<qreal>(pictureRect().width(), 128);
    const qreal dpr = devicePixelRatioF();
    // Allocated in device pixels, side × ratio rounded up, then marked with the ratio so it paints
    // at its logical size.
    QPixmap disc(QSize(qCeil(side * dpr), qCeil(side * dpr)));
    disc.setDevicePixelRatio(dpr);
    disc.fill(Qt::transparent);
    QPainter p(&disc);
    p.setFont(font());
    paintImagePlaceholder(p, QRectF(0, 0, side, side), ImageHint{name_, look_.element});
    return disc;
}

void WikiTile::setPictureHidden(bool hidden) {
    if (hidden == pictureHidden_) return;
    pictureHidden_ = hidden;
    update();
}

void WikiTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = tileShape(card);
    // The card's white backing, at alpha 178 out of 255.
    p.fillPath(shape, QColor(255, 255, 255, 178));
    p.save();
    // Picture, icons, bar and strip are clipped to the rounded shape; the state is restored before
    // the hover frame, which must not be clipped.
    p.setClipPath(shape);

    QFont nameFont = font();
    nameFont.setPixelSize(namePixels_);
    const QFontMetrics fm(nameFont);
    const qreal barHeight = nameBarHeight(fm);
    const qreal strip = stripHeight();

    if (pictureHidden_) {
        // Flying back in: its place stays empty until it lands.
    } else if (loaded_ && outcome_ == ImageSource::Outcome::picture) {
        // Cover fitting crops the image to `f.source` so the card is filled without distortion.
        const FittedImage f = fitImage(picture_.size(), card.size(), ImageFit::cover);
        p.drawImage(f.destination.translated(card.topLeft()), picture_, f.source);
    } else if (loaded_ && outcome_ == ImageSource::Outcome::placeholder) {
        paintImagePlaceholder(p, discIn(card, barHeight + strip), ImageHint{name_, look_.element});
    }

    // The element above the weapon kind, in the top right corner.
    QRectF icon(card.right() - iconSide_ - 4, card.top() + 4, iconSide_, iconSide_);
    if (look_.element) {
        const ElementType e = *look_.element;
        // An element icon is drawn only when its path exists; the slot then moves down by its side
        // plus 2, so the weapon kind lands below it.
        if (!fromView(::icon(e)).isEmpty()) {
            paintShippedIcon(p, icon, fromView(::icon(e)),
                             ImageHint{translate(fromView(label(e))), e}, elementColour(e));
            icon.translate(0, iconSide_ + 2);
        }
    }
    if (look_.weaponType) paintWeaponKind(p, icon, *look_.weaponType);

    // The name bar and the rarity strip with its glow.
    const QRectF bar(card.left(), card.bottom() - barHeight - strip, card.width(), barHeight);
    p.fillRect(bar, QColor(0, 0, 0, 138));
    p.setFont(nameFont);
    p.setPen(Qt::white);
    p.drawText(bar.adjusted(4, 0, -4, 0), Qt::AlignCenter,
               fm.elidedText(name_, Qt::ElideRight, int(bar.width()) - 8));
    if (look_.rarityColour) {
        QColor c = QColor::fromRgba(*look_.rarityColour);
        // Three bands centred on the strip's top edge, 6, 4 and 2 high, with alphas 16, 25 and 50
        // (integer 50/spread), stack into a glow that is strongest near the edge.
        for (int spread = 3; spread >= 1; --spread) {
            QColor glow = c;
            glow.setAlpha(50 / spread);
            p.fillRect(
                QRectF(card.left(), card.bottom() - strip - spread, card.width(), 2 * spread),
                glow);
        }
        // The strip itself is drawn at alpha 204.
        c.setAlpha(204);
        p.fillRect(QRectF(card.left(), card.bottom() - strip, card.width(), strip), c);
    }
    p.restore();

    // Hovering or keyboard focus washes the whole shape in the element's colour, or grey, at alpha
    // 40 and frames it 2 pixels wide, 1 pixel inside.
    if (hovered_ || hasFocus()) {
        QColor highlight = look_.element ? elementColour(*look_.element) : kGrey;
        QColor wash = highlight;
        wash.setAlpha(40);
        p.fillPath(shape, wash);
        // With the keyboard focus, the frame in the shade of that colour that stands out on the
        // light tile.
        if (hasFocus()) highlight = QColor::fromRgba(textInk(highlight.rgba(), 0xFFFFFFFFu));
        p.setPen(QPen(highlight, 2));
        p.drawPath(tileShape(card.adjusted(1, 1, -1, -1)));
    }
}

WikiChip::WikiChip(Kind kind, QColor colour, double checkedOpacity)
    : kind_(kind), colour_(colour), checkedOpacity_(checkedOpacity) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

WikiChip* WikiChip::rarity(int rarity) {
    auto* chip = new WikiChip(Kind::rarity,
                              QColor::fromRgba(rarityColour(rarity).value_or(0xFF9E9E9E)), 0.5);
    chip->rarity_ = rarity;
    chip->setObjectName(QStringLiteral("wikiChipRarity%1").arg(rarity));
    chip->retranslate();
    return chip;
}

WikiChip* WikiChip::element(ElementType element) {
    // Element chips fill at opacity 0.9 when checked.
    auto* chip = new WikiChip(Kind::element, elementColour(element), 0.9);
    chip->element_ = element;
    chip->setObjectName(QStringLiteral("wikiChipElement_") + fromView(info(element).name));
    chip->retranslate();
    return chip;
}

WikiChip* WikiChip::weaponType(WeaponType type) {
    auto* chip = new WikiChip(Kind::weaponType, kGrey, 0.5);
    chip->weaponType_ = type;
    chip->setObjectName(QStringLiteral("wikiChipWeapon_") + fromView(key(type)));
    chip->retranslate();
    return chip;
}

void WikiChip::retranslate() {
    QString text;
    switch (kind_) {
        case Kind::rarity:
            // The rarity reads as its number and the word, e.g. "5 Star".
            text = QString::fromStdString(numtext::integer(rarity_)) + QLatin1Char(' ') +
                   translate("Star");
            break;
        case Kind::element:
            text = translate(fromView(label(element_)));
            break;
        case Kind::weaponType:
            text = translate(fromView(key(weaponType_)));
            break;
    }
    // This text is used only for the accessible name and the tooltip; the chip itself shows a
    // drawn icon.
    setAccessibleName(text);
    setToolTip(text);
}

QSize WikiChip::sizeHint() const {
    // A fixed 54×40, held by the Fixed size policy.
    return {54, 40};
}

void WikiChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = pill.height() / 2;
    QColor fill = colour_;
    // An unchecked chip keeps a faint fill at opacity 0.12.
    fill.setAlphaF(isChecked() ? checkedOpacity_ : 0.12);
    p.setPen(QPen(hasFocus() ? colour_.darker(130) : QColor(0, 0, 0, 40), hasFocus() ? 2 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(pill, radius, radius);

    // The icon area is 30×30, centred on the pill.
    const QRectF content(pill.center() - QPointF(15, 15), QSizeF(30, 30));
    switch (kind_) {
        case Kind::rarity:
            p.setPen(QPen(colour_, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(starShape(content.adjusted(3, 3, -3, -3)));
            break;
        case Kind::element:
            paintShippedIcon(p, content, fromView(::icon(element_)),
                             ImageHint{accessibleName(), element_});
            break;
        case Kind::weaponType:
            paintWeaponKind(p, content, weaponType_);
            break;
    }
}
