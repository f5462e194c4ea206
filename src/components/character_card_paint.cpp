#include "components/character_card_paint.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "gui/image_placeholder.h"
#include "gui/image_source.h"
#include "gui/line_icons.h"
#include "panels/card_model.h"
#include "panels/text_ink.h"
#include "utils/shown_text.h"

namespace {
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QColor white(int percent) {
    return QColor(255, 255, 255, qRound(255 * percent / 100.0));
}

// The card's texts are white at a strength each; a faint one is made just as strong as it must
// be to read on the face it stands on: the card's dark colour, or a light panel over it.
QColor whiteOn(int percent, Rgb face) {
    return QColor::fromRgba(opaqueEnoughInk(white(percent).rgba(), face));
}
QColor onDark(const CardModel& m, int percent) {
    return whiteOn(percent, m.dark);
}
QColor onLight(const CardModel& m, int percent) {
    return whiteOn(percent, over(kCardLightPanel, m.dark));
}

// The pictures of our own that the card shows beside the build.
const CardImage kProfileBadge{"images/card_profile_badge.png", {}, {}};
const char* const kSmallLogo = "images/card_logo.png";

// --- Texts ---------------------------------------------------------------------------------

enum class LineHeight { x11, x10, normal };  // 1.1 or 1.0 times the size, or the font's own

struct Style {
    int size;
    QColor colour;
    bool bold = true;
    LineHeight height = LineHeight::x11;
};

Style regular(Style s) {
    s.bold = false;
    return s;
}

struct Measured {
    QFont font;
    qreal width;
    qreal height;
    qreal baseline;  // from the top of the line box
};

Measured measure(const QString& text, const Style& s) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(s.size);
    font.setWeight(s.bold ? QFont::Bold : QFont::Normal);
    const QFontMetricsF fm(font);
    const qreal height = s.height == LineHeight::x11   ? 1.1 * s.size
                         : s.height == LineHeight::x10 ? qreal(s.size)
                                                       : fm.height();
    // The glyphs sit centred in the line box, as leading is shared above and below.
    const qreal baseline = (height - fm.ascent() - fm.descent()) / 2 + fm.ascent();
    return {font, fm.horizontalAdvance(text), height, baseline};
}

QSizeF drawText(QPainter& p, QPointF topLeft, const QString& text, const Style& s) {
    const Measured m = measure(text, s);
    p.setFont(m.font);
    p.setPen(s.colour);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + m.baseline), text);
    return {m.width, m.height};
}

void drawRightAligned(QPainter& p, qreal right, qreal top, const QString& text, const Style& s) {
    drawText(p, {right - measure(text, s).width, top}, text, s);
}

void drawCentred(QPainter& p, qreal left, qreal width, qreal top, const QString& text,
                 const Style& s) {
    drawText(p, {left + (width - measure(text, s).width) / 2, top}, text, s);
}

// The rim around a text that stands over other ink: wide enough that what lies directly
// around its strokes, past their smoothed edges, is the rim's colour alone.
constexpr qreal kRimWidth = 4;

