#include "gui/image_placeholder.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QTextBoundaryFinder>

namespace {
// The first user-perceived character of a word (a base letter with its combining marks).
QString firstCharacter(const QString& word) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return word.left(end > 0 ? end : 1);
}

bool hasTint(std::optional<ElementType> element) {
    return element && *element != ElementType::diy;
}
}  // namespace

QString placeholderInitials(const QString& name) {
    const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return {};
    QString initials = firstCharacter(words[0]);
    if (words.size() > 1) initials += firstCharacter(words[1]);
    return initials.toUpper();
}

QColor placeholderTint(std::optional<ElementType> element) {
    if (!hasTint(element)) return QColor::fromRgba(paletteColor("blueGrey", "300"));
    return QColor::fromRgba(themeByElement(*element).primary);
}

QColor placeholderInk(std::optional<ElementType> element) {
    if (!hasTint(element)) return Qt::white;
    return QColor::fromRgba(themeByElement(*element).onPrimary);
}

void paintImagePlaceholder(QPainter& painter, const QRectF& box, const ImageHint& hint) {
    const qreal d = qMin(box.width(), box.height());
    if (d <= 0) return;
    const QRectF disc(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(placeholderTint(hint.element));
    painter.drawEllipse(disc);
    const QString initials = placeholderInitials(hint.name);
    if (!initials.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(qMax(1, qRound(d * (initials.size() > 1 ? 0.36 : 0.44))));
        painter.setFont(font);
        painter.setPen(placeholderInk(hint.element));
        painter.drawText(disc, Qt::AlignCenter, initials);
    }
    painter.restore();
}
