/*
 * Builds the pieces of the drawer's list: a label that paints its own wrapped text, a clickable
 * entry, a section head and a round avatar. The entry is a button whose layout holds
 * mouse-transparent boxes for its icon and texts, so a press anywhere on it reaches the button.
 * The entry paints its own hover, press and focus tint and, once a switch is set, the switch
 * itself. The switch, divider and avatar ring read their colours from the theme's current scheme
 * each time they paint. The avatar tags every load with a generation number, so only the newest
 * source's result is drawn.
 */
#include "components/side_panel_parts.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>

#include "gui/image_view.h"
#include "gui/theme.h"

namespace {
// Fixed width of the leading box, so titles line up whether it holds an icon or a widget.
constexpr int kLeadingWidth = 40;
// Together with kSwitchGap this widens the entry's right margin in setSwitch, so the texts end
// before the switch that paintEvent draws at the right edge.
constexpr int kSwitchWidth = 36;
constexpr int kSwitchGap = 16;

// Takes a pointer to a member of the scheme, so one helper serves both primary and secondary; the
// scheme is read on each call, so a paint after a theme change gets the new colour.
QColor themeColour(Rgb(ColorScheme::*member)) {
    return QColor::fromRgba(ThemeController::instance().scheme().*member);
}

// Style sheet rules that select on dynamic properties are not re-evaluated by themselves; unpolish
// then polish re-applies them after a property changes.
void repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
}
}  // namespace

// --- WrappingLabel ---

namespace {
// Lays the text out in lines of `width`, wrapping between words or, for a word wider than the
// line, inside it; returns the height of the lines.
qreal layOut(QTextLayout& layout, int width) {
    // Lines are always stacked from y = 0; the vertical flag does not centre them, which is why
    // paintEvent offsets the drawing itself.
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}
}  // namespace

// Height-for-width makes the enclosing layouts ask heightForWidth, so the label grows by a line
// when its text wraps.
WrappingLabel::WrappingLabel(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappingLabel::setText(const QString& text) {
    // An unchanged text skips the break-chance pass and the relayout.
    if (text == text_) return;
    text_ = text;
    // A line may also break after a colon between two words ("Datasource:|International"),
    // rather than inside a word.
    shown_ = text;
    // Walks backwards so an inserted character never shifts a position still to be visited; "A:B"
    // gets a zero-width space after the colon at index 1. Starting at size − 2 keeps i + 1 in
    // range, and a text shorter than two characters skips the loop.
    for (qsizetype i = shown_.size() - 2; i >= 0; --i)
        if (shown_[i] == QLatin1Char(':') && shown_[i + 1].isLetterOrNumber())
            shown_.insert(i + 1, QChar(0x200B));
    // The preferred and wrapped heights depend on the text, so layouts must ask again.
    updateGeometry();
    update();
}

// The preferred width is the whole text on one line, one pixel wider than its advance; layouts may
// give less, and the text then wraps.
QSize WrappingLabel::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(shown_) + 1, fm.height()};
}

// Only about four average characters are required, so a long title lets the drawer narrow instead
// of forcing it wider.
QSize WrappingLabel::minimumSizeHint() const {
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 4, fm.height()};
}

int WrappingLabel::heightForWidth(int width) const {
    QTextLayout layout(shown_, font());
    // The width is clamped to at least 1 before layout, and the result is at least one line high,
    // so an empty text still keeps a line of height.
    return qMax(QFontMetrics(font()).height(), qCeil(layOut(layout, qMax(1, width))));
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    QTextLayout layout(shown_, font());
    // Laid out at the actual width and centred when the widget is taller than the text; when it is
    // shorter, the offset is clamped to 0 so the first line stays at the top.
    const qreal textHeight = layOut(layout, width());
    layout.draw(&p, QPointF(0, qMax(0.0, (height() - textHeight) / 2)));
}

// --- DrawerTile ---

