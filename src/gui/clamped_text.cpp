/*
 * A label that wraps its text to the widget's width and shows at most maxLines lines, folding any
 * remaining text into an elided last line. Each measurement and each paint builds a new
 * QTextLayout through layOut. As a result, lineCount, heightForWidth and paintEvent break the
 * lines the same way for a given width and font.
 */
#include "gui/clamped_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {
// Line breaks in the text are forced breaks of the layout.
QString laidOutText(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return out;
}

struct Lines {
    int count = 0;
    bool more = false;  // text follows the last line laid out
    qreal height = 0;   // of the lines laid out (a fallback font may make a line taller)
};

// layOut creates one line beyond maxLines only to find out whether text remains, and gives that
// line no width. With maxLines 2 and text that needs 3 lines, it lays out 2 lines and sets more.
// With maxLines 0, any text gives count 0 with more set.
Lines layOut(QTextLayout& layout, int width, int maxLines) {
    QTextOption option;
    // The text breaks at word boundaries, falling back to any character, so a word wider than the
    // width still breaks.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Lines lines;
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        if (lines.count == maxLines) {
            lines.more = true;
            break;
        }
        // The width is at least 1, so a zero or negative width still produces lines.
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++lines.count;
    }
    layout.endLayout();
    lines.height = y;
    return lines;
}
}  // namespace

ClampedText::ClampedText(int maxLines, QWidget* parent) : QWidget(parent), maxLines_(maxLines) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy p = sizePolicy();
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void ClampedText::setText(const QString& text) {
    // Setting the same text again skips the geometry update and the repaint.
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ClampedText::setColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

int ClampedText::lineCount(int width) const {
    // lineCount never exceeds maxLines_, because layOut stops there.
    if (text_.isEmpty()) return 0;
    QTextLayout layout(laidOutText(text_), font());
    return layOut(layout, width, maxLines_).count;
}

int ClampedText::heightForWidth(int width) const {
    // Empty text needs no height, so an empty label collapses.
    if (text_.isEmpty()) return 0;
    QTextLayout layout(laidOutText(text_), font());
    return qCeil(layOut(layout, width, maxLines_).height);
}

QSize ClampedText::sizeHint() const {
    // The width is the advance of the first 60 characters, but at least 120 pixels. Its height
    // comes from heightForWidth at that width.
    const int width = qMax(120, fontMetrics().horizontalAdvance(text_.left(60)));
    return {width, heightForWidth(width)};
}

QSize ClampedText::minimumSizeHint() const {
    // The label can narrow to about 4 average characters. Its height is left to heightForWidth.
    return {fontMetrics().averageCharWidth() * 4, 0};
}

void ClampedText::changeEvent(QEvent* event) {
    // A new font changes where the lines break, so the layout must ask for the height again.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

void ClampedText::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    const QString text = laidOutText(text_);
    QTextLayout layout(text, font());
    const Lines lines = layOut(layout, width(), maxLines_);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < lines.count; ++i) {
        const QTextLine line = layout.lineAt(i);
        if (i == lines.count - 1 && lines.more) {
            // The last line shown ends the text: what is left, elided.
            QString rest = text.mid(line.textStart());
            // The forced breaks are turned into spaces, so the elided remainder reads as a single
            // line.
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            const QString elided = fontMetrics().elidedText(rest, Qt::ElideRight, width());
            // drawText takes a baseline point, so the line's ascent is added to its top.
            p.drawText(QPointF(0, line.y() + line.ascent()), elided);
        } else {
            // Each line already carries its position from layOut, so no offset is needed.
            line.draw(&p, QPointF(0, 0));
        }
    }
}
