#include "gui/chip_button.h"

#include <QStyleOptionButton>

#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include "gui/fitted_text.h"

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
    // The lines as paintEvent breaks them.
    const auto lines = wrappedLines(text(), font(), width - 2 * kPadX).size();
    return std::max(static_cast<int>(lines) * fontMetrics().lineSpacing() + 2 * kPadY, kMinHeight);
}

void ChipButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The style draws the text in the colour of the chip's state (selected or not), but breaks
    // no lines and takes "&" for a shortcut mark: the lines are broken here and "&" doubled.
    opt.text = wrappedLines(text(), font(), width() - 2 * kPadX)
                   .join(QLatin1Char('\n'))
                   .replace(QLatin1Char('&'), QStringLiteral("&&"));
    p.drawControl(QStyle::CE_PushButton, opt);
}