// A text on a rim of `rim` around its glyphs.
void drawOnRim(QPainter& p, QPointF topLeft, const QString& text, const Style& s,
               const QColor& rim) {
    const Measured m = measure(text, s);
    QPainterPath glyphs;
    glyphs.addText(QPointF(topLeft.x(), topLeft.y() + m.baseline), m.font, text);
    p.save();
    p.setPen(QPen(rim, 2 * kRimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(rim);
    p.drawPath(glyphs);
    p.restore();
    drawText(p, topLeft, text, s);
}

// Text from outside (the rating service's grade and points), centred and cut with "…" to the
// width it has; a reply of any length is first cut to far more than a line holds, so that
// measuring it stays quick.
void drawCentredWithin(QPainter& p, qreal left, qreal width, qreal top, const QString& text,
                       const Style& s) {
    const QString bounded = shownOutsideText(text, 256);
    const QString shown =
        QFontMetricsF(measure(QString(), s).font).elidedText(bounded, Qt::ElideRight, width);
    drawCentred(p, left, width, top, shown, s);
}

// At the left of `box`, centred in its height, shrunk uniformly (never enlarged) to its width.
void drawFitted(QPainter& p, const QRectF& box, const QString& text, const Style& s) {
    const Measured m = measure(text, s);
    const qreal scale = m.width > box.width() ? box.width() / m.width : 1.0;
    p.save();
    p.translate(box.left(), box.top() + (box.height() - m.height * scale) / 2);
    p.scale(scale, scale);
    drawText(p, {0, 0}, text, s);
    p.restore();
}

// --- Panels --------------------------------------------------------------------------------

// A blurred box shadow: layers that together fade from the colour to nothing over the blur.
void softShadow(QPainter& p, const QRectF& box, QColor colour, qreal spread, qreal blur) {
    constexpr int kLayers = 10;
    const qreal layerAlpha = 1 - std::pow(1 - colour.alphaF(), 1.0 / kLayers);
    colour.setAlphaF(float(layerAlpha));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < kLayers; ++i) {
        const qreal grow = spread + blur * (1 - 2 * (i + 0.5) / kLayers);
        const qreal radius = std::max<qreal>(0, 10 + grow);
        p.drawRoundedRect(box.adjusted(-grow, -grow, grow, grow), radius, radius);
    }
}

void darkPanel(QPainter& p, const QRectF& box, const QColor& dark) {
    softShadow(p, box.translated(4, 4), QColor(0, 0, 0, 77), 1, 10);
    softShadow(p, box.translated(-4, -4), QColor(255, 255, 255, 38), 1, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRoundedRect(box, 10, 10);
}

void lightPanel(QPainter& p, const QRectF& box) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kCardLightPanel));
    p.drawRoundedRect(box, 10, 10);
}

// A thin line across a strip of the given height.
void divider(QPainter& p, qreal left, qreal top, qreal width, qreal stripHeight) {
    p.fillRect(QRectF(left, top + (stripHeight - 1) / 2, width, 1), white(40));
}

// --- Pictures ------------------------------------------------------------------------------

// Shipped pictures are read once; a missing one is remembered as missing.
QImage picture(const std::string& path) {
    if (path.empty()) return {};
    static QHash<QString, QImage> cache;
    const QString file = QDir(imageAssetFolder()).filePath(qs(path));
    if (const auto it = cache.constFind(file); it != cache.constEnd()) return *it;
    if (cache.size() > 64) cache.clear();
    const QImage image(file);
    cache.insert(file, image);
    return image;
}

enum class Fit { cover, contain, scaleDown };