DrawerTile::DrawerTile(const QString& objectName, QWidget* parent)
    : QAbstractButton(parent), title_(new WrappingLabel), subtitle_(new QLabel) {
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // As high as its wrapped texts need, at least one list line; never stretched.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Kept as a member because setSwitch later changes its right margin.
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(16, 4, 16, 4);
    row_->setSpacing(16);

    auto* leadingBox = new QWidget;
    leadingBox->setFixedWidth(kLeadingWidth);
    // The leading box and the texts box ignore the mouse, so presses on them reach the button
    // rather than the child widgets.
    leadingBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* leadingLayout = new QHBoxLayout(leadingBox);
    leadingLayout->setContentsMargins(0, 0, 0, 0);
    iconLabel_ = new QLabel;
    iconLabel_->setFixedSize(24, 24);
    leadingLayout->addWidget(iconLabel_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch holds the icon at the box's left edge.
    leadingLayout->addStretch(1);
    row_->addWidget(leadingBox);

    auto* texts = new QWidget;
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // These properties are what the style sheet selects on; the subtitle starts as "plain" to
    // match alert_ being false, so setSubtitle repolishes only when the alert state flips.
    title_->setProperty("tileTitle", true);
    subtitle_->setProperty("tileSubtitle", QStringLiteral("plain"));
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    subtitle_->hide();
    // Stretches above and below centre the texts vertically when the minimum height exceeds what
    // they need.
    column->addStretch(1);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    column->addStretch(1);
    row_->addWidget(texts, 1);
    // 56 px with no subtitle; setSubtitle switches between 56 and 64.
    setMinimumHeight(56);
}

void DrawerTile::setLeadingIcon(LineIcon icon) {
    icon_ = icon;
    updateIcon();
}

// The new widget is reparented into the leading box and inserted before the icon label, which is
// hidden. A previous leading widget is deleted later through deleteLater, not at once.
void DrawerTile::setLeadingWidget(QWidget* widget) {
    auto* box = iconLabel_->parentWidget();
    iconLabel_->hide();
    if (leading_) leading_->deleteLater();
    leading_ = widget;
    widget->setParent(box);
    static_cast<QHBoxLayout*>(box->layout())
        ->insertWidget(0, widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
    widget->show();
}

void DrawerTile::updateIcon() {
    // Nothing is drawn until an icon has been set; changeEvent also calls this, so the guard
    // matters there too.
    if (!icon_) return;
    // Black at alpha 115, or 66 when the entry is disabled; changeEvent re-runs this on each
    // enable change.
    const QColor colour = isEnabled() ? QColor(0, 0, 0, 115) : QColor(0, 0, 0, 66);
    iconLabel_->setPixmap(lineIconPixmap(*icon_, colour, 24, devicePixelRatioF()));
}

void DrawerTile::setTitle(const QString& title) {
    if (title_->text() == title) return;
    title_->setText(title);
    updateAccessibility();
}

QString DrawerTile::title() const {
    return title_->text();
}

void DrawerTile::setSubtitle(const QString& text, bool alert) {
    // The old alert state is compared before alert_ is overwritten.
    const bool alertChanged = alert != alert_;
    alert_ = alert;
    subtitle_->setText(text);
    // An empty text hides the subtitle, so it takes no room in the column.
    subtitle_->setVisible(!text.isEmpty());
    if (alertChanged) {
        subtitle_->setProperty("tileSubtitle",
                               alert ? QStringLiteral("alert") : QStringLiteral("plain"));
        repolish(subtitle_);
    }
    // Taller with a subtitle: 64 px against 56.
    setMinimumHeight(text.isEmpty() ? 56 : 64);
    updateAccessibility();
}

QString DrawerTile::subtitle() const {
    return subtitle_->text();
}

void DrawerTile::setSwitch(bool on) {
    if (!switch_) {
        switch_ = true;
        // Being checkable lets a click toggle the checked state that paintEvent draws as the thumb
        // position.
        setCheckable(true);
        // Right margin 16 + 36 + 16 = 68, the room that the switch track and its gap take.
        row_->setContentsMargins(16, 4, 16 + kSwitchWidth + kSwitchGap, 4);
    }
    setChecked(on);
    update();
}

void DrawerTile::updateAccessibility() {
    setAccessibleName(title_->text());
    setAccessibleDescription(subtitle_->text());
}

QSize DrawerTile::sizeHint() const {
    // The button's own hint does not see the child layout; this hint takes the larger of the two,
    // with a height no lower than the minimum.
    const QSize s = QAbstractButton::sizeHint().expandedTo(layout()->sizeHint());
    return {s.width(), qMax(s.height(), minimumHeight())};
}

void DrawerTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The tint alpha is 31 when pressed, 22 with focus and 10 on hover; a disabled entry gets no
    // tint.
    if (isEnabled() && (isDown() || hovered_ || hasFocus()))
        p.fillRect(rect(), QColor(0, 0, 0, isDown() ? 31 : hasFocus() ? 22 : 10));
    if (!switch_) return;
    // A switch: a rounded track with a round thumb at the checked end.
    const QColor primary = themeColour(&ColorScheme::primary);
    // A track 36 × 14 whose right end is 16 px from the right edge, vertically centred: at width
    // 300 and height 56 it starts at x 248, y 21.
    const QRectF track(width() - 16 - kSwitchWidth, height() / 2.0 - 7, kSwitchWidth, 14);
    QColor trackColour = isChecked() ? primary : QColor(0, 0, 0, 97);
    // A checked track is the primary colour at half opacity, under a full-primary thumb.
    if (isChecked()) trackColour.setAlpha(128);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColour);
    p.drawRoundedRect(track, 7, 7);
    // The thumb centre sits 8 px inside whichever end matches the checked state; its radius of 10
    // overhangs the 14 px track.
    const QPointF centre(isChecked() ? track.right() - 8 : track.left() + 8, track.center().y());
    p.setBrush(QColor(0, 0, 0, 40));
    // A slightly larger, faint disc 1 px lower serves as the thumb's shadow.
    p.drawEllipse(centre + QPointF(0, 1), 10.5, 10.5);
    p.setBrush(isChecked() ? primary : QColor(250, 250, 250));
    p.drawEllipse(centre, 10, 10);
}

