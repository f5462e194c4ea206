#include "gui/image_placeholder.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QTextBoundaryFinder>

#include "gui/theme.h"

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
    // The words themselves: quotes, apostrophes and other marks around a word are not part of it.
    QStringList words;
    for (QString word : name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        while (!word.isEmpty() && !word.front().isLetterOrNumber()) word.remove(0, 1);
        while (!word.isEmpty() && !word.back().isLetterOrNumber()) word.chop(1);
        if (!word.isEmpty()) words << word;
    }
    // Small words written in lower case inside a title ("of", "an") do not count, unless the
    // whole name is written in lower case.
    QStringList named;
    for (const QString& word : words)
        if (!word.front().isLower()) named << word;
    if (named.isEmpty()) named = words;
    if (named.isEmpty()) return {};
    QString initials = firstCharacter(named[0]);
    if (named.size() > 1) initials += firstCharacter(named[1]);
    return initials.toUpper();
}

QColor placeholderTint(std::optional<ElementType> element) {
    if (!hasTint(element)) return QColor::fromRgba(paletteColor("blueGrey", "300"));
    return QColor::fromRgba(themeByElement(*element).primary);
}

QColor placeholderInk(std::optional<ElementType> element) {
    return inkOnFill(placeholderTint(element));  // the initials stand on the disc
}

void paintImagePlaceholder(QPainter& painter, const QRectF& box, const ImageHint& hint) {
    paintImageMark(painter, box, placeholderInitials(hint.name), hint.element);
}

void paintImageMark(QPainter& painter, const QRectF& box, const QString& mark,
                    std::optional<ElementType> element) {
    const qreal d = qMin(box.width(), box.height());
    if (d <= 0) return;
    const QRectF disc(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(placeholderTint(element));
    painter.drawEllipse(disc);
    if (!mark.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(qMax(1, qRound(d * (mark.size() > 1 ? 0.36 : 0.44))));
        painter.setFont(font);
        painter.setPen(placeholderInk(element));
        painter.drawText(disc, Qt::AlignCenter, mark);
    }
    painter.restore();
}