QRectF fitted(QSizeF image, const QRectF& box, Fit fit) {
    QSizeF size = image.scaled(
        box.size(), fit == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    if (fit == Fit::scaleDown && image.width() <= box.width() && image.height() <= box.height())
        size = image;
    return {box.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

// A missing picture with a caption shows its placeholder, at `placeholderShare` of the box so
// that a large panel keeps room around it.
void drawPicture(QPainter& p, const CardImage& image, const QRectF& box, Fit fit,
                 qreal placeholderShare = 1) {
    const QImage pic = picture(image.path);
    if (!pic.isNull()) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
        p.drawImage(fitted(pic.size(), box, fit), pic);
        p.restore();
        return;
    }
    if (image.caption.empty()) return;
    const QSizeF size = box.size() * placeholderShare;
    paintImagePlaceholder(p, QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size),
                          ImageHint{qs(image.caption), image.element});
}

// The small logo at half strength: over white, then half transparent, in rounded corners.
void drawSmallLogo(QPainter& p, const QRectF& box) {
    const QImage pic = picture(kSmallLogo);
    if (pic.isNull()) return;
    const QRectF target = fitted(pic.size(), box, Fit::contain);
    QPainterPath corners;
    corners.addRoundedRect(target, 10, 10);
    p.save();
    p.setClipPath(corners, Qt::IntersectClip);
    p.setOpacity(0.5);
    p.fillRect(target, Qt::white);
    p.drawImage(target, pic);
    p.restore();
}

void drawIcon(QPainter& p, QPointF topLeft, LineIcon icon, int size, const QColor& colour) {
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    p.drawPixmap(topLeft, lineIconPixmap(icon, colour, size, ratio));
}

// --- The parts of the card -----------------------------------------------------------------

void paintStatistics(QPainter& p, const CardModel& m, const QColor& dark) {
    const QRectF panel(420, 10, 300, 400);
    darkPanel(p, panel, dark);
    const QRectF inner = panel.adjusted(10, 10, -10, -10);
    constexpr qreal kRow = 45;
    const qreal gap = (inner.height() - 7 * kRow) / 6;
    const Style label{30, onDark(m, 80)};
    const Style value{25, onDark(m, 100), true, LineHeight::x10};
    const Style detail = regular({15, onDark(m, 50), true, LineHeight::x10});
    for (int i = 0; i < 7; ++i) {
        const CardStatRow& row = m.stats[std::size_t(i)];
        const qreal top = inner.top() + i * (kRow + gap);
        if (row.detail.empty()) {
            drawFitted(p, QRectF(inner.left(), top, 170, kRow), qs(row.label), label);
            drawRightAligned(p, inner.right(), top + (kRow - 25) / 2, qs(row.value), value);
            continue;
        }
        drawText(p, {inner.left(), top + (kRow - 33) / 2}, qs(row.label), label);
        const qreal stackTop = top + (kRow - 40) / 2;
        drawRightAligned(p, inner.right(), stackTop, qs(row.value), value);
        drawRightAligned(p, inner.right(), stackTop + 25, qs(row.detail), detail);
    }
}

// A column whose children share the free height equally between them (first at the top, last
// at the bottom); `heights` in order, `draw` paints child i at a top.
template <class Draw>
void spreadColumn(qreal top, qreal height, const std::vector<qreal>& heights, Draw draw) {
    qreal total = 0;
    for (qreal h : heights) total += h;
    const qreal gap =
        heights.size() > 1 ? std::max<qreal>(0, (height - total) / qreal(heights.size() - 1)) : 0;
    qreal y = top;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        draw(i, y);
        y += heights[i] + gap;
    }
}

void paintArtifact(QPainter& p, const CardModel& m, const CardArtifactBox& box,
                   const QRectF& panel) {
    darkPanel(p, panel, QColor::fromRgba(m.dark));
    drawPicture(p, CardImage{box.icon, {}, {}}, panel, Fit::scaleDown);
    const QRectF inner = panel.adjusted(10, 10, -10, -10);
    const Style mainLabel{18, onDark(m, 80)};
    const Style subLabel{16, onDark(m, 80)};
    const Style value{15, onDark(m, 100), true, LineHeight::x10};
    std::vector<qreal> heights = {1.1 * 18, 2};
    for (std::size_t i = 0; i < box.subs.size(); ++i) heights.push_back(1.1 * 16);
    spreadColumn(inner.top(), inner.height(), heights, [&](std::size_t i, qreal y) {
        if (i == 1) return divider(p, inner.left(), y, inner.width(), 2);
        const CardArtifactLine& line = i == 0 ? box.main : box.subs[i - 2];
        const qreal h = heights[i];
        drawFitted(p, QRectF(inner.left(), y, 90, h), qs(line.label),
                   i == 0 ? mainLabel : subLabel);
        drawRightAligned(p, inner.right(), y + (h - 15) / 2, qs(line.value), value);
    });
}