void DrawerTile::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateIcon();
        // A disabled entry also stops showing the pointing-hand cursor.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void DrawerTile::enterEvent(QEnterEvent* event) {
    // hovered_ only affects the tint in paintEvent, so enter and leave each repaint.
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DrawerTile::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// --- DrawerSectionHead ---

DrawerSectionHead::DrawerSectionHead(const QString& objectName, QWidget* parent)
    : QWidget(parent), label_(new QLabel) {
    setObjectName(objectName);
    label_->setProperty("sectionHead", true);
    label_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    // 5 above the divider, the divider (1), 2 below it; the title inset 22 with 5 below.
    layout->setContentsMargins(22, 5 + 1 + 2, 22, 5);
    layout->addWidget(label_);
}

void DrawerSectionHead::setText(const QString& text) {
    label_->setText(text);
    setAccessibleName(text);
}

QString DrawerSectionHead::text() const {
    return label_->text();
}

void DrawerSectionHead::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor colour = themeColour(&ColorScheme::primary);
    colour.setAlphaF(0.5f);
    // A 1 px divider at y 5, inset 20 px on both sides, in the primary colour at half opacity; the
    // layout's top margin of 8 keeps the label below it.
    p.fillRect(QRect(20, 5, width() - 40, 1), colour);
}

// --- DrawerAvatar ---

DrawerAvatar::DrawerAvatar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("drawerAvatar"));
    // 86 × 86, just enough for the ring.
    setFixedSize(2 * ringRadius, 2 * ringRadius);
    // The ring colour is read at paint time, so a theme change only needs a repaint.
    connect(&ThemeController::instance(), &ThemeController::themeChanged, this,
            qOverload<>(&QWidget::update));
}

// The state is reset at once: no image and a transparent outcome, so only the ring shows until the
// result comes. The hint is taken from the new source.
void DrawerAvatar::setSource(const ImageSource& source) {
    source_ = source;
    hint_ = source.hint();
    outcome_ = ImageSource::Outcome::transparent;
    image_ = QImage();
    // The callback captures this number and drops its result if another setSource has run since.
    const int generation = ++generation_;
    update();
    source_.load(this, [this, generation](const ImageSource::Result& r) {
        if (generation != generation_) return;
        outcome_ = r.outcome;
        image_ = r.outcome == ImageSource::Outcome::picture ? r.image : QImage();
        update();
    });
}

// Replaces only the hint used for the placeholder; the loaded outcome is kept.
void DrawerAvatar::setHint(const ImageHint& hint) {
    hint_ = hint;
    update();
}

void DrawerAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(width() / 2.0, height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(themeColour(&ColorScheme::secondary));
    p.drawEllipse(centre, ringRadius, ringRadius);
    const QRectF inner(centre.x() - pictureRadius, centre.y() - pictureRadius, 2 * pictureRadius,
                       2 * pictureRadius);
    // A placeholder is painted only when a hint is present; any other outcome, or a placeholder
    // with no hint, leaves just the ring.
    if (outcome_ == ImageSource::Outcome::placeholder && hint_) {
        paintImagePlaceholder(p, inner, *hint_);
    } else if (outcome_ == ImageSource::Outcome::picture && !image_.isNull()) {
        QPainterPath circle;
        circle.addEllipse(inner);
        p.setClipPath(circle);
        // Cover fit fills the 80 px circle, cropping the image; the clip keeps its corners off the
        // 3 px ring.
        const FittedImage f = fitImage(image_.size(), inner.size(), ImageFit::cover);
        p.drawImage(f.destination.translated(inner.topLeft()), image_, f.source);
    }
}
