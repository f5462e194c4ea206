#include "gui/chip_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>

namespace {
// The stylesheet's chip: 12 px side padding, 4 px top and bottom, a 1 px border, and a line of
// at least 22 px.
constexpr int kPadX = 13;
constexpr int kPadY = 5;
constexpr int kMinHeight = 32;
// Longer texts wrap even where there is room: a sentence-long passive reads better in lines.
constexpr int kPreferredTextWidth = 340;
constexpr int kTallText = 100000;
}  // namespace

ChipButton::ChipButton(QWidget* parent) : QPushButton(parent) {
    setProperty("chip", true);
    setCheckable(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize ChipButton::sizeHint() const {
    ensurePolished();
    // Rounded up, with a pixel to spare: wrapping measures the text in fractions of a pixel.
    const int textWidth =
        static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    const int width = std::min(textWidth + 1, kPreferredTextWidth) + 2 * kPadX;
    return {width, heightForWidth(width)};
}

QSize ChipButton::minimumSizeHint() const {
    ensurePolished();
    // Laid out one pixel wide, every line holds one word: the widest line is the longest word.
    const QRect words =
        fontMetrics().boundingRect(QRect(0, 0, 1, kTallText), Qt::TextWordWrap, text());
    const int width = std::min(words.width() + 2 * kPadX + 2, sizeHint().width());
    return {width, heightForWidth(width)};
}

int ChipButton::heightForWidth(int width) const {
    ensurePolished();
    const int textWidth = std::max(1, width - 2 * kPadX);
    const QRect r =
        fontMetrics().boundingRect(QRect(0, 0, textWidth, kTallText), Qt::TextWordWrap, text());
    return std::max(r.height() + 2 * kPadY, kMinHeight);
}

void ChipButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    const QRect area = rect().adjusted(kPadX, kPadY, -kPadX, -kPadY);
    p.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                   QPalette::ButtonText);
}