void paintRank(QPainter& p, const CardModel& m, const QColor& dark) {
    const QRectF panel(910, 282, 170, 126);
    darkPanel(p, panel, dark);
    const QRectF inner = panel.adjusted(10, 10, -10, -10);
    const Style title{18, onDark(m, 80)};
    const Style result{44, onDark(m, 100)};
    const Style total{14, onDark(m, 100)};
    // The slot points and the note are so small that their thin strokes never paint as strong
    // as their ink: a faint white there does not read. They stay white at full strength and
    // stand apart from the grades by their size.
    const Style points = regular({9, onDark(m, 100)});
    const Style note = regular({8, onDark(m, 100), true, LineHeight::normal});
    const QString noteText = qs(m.rankNote);
    const std::vector<qreal> heights = {1.1 * 18, 2,       1.1 * 44,
                                        1.1 * 14, 1.1 * 9, measure(noteText, note).height};
    spreadColumn(inner.top(), inner.height(), heights, [&](std::size_t i, qreal y) {
        switch (i) {
            case 0:
                drawText(p, {inner.left(), y}, qs(m.rankTitle), title);
                break;
            case 1:
                divider(p, inner.left(), y, inner.width(), 2);
                break;
            case 2:
                drawCentredWithin(p, inner.left(), inner.width(), y, qs(m.rankResult), result);
                break;
            case 3:
                drawCentredWithin(p, inner.left(), inner.width(), y, qs(m.rankTotal), total);
                break;
            case 4:
                drawCentredWithin(p, inner.left(), inner.width(), y, qs(m.rankSlots), points);
                break;
            default:
                drawText(p, {inner.left(), y}, noteText, note);
                break;
        }
    });
}

QSizeF chipSize(const QString& text, const Style& s) {
    const Measured m = measure(text, s);
    return {m.width + 4, m.height + 4};
}

void drawChip(QPainter& p, QPointF topLeft, const QString& text, const Style& s) {
    const QSizeF size = chipSize(text, s);
    p.setPen(Qt::NoPen);
    p.setBrush(white(80));
    p.drawRoundedRect(QRectF(topLeft, size), 2, 2);
    drawText(p, topLeft + QPointF(2, 2), text, s);
}

// The note laid out in lines of `width` (broken between words, or anywhere in a word longer
// than a line); its height, or -1 when a line is wider than `width` all the same.
qreal layNote(QTextLayout& layout, qreal width) {
    layout.beginLayout();
    qreal height = 0;
    bool fits = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, height});
        height += line.height();
        fits = fits && line.naturalTextWidth() <= width;
    }
    layout.endLayout();
    return fits ? height : -1;
}

