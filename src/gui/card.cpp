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

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 1);
    // Elevation: a few widening translucent outlines, offset downwards.
    p.setPen(Qt::NoPen);
    for (int i = shadowMargin; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 10 + 4 * (shadowMargin - i)));
        p.drawRoundedRect(body.adjusted(-i + 1, -i + 2, i - 1, i), radius + i, radius + i);
    }
    p.setBrush(QColor(255, 255, 255, opaque_ ? 255 : 204));
    p.drawRoundedRect(body, radius, radius);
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
