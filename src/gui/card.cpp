#include "gui/card.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "utils/translator.h"

Card::Card(QWidget* parent) : QWidget(parent) {
    setContentsMargins(shadowMargin + 8, shadowMargin + 8, shadowMargin + 8, shadowMargin + 8);
}

void Card::setOpaque(bool opaque) {
    opaque_ = opaque;
    update();
}

void paintCardShadow(QPainter& p, const QRectF& body, int radius, const QPainterPath& face) {
    // Only the rings are painted, so nothing darkens a translucent face itself.
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= Card::shadowMargin; ++i) {
        QPainterPath ring;
        ring.addRoundedRect(body.adjusted(-i, -i + 1, i, i + 1), radius + i, radius + i);
        p.setBrush(QColor(0, 0, 0, 22 - 5 * i));
        p.drawPath(ring.subtracted(face));
    }
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 1);
    QPainterPath face;
    face.addRoundedRect(body, radius, radius);
    paintCardShadow(p, body, radius, face);
    p.setBrush(QColor(255, 255, 255, opaque_ ? 255 : 204));
    p.drawPath(face);
}

PlaceholderCard::PlaceholderCard(const QString& titleKey, int naturalHeight, QWidget* parent)
    : Card(parent), titleKey_(titleKey), title_(new QLabel(this)) {
    title_->setProperty("cardTitle", true);
    title_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addStretch(1);
    setMinimumHeight(naturalHeight);
    retranslate();
    connect(&Translator::instance(), &Translator::localeChanged, this, &PlaceholderCard::retranslate);
}

QString PlaceholderCard::titleText() const { return title_->text(); }

void PlaceholderCard::retranslate() {
    title_->setText(translate(titleKey_));
    setAccessibleName(title_->text());
}