// The player's note stays inside its place on the card whatever it holds: 50 wide characters,
// or emoji that a machine without an emoji font draws as several boxes each. It keeps its size
// on one line where it fits; otherwise it wraps and shrinks, at the largest size at which its
// lines fit the place's width and height.
void drawNote(QPainter& p, const QRectF& place, const QString& text, const Style& s) {
    QTextLayout layout(text, measure(text, s).font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const auto fitsAt = [&](qreal scale) {
        const qreal height = layNote(layout, place.width() / scale);
        return height >= 0 && height * scale <= place.height();
    };
    qreal scale = 1;
    if (!fitsAt(scale)) {
        // Each step down lets a line hold more and the lines take less height: the largest scale
        // that fits lies between one that does (tiny: a single short line) and 1.
        qreal fits = 1.0 / 64, fails = 1;
        for (int i = 0; i < 20; ++i) {
            const qreal mid = (fits + fails) / 2;
            (fitsAt(mid) ? fits : fails) = mid;
        }
        scale = fits;
        fitsAt(scale);  // the layout of the scale drawn
    }
    p.save();
    p.translate(place.topLeft());
    p.scale(scale, scale);
    p.setPen(s.colour);
    layout.draw(&p, {0, 0});
    p.restore();
}

void paintBuffBox(QPainter& p, const CardModel& m) {
    if (!m.noBuffsNotice.empty()) {
        // Under the buff box's light panel; white under white is white over it.
        const QColor faint = onLight(m, 40);
        const Measured notice = measure(qs(m.noBuffsNotice), {30, faint});
        p.setFont(notice.font);
        p.setPen(faint);
        p.drawText(QRectF(420, 480, 660, 2 * notice.height),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, qs(m.noBuffsNotice));
    }
    const QRectF panel(420, 420, 660, 130);
    lightPanel(p, panel);
    const QRectF inner = panel.adjusted(10, 10, -10, -2);
    // The chips' text is the theme's colour, darkened where it is too light to read on a chip
    // (white at 80 % over the light panel over the card's dark colour).
    const Rgb chipFace = over(white(80).rgba(), over(kCardLightPanel, m.dark));
    const Style chip{12, QColor::fromRgba(textInk(m.primary, chipFace))};
    const QString enemy = qs(m.enemyChip);
    drawChip(p, inner.topLeft(), enemy, chip);
    drawChip(p, inner.topLeft() + QPointF(chipSize(enemy, chip).width() + 5, 0),
             qs(m.enemyLevelChip), chip);
    const qreal chipHeight = chipSize(enemy, chip).height();
    divider(p, inner.left(), inner.top() + chipHeight, inner.width(), 6);

    // The chip area does not grow: chips past its height are drawn over what lies below.
    const QRectF area(inner.left(), inner.top() + chipHeight + 6, inner.width(), 75);
    qreal x = 0;
    qreal y = 0;
    for (const std::string& text : m.chips) {
        const QString t = qs(text);
        const QSizeF size = chipSize(t, chip);
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y += size.height() + 2;
        }
        drawChip(p, area.topLeft() + QPointF(x, y), t, chip);
        x += size.width() + 2;
    }
    if (!m.noteLine.empty())
        drawNote(p,
                 QRectF(inner.left(), area.bottom(), inner.width(), inner.bottom() - area.bottom()),
                 qs(m.noteLine), {12, onLight(m, 80), true, LineHeight::normal});
}

// --- Headline rows ---------------------------------------------------------------------------

// Their colours here only measure; the rows are painted in the inks of the light panel.
const Style kRowTitle{35, white(100)};
const Style kValueLabel{35, white(80)};
const Style kValue{50, white(100)};
constexpr qreal kValuesHeight = 55;  // the values line: its 50-pixel numbers at height 1.1

struct RowLayout {
    qreal width = 0;
    qreal height = 0;
    std::array<qreal, 3> pairs{};  // widths of "label:value"
};

std::array<QString, 3> valueTexts(const CardRow& row) {
    return {qs(cardValueText(row.nonCrit)), qs(cardValueText(row.expectation)),
            qs(cardValueText(row.crit))};
}

RowLayout layoutRow(const CardRow& row, const CardRows& rows) {
    RowLayout l;
    l.width = measure(qs(row.title), kRowTitle).width;
    l.height = 1.1 * 35 + row.barHeight + row.gapAfter;
    for (const CardBar& bar : row.bars) l.width = std::max(l.width, bar.width);
    if (row.hasValues) {
        const auto values = valueTexts(row);
        qreal line = 20;  // at least 10 pixels between neighbours
        for (std::size_t i = 0; i < 3; ++i) {
            l.pairs[i] = measure(qs(rows.valueLabels[i]) + u':', kValueLabel).width +
                         measure(values[i], kValue).width;
            line += l.pairs[i];
        }
        l.width = std::max(l.width, line);
        l.height += kValuesHeight + (row.gapBeforeValues ? 10 : 0);
    }
    return l;
}

