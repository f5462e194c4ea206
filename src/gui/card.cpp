/*
 * Paints a translucent rounded card whose stepped shadow lies inside its contents margins. The
 * face path and the shadow rings are rebuilt only when the widget's size changes and are reused on
 * later paints. A repaint that falls wholly within the straight parts of the face is simply
 * filled. PlaceholderCard adds a title label that is translated and follows locale changes.
 */
#include "gui/card.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "utils/translator.h"

Card::Card(QWidget* parent) : QWidget(parent) {
    // Each margin is shadowMargin for the shadow plus 8 of padding, so laid-out children stay off
    // the shadow.
    setContentsMargins(shadowMargin + 8, shadowMargin + 8, shadowMargin + 8, shadowMargin + 8);
}

void Card::setOpaque(bool opaque) {
    opaque_ = opaque;
    update();
}

namespace {
// The rings of the elevation around `face`; only they are painted, so nothing darkens a
// translucent face itself. Subtracting paths is slow: a card makes them once per size.
std::array<QPainterPath, Card::shadowMargin> shadowRings(const QRectF& body, int radius,
                                                         const QPainterPath& face) {
    std::array<QPainterPath, Card::shadowMargin> rings;
    for (int i = 1; i <= Card::shadowMargin; ++i) {
        QPainterPath ring;
        // Ring i grows the body by i on each side and is shifted down 1, and its corner radius
        // grows with it. With i 4 and radius 10, the body is widened 4 to the left and right, 3
        // upward and 5 downward, with radius 14.
        ring.addRoundedRect(body.adjusted(-i, -i + 1, i, i + 1), radius + i, radius + i);
        rings[static_cast<std::size_t>(i - 1)] = ring.subtracted(face);
    }
    return rings;
}

void fillRings(QPainter& p, const std::array<QPainterPath, Card::shadowMargin>& rings) {
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= Card::shadowMargin; ++i) {
        // Ring alphas are 17, 12, 7 and 2. Each ring contains the smaller ones, so near the body
        // all four layers overlap and the shade fades outward. The formula stays positive only
        // while shadowMargin is at most 4.
        p.setBrush(QColor(0, 0, 0, 22 - 5 * i));
        p.drawPath(rings[static_cast<std::size_t>(i - 1)]);
    }
}
}  // namespace

void paintCardShadow(QPainter& p, const QRectF& body, int radius, const QPainterPath& face) {
    fillRings(p, shadowRings(body, radius, face));
}

void Card::paintEvent(QPaintEvent* event) {
    // A default QSize is invalid, so the first paint always builds the paths.
    if (pathsSize_ != size()) {
        pathsSize_ = size();
        // The body is moved up 1 so the rings, which are shifted down 1, still fit inside the
        // widget. With shadowMargin 4, the outermost ring's top is at 0 and its bottom is at the
        // widget's height.
        const QRectF body = QRectF(rect()).adjusted(shadowMargin, shadowMargin - 1, -shadowMargin,
                                                    -shadowMargin - 1);
        face_ = QPainterPath();
        face_.addRoundedRect(body, radius, radius);
        rings_ = shadowRings(body, radius, face_);
    }
    QPainter p(this);
    // The face is translucent at alpha 204 unless setOpaque made it opaque.
    const QColor faceColour(255, 255, 255, opaque_ ? 255 : 204);
    // Most repaints are of a child's place inside the face, away from the rounded corners and
    // the shadow: a plain fill does there.
    const QRect face = face_.boundingRect().toAlignedRect();
    const QRect exposed = event->rect();
    // Narrowing the face's bounding box by radius, either across or down, removes the corners. An
    // exposed area inside either band meets no curve and no shadow, so a fill without antialiasing
    // paints it fully.
    if (face.adjusted(radius, 0, -radius, 0).contains(exposed) ||
        face.adjusted(0, radius, 0, -radius).contains(exposed)) {
        p.fillRect(exposed, faceColour);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    fillRings(p, rings_);
    p.setBrush(faceColour);
    p.drawPath(face_);
}

PlaceholderCard::PlaceholderCard(const QString& titleKey, int naturalHeight, QWidget* parent)
    : Card(parent), titleKey_(titleKey), title_(new QLabel(this)) {
    title_->setProperty("cardTitle", true);
    title_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addStretch(1);
    // naturalHeight is used only as a minimum height, so the layout can still make the card
    // taller.
    setMinimumHeight(naturalHeight);
    retranslate();
    connect(&Translator::instance(), &Translator::localeChanged, this, &PlaceholderCard::retranslate);
}

QString PlaceholderCard::titleText() const { return title_->text(); }

void PlaceholderCard::retranslate() {
    title_->setText(translate(titleKey_));
    // The accessible name is taken from the label after it is set, so it always matches the
    // translated title.
    setAccessibleName(title_->text());
}
