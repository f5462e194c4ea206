/*
 * Fits text into a box by trying the font at full size and then at four smaller steps of 5 % each,
 * wrapping only between words. If none of these fits, the smallest size breaks inside words and
 * cuts the lines past the box, eliding the last one kept. layOut wraps one paragraph, fitsAt
 * checks every paragraph and the total height, and FittedLabel runs fitText at its contents size
 * on each paint.
 */
#include "gui/fitted_text.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kSteps = 4;  // 5 % smaller each
constexpr qreal kStepScale = 0.05;

// Pixel-sized fonts are rounded and kept at least 1 px; point-sized ones scale exactly.
QFont scaled(const QFont& font, qreal scale) {
    QFont f = font;
    if (font.pixelSize() > 0)
        f.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    else
        f.setPointSizeF(font.pointSizeF() * scale);
    return f;
}

// Lays out one paragraph in lines of `width`; returns its lines, or nothing when `wordsOnly` and
// a word is wider than the line.
bool layOut(const QString& paragraph, const QFont& font, int width, bool wordsOnly,
            QStringList& lines) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(wordsOnly ? QTextOption::WordWrap
                                 : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    bool fits = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With word wrap, a word longer than the line stays whole and overruns it; half a pixel is
        // allowed for rounding.
        if (line.naturalTextWidth() > width + 0.5) fits = false;
        lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return fits;
}

bool fitsAt(const QStringList& paragraphs, const QFont& font, QSize box, bool wordsOnly,
            QStringList& lines) {
    lines.clear();
    for (const QString& p : paragraphs)
        if (!layOut(p, font, box.width(), wordsOnly, lines)) return false;
    // The height test never asks for less than one line's height, so a box lower than one line
    // still accepts a single line.
    return lines.size() * QFontMetrics(font).lineSpacing() <=
           std::max(box.height(), QFontMetrics(font).height());
}
}  // namespace

FittedText fitText(const QString& text, const QFont& font, QSize box) {
    // Empty text counts as whole with no lines; non-empty text in a box with no width gets no
    // lines and is not whole.
    if (box.width() <= 0 || text.isEmpty()) return {font, {}, text.isEmpty()};
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    QStringList lines;
    // Steps 0 to 4 scale the font by 1.0, 0.95, 0.90, 0.85 and 0.80: a 20 px font is tried at 20,
    // 19, 18, 17 and 16 px.
    for (int step = 0; step <= kSteps; ++step) {
        const QFont f = scaled(font, 1.0 - kStepScale * step);
        if (fitsAt(paragraphs, f, box, true, lines)) return {f, lines, true};
    }
    // Words break where they must; lines beyond the box are cut and the last one elided.
    const QFont f = scaled(font, 1.0 - kStepScale * kSteps);
    const QFontMetrics fm(f);
    const bool whole = fitsAt(paragraphs, f, box, false, lines);
    const int maxLines = std::max(1, box.height() / std::max(1, fm.lineSpacing()));
    if (lines.size() > maxLines) {
        QStringList kept = lines.mid(0, maxLines);
        kept.back() = fm.elidedText(lines.mid(maxLines - 1).join(QLatin1Char(' ')), Qt::ElideRight,
                                    box.width());
        return {f, kept, false};
    }
    return {f, lines, whole};
}

QStringList wrappedLines(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& p : text.split(QLatin1Char('\n')))
        layOut(p, font, std::max(1, width), false, lines);
    return lines;
}

FittedLabel::FittedLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FittedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

FittedText FittedLabel::fitted() const {
    return fitText(text_, font(), contentsRect().size());
}

QSize FittedLabel::sizeHint() const {
    const QFontMetrics fm(font());
    int width = 0;
    const QStringList paragraphs = text_.split(QLatin1Char('\n'));
    for (const QString& p : paragraphs)
        width = std::max(width,
                         static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(p))));
    const QMargins m = contentsMargins();
    return {width + 1 + m.left() + m.right(),
            static_cast<int>(paragraphs.size()) * fm.lineSpacing() + m.top() + m.bottom()};
}

QSize FittedLabel::minimumSizeHint() const {
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 4, fm.height()};
}

void FittedLabel::paintEvent(QPaintEvent*) {
    const FittedText t = fitted();
    QPainter p(this);
    p.setFont(t.font);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), Qt::AlignCenter, t.lines.join(QLatin1Char('\n')));
}