void paintRow(QPainter& p, const CardModel& m, const CardRow& row, const RowLayout& l, QPointF at) {
    const CardRows& rows = m.damage;
    Style title = kRowTitle, valueLabel = kValueLabel, value = kValue;
    title.colour = onLight(m, 100);
    valueLabel.colour = onLight(m, 80);
    value.colour = onLight(m, 100);
    drawText(p, at, qs(row.title), title);
    qreal y = at.y() + 1.1 * 35;
    for (const CardBar& bar : row.bars)
        if (bar.colour != 0 && bar.width > 0)
            p.fillRect(QRectF(at.x(), y, bar.width, row.barHeight), QColor::fromRgba(bar.colour));
    y += row.barHeight + (row.gapBeforeValues ? 10 : 0);
    if (!row.hasValues) return;
    // Label and number share one baseline; the pairs spread over the row's width.
    const auto values = valueTexts(row);
    const qreal baseline = measure(values[0], kValue).baseline;
    const qreal gap = (l.width - l.pairs[0] - l.pairs[1] - l.pairs[2]) / 2;
    qreal x = at.x();
    for (std::size_t i = 0; i < 3; ++i) {
        const QString label = qs(rows.valueLabels[i]) + u':';
        const Measured lm = measure(label, valueLabel);
        drawText(p, {x, y + baseline - lm.baseline}, label, valueLabel);
        drawText(p, {x + lm.width, y}, values[i], value);
        x += l.pairs[i] + gap;
    }
}

// The rows at their natural size, stacked, then shrunk as a whole into the box and centred.
void paintDamageBox(QPainter& p, const CardModel& m) {
    const QRectF panel(420, 560, 660, 130);
    lightPanel(p, panel);
    const CardRows& rows = m.damage;
    if (rows.rows.empty()) return;
    const QRectF inner = panel.adjusted(10, 10, -10, -2);
    std::vector<RowLayout> layouts;
    qreal width = 0;
    qreal height = 0;
    for (const CardRow& row : rows.rows) {
        layouts.push_back(layoutRow(row, rows));
        width = std::max(width, layouts.back().width);
        height += layouts.back().height;
    }
    const qreal scale = std::min({1.0, inner.width() / width, inner.height() / height});
    p.save();
    p.translate(inner.left() + (inner.width() - width * scale) / 2,
                inner.top() + (inner.height() - height * scale) / 2);
    p.scale(scale, scale);
    qreal y = 0;
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        const qreal x = rows.centred ? (width - layouts[i].width) / 2 : 0;
        paintRow(p, m, rows.rows[i], layouts[i], {x, y});
        y += layouts[i].height;
    }
    p.restore();
}

// The footer's lines end before the marks at its right; a longer line is shrunk to fit there.
constexpr qreal kFooterTextRight = 935;

// A footer line from `left`, shrunk to end before the marks.
void drawFooterLine(QPainter& p, qreal left, qreal top, qreal height, const QString& text,
                    const Style& s) {
    drawFitted(p, QRectF(left, top, kFooterTextRight - left, height), text, s);
}

void paintFooter(QPainter& p, const CardModel& m, const QColor& dark) {
    const QRectF panel(420, 700, 660, 90);
    darkPanel(p, panel, dark);
    const QRectF inner = panel.adjusted(10, 10, -10, -2);
    const QColor ink = onDark(m, 80);
    const Style watermark = regular({12, ink, true, LineHeight::normal});
    const Style search{25, ink, true, LineHeight::normal};
    const Style site{12, ink, true, LineHeight::normal};
    const QString watermarkText = qs(m.watermark);
    const QString searchText = qs(m.searchPhrase);
    const QString siteText = qs(m.siteAddress);
    const qreal h1 = measure(watermarkText, watermark).height;
    const qreal h2 = std::max<qreal>(25, measure(searchText, search).height);
    const qreal h3 = siteText.isEmpty() ? 0 : std::max<qreal>(18, measure(siteText, site).height);
    qreal y = inner.top() + (inner.height() - h1 - h2 - h3) / 2;
    drawFooterLine(p, inner.left(), y, h1, watermarkText, watermark);
    y += h1;
    drawIcon(p, {inner.left(), y + (h2 - 25) / 2}, LineIcon::search, 25, ink);
    drawFooterLine(p, inner.left() + 25, y, h2, searchText, search);
    y += h2;
    if (siteText.isEmpty()) return;
    drawIcon(p, {inner.left(), y + (h3 - 18) / 2}, LineIcon::web, 18, ink);
    drawFooterLine(p, inner.left() + 18, y, h3, siteText, site);
}
}  // namespace

