/*
 * Paints a title and a badge side by side as one row. Each setter stores its text, updates the
 * accessible text, and asks for a new layout and a repaint. sizeHint gives the row's natural size.
 * paintEvent centres the row and scales it down uniformly when the widget is narrower than that
 * size.
 */
#include "components/app_bar_title.h"

#include <QFontMetrics>
#include <QPainter>

#include "gui/theme.h"

AppBarTitle::AppBarTitle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("appBarTitle"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void AppBarTitle::setTitle(const QString& title) {
    // Equal text returns early, which skips both the new layout and the repaint.
    if (title == title_) return;  // set again after every change of the build
    title_ = title;
    setAccessibleName(title);
    updateGeometry();
    update();
}

void AppBarTitle::setBadgeText(const QString& text) {
    if (text == badge_) return;
    badge_ = text;
    setAccessibleDescription(text);
    updateGeometry();
    update();
}

QFont AppBarTitle::titleFont() const {
    QFont f = font();
    f.setPixelSize(20);
    f.setWeight(QFont::Medium);
    return f;
}

QFont AppBarTitle::badgeFont() const {
    QFont f = font();
    f.setPixelSize(15);
    return f;
}

int AppBarTitle::naturalWidth() const {
    // The badge always counts at its fixed width of 120, so long badge text never widens the row.
    return QFontMetrics(titleFont()).horizontalAdvance(title_) + gap + badgeWidth;
}

double AppBarTitle::scale() const {
    const int natural = naturalWidth();
    // Scaling depends on width alone. Example: a natural width of 300 in a widget 240 wide gives
    // 0.8, and any natural width that fits gives 1.
    return natural <= width() || natural == 0 ? 1.0 : double(width()) / natural;
}

QSize AppBarTitle::sizeHint() const { return {naturalWidth(), qMax(badgeHeight, QFontMetrics(titleFont()).height())}; }

void AppBarTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = scale();
    const int natural = naturalWidth();
    const int rowHeight = sizeHint().height();
    // Centres the scaled row. With width 240, natural width 300 and s = 0.8, the x offset is 0,
    // and the height is centred the same way using rowHeight * s.
    p.translate((width() - natural * s) / 2.0, (height() - rowHeight * s) / 2.0);
    p.scale(s, s);

    const QColor primary = primaryInk(ThemeController::instance().scheme());
    const QColor onSecondary = QColor::fromRgba(ThemeController::instance().scheme().onSecondary);
    const int titleWidth = QFontMetrics(titleFont()).horizontalAdvance(title_);
    p.setFont(titleFont());
    p.setPen(onSecondary);
    p.drawText(QRect(0, 0, titleWidth, rowHeight), Qt::AlignVCenter | Qt::AlignLeft, title_);

    // The badge starts one gap after the title and is centred vertically in the row.
    const QRectF badge(titleWidth + gap, (rowHeight - badgeHeight) / 2.0, badgeWidth, badgeHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(badge, 10, 10);
    // The badge text is scaled down to fit the box.
    p.setFont(badgeFont());
    p.setPen(primary);
    const QRectF inner = badge.adjusted(6, 0, -6, 0);
    const int textWidth = QFontMetrics(badgeFont()).horizontalAdvance(badge_);
    // The inner box is 108 wide, which is 120 minus 6 on each side. Text measuring 135 gives k =
    // 0.8 and is scaled about the box's centre. save and restore put the row's transform back
    // afterwards.
    if (textWidth > inner.width()) {
        const double k = inner.width() / textWidth;
        p.save();
        p.translate(inner.center());
        p.scale(k, k);
        p.drawText(QRectF(-textWidth / 2.0, -badgeHeight / 2.0, textWidth, badgeHeight), Qt::AlignCenter, badge_);
        p.restore();
    } else {
        p.drawText(inner, Qt::AlignCenter, badge_);
    }
}