void paintCard(QPainter& p, const CardModel& m) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor dark = QColor::fromRgba(m.dark);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(kCardSize)), dark);

    // Splash, constellation and level.
    const QRectF splash(10, 10, 400, 400);
    darkPanel(p, splash, dark);
    {
        QPainterPath corners;
        corners.addRoundedRect(splash, 10, 10);
        p.save();
        p.setClipPath(corners, Qt::IntersectClip);
        drawPicture(p, m.splash, splash, Fit::cover, 0.6);
        p.restore();
    }
    drawText(p, {20, 10}, qs(m.constellation), {50, onDark(m, 100)});
    drawText(p, {28, 60}, qs(m.level), {15, onDark(m, 100)});

    // Weapon and the two sets.
    const QRectF weapon(10, 420, 260, 270);
    lightPanel(p, weapon);
    drawPicture(p, m.weapon, weapon, Fit::scaleDown, 0.6);
    drawText(p, {200, 610}, qs(m.refinement), {50, onLight(m, 100)});
    drawText(p, {208, 657}, qs(m.weaponLevel), {15, onLight(m, 100)});
    const QRectF setA(280, 420, 130, 130);
    const QRectF setB(280, 560, 130, 130);
    lightPanel(p, setA);
    drawPicture(p, m.setA, setA, Fit::scaleDown);
    lightPanel(p, setB);
    drawPicture(p, m.setB, setB, Fit::scaleDown);

    // The three talent tiles; their levels come last, over everything.
    const struct { qreal tile, letter; } tiles[3] = {{10, 20}, {146, 156}, {283, 292}};
    for (std::size_t i = 0; i < 3; ++i) {
        darkPanel(p, QRectF(tiles[i].tile, 700, 126, 90), dark);
        drawText(p, {tiles[i].letter, 700}, qs(m.talentLetters[i]), {90, onDark(m, 40)});
    }

    paintStatistics(p, m, dark);
    const QPointF artifactAt[5] = {{730, 10}, {910, 10}, {730, 146}, {910, 146}, {730, 282}};
    for (std::size_t i = 0; i < 5; ++i)
        paintArtifact(p, m, m.artifacts[i], QRectF(artifactAt[i], QSizeF(170, 126)));
    paintRank(p, m, dark);
    paintBuffBox(p, m);
    paintDamageBox(p, m);
    paintFooter(p, m, dark);
    drawPicture(p, kProfileBadge, QRectF(720, 710, 300, 70), Fit::contain);
    drawSmallLogo(p, QRectF(1010, 735, 30, 30));

    // The levels stand over the tiles' letters, which are light enough to read on the dark
    // colour and so too light for white to read on: each level is cut out of what lies under it
    // by a rim of the dark colour, on which white reads.
    const Style level{50, onDark(m, 100)};
    const QString levels[3] = {qs(m.talentLevels[0]), qs(m.talentLevels[1]), qs(m.talentLevels[2])};
    const qreal lefts[3] = {115 - measure(levels[0], level).width,
                            191 + (60 - measure(levels[1], level).width) / 2,
                            387 - measure(levels[2], level).width};
    for (std::size_t i = 0; i < 3; ++i) drawOnRim(p, {lefts[i], 735}, levels[i], level, dark);
    p.restore();
}

QImage renderCard(const CardModel& model, qreal devicePixelRatio) {
    const QSize pixels(qCeil(kCardSize.width() * devicePixelRatio),
                       qCeil(kCardSize.height() * devicePixelRatio));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintCard(painter, model);
    painter.end();
    return image;
}
