/*
 * Provides the building blocks of the details pages. They include label and font helpers, and the
 * header band, which paints the colour, the picture at the right edge and a name that shrinks to
 * fit. There are gradient cards, the level card with a slider over stat rows, and icon badges. The
 * frame is a scrolling body whose progress ring gives way to a responsive grid of column scroll
 * areas, with the band laid over its top. SharedPicture fans one image load out to every waiting
 * caller, and pageColoursOf derives a dark and a light colour from a picture.
 */
#include "components/details_parts.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gui/content_scroll_area.h"
#include "gui/flow_layout.h"
#include "gui/image_palette.h"
#include "gui/image_placeholder.h"
#include "gui/image_view.h"
#include "gui/progress_ring.h"
#include "gui/real_slider.h"
#include "gui/responsive_grid.h"
#include "gui/shipped_picture.h"
#include "gui/theme.h"
#include "gui/wheel_guard.h"
#include "utils/logging.h"
#include "utils/translator.h"

namespace {
// The name starts at 50 pixels and shrinks in 2-pixel steps down to 20; the inset is kept from the
// band's left and top edges.
constexpr int kNamePixels = 50;
constexpr int kSmallestNamePixels = 20;
constexpr int kNameInset = 25;
// The details pages' own tiers: full width below 905 pixels, side by side from there on.
constexpr GridBreakpoints kDetailsBreakpoints{kDetailsWideAbove, kDetailsWideAbove};
}  // namespace

QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight) {
    QFont f = base;
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

void setLabelColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QLabel* pageLabel(int pixels, QFont::Weight weight, const QColor& colour) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(pixelFont(label->font(), pixels, weight));
    setLabelColour(label, colour);
    return label;
}

CatalogueLanguage interfaceCatalogueLanguage() {
    // The catalogue language is chosen from the interface translation of "Star".
    return catalogueLanguage(translate("Star").toStdString());
}

// ---- HeaderBand

HeaderBand::HeaderBand(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("detailsHeaderBand"));
    // The band is raised over the body, so it lets clicks through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(kHeight);
}

void HeaderBand::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void HeaderBand::setName(const QString& name) {
    name_ = name;
    // The placeholder of a missing picture shows the initials of the same name.
    hint_.name = name;
    setAccessibleName(name);
    update();
}

void HeaderBand::present(const ImageSource::Result& result, const ImageHint& hint) {
    picture_ = result;
    hint_ = hint;
    // A picture that arrives after a change of language: the name is the current one.
    if (!name_.isEmpty()) hint_.name = name_;
    update();
}

QRectF HeaderBand::pictureRect() const {
    // A real picture sits at its own size against the right edge, vertically centred and clipped
    // to the band; for example, a 200-pixel-wide picture on a 900-pixel band starts at x = 700. A
    // picture taller than the band gets a negative y, which the intersection cuts off.
    if (picture_.outcome == ImageSource::Outcome::picture) {
        const QSize s = picture_.image.size();
        return QRectF(QRect(QPoint(width() - s.width(), (height() - s.height()) / 2), s))
            .intersected(QRectF(rect()));
    }
    // With no picture yet, or a placeholder, this is the square of band height at the right edge,
    // inset by 8 on each side.
    return QRectF(width() - height(), 0, height(), height()).adjusted(8, 8, -8, -8);
}

void HeaderBand::setPictureHidden(bool hidden) {
    // Skips the repaint when nothing changes.
    if (hidden == pictureHidden_) return;
    pictureHidden_ = hidden;
    update();
}

// The name keeps clear of a square of the band's height at the right edge, where the picture
// (or its placeholder disc) stands.
QRect HeaderBand::nameRoom() const {
    // For a band 900 wide, the name gets 900 - 50 - height pixels; the result is clamped to 0 on
    // very narrow bands.
    return QRect(kNameInset, kNameInset, qMax(0, width() - 2 * kNameInset - height()),
                 height() - kNameInset);
}

int HeaderBand::namePixels() const {
    const int room = nameRoom().width();
    // Tries 50, 48, … 22 and returns the first size at which the whole name fits. 20 is never
    // measured: it is the fallback, and paintEvent elides whatever still overflows.
    for (int px = kNamePixels; px > kSmallestNamePixels; px -= 2)
        if (QFontMetrics(pixelFont(font(), px, QFont::Bold)).horizontalAdvance(name_) <= room)
            return px;
    return kSmallestNamePixels;
}

void HeaderBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), colour_);
    // Keeps an oversized picture from painting outside the band.
    p.setClipRect(rect());
    if (pictureHidden_) {
        // On its way in from the tile: drawn by the flight until it lands.
    } else if (picture_.outcome == ImageSource::Outcome::picture) {
        // At its own size, against the right edge, cut to the band.
        const QSize s = picture_.image.size();
        p.drawImage(QPoint(width() - s.width(), (height() - s.height()) / 2), picture_.image);
    } else if (picture_.outcome == ImageSource::Outcome::placeholder) {
        paintImagePlaceholder(p, pictureRect(), hint_);
    }
    // The name is drawn after the picture, so it stays on top of it.
    const QFont f = pixelFont(font(), namePixels(), QFont::Bold);
    p.setFont(f);
    p.setPen(Qt::white);
    const QFontMetrics fm(f);
    const QRect room = nameRoom();
    p.drawText(room, Qt::AlignLeft | Qt::AlignTop,
               fm.elidedText(name_, Qt::ElideRight, room.width()));
}

// ---- GradientCard

GradientCard::GradientCard(QWidget* parent) : QWidget(parent) {}

void GradientCard::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void GradientCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    QColor start = colour_;
    // The fill fades from the colour at 70% opacity at the top-left to the full colour at the
    // bottom-right.
    start.setAlphaF(0.7f);
    g.setColorAt(0, start);
    g.setColorAt(1, colour_);
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 255, 255, 33), 1));
    p.drawRoundedRect(r, 10, 10);
}

// ---- LevelCard

RealSlider* whiteSlider(const SliderScale& scale) {
    auto* slider = new RealSlider(scale);
    slider->setStyleSheet(
        QStringLiteral(
            "QSlider:horizontal { min-height: 24px; }"
            "QSlider::groove:horizontal { height: 4px; background: rgba(255,255,255,128); "
            "border-radius: 2px; }"
            "QSlider::sub-page:horizontal { height: 4px; background: white; border-radius: 2px; }"
            "QSlider::handle:horizontal { background: %1; width: 24px; height: 24px;"
            " margin: -10px 0; border-radius: 12px; }"
            "QSlider::handle:horizontal:focus { background: %2; }")
            .arg(sliderHandle(Qt::white), sliderHandle(Qt::white, Qt::white)));
    guardWheel(slider);
    return slider;
}

LevelCard::LevelCard(QWidget* parent)
    : GradientCard(parent),
      level_(pageLabel(30, QFont::Bold)),
      sliderPlace_(new QWidget),
      rows_(new QVBoxLayout) {
    setObjectName(QStringLiteral("levelCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    level_->setObjectName(QStringLiteral("levelCardLevel"));
    level_->setWordWrap(false);
    level_->setMinimumWidth(100);
    head->addWidget(level_);
    auto* place = new QHBoxLayout(sliderPlace_);
    place->setContentsMargins(0, 0, 0, 0);
    head->addWidget(sliderPlace_, 1);
    column->addLayout(head);
    rows_->setSpacing(4);
    column->addLayout(rows_);
}

void LevelCard::setRows(int rowCount, double position) {
    // Each call replaces any previous slider; with fewer than 2 rows none is made, but the
    // position is still kept.
    delete slider_;
    slider_ = nullptr;
    position_ = position;
    if (rowCount < 2) return;
    // For 14 rows the scale is {0, 13, 13}.
    slider_ = whiteSlider({0, double(rowCount - 1), rowCount - 1});
    slider_->setObjectName(QStringLiteral("levelSlider"));
    slider_->setAccessibleName(QStringLiteral("LV"));
    slider_->setRealValue(position);
    sliderPlace_->layout()->addWidget(slider_);
    connect(slider_, &RealSlider::moved, this, [this](double v) {
        // position_ is updated before emitting, so receivers that read it see the new value.
        position_ = v;
        emit moved(v);
    });
}

void LevelCard::showRow(const QString& level, const std::vector<LevelStatRow>& rows) {
    level_->setText(QStringLiteral("LV:") + level);
    // Rows are kept and refilled; only a change in their number adds or hides some.
    while (rowWidgets_.size() < static_cast<qsizetype>(rows.size())) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        QLabel* label = pageLabel(30, QFont::Bold);
        QLabel* value = pageLabel(30, QFont::Bold);
        value->setWordWrap(false);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(label, 1);
        line->addWidget(value);
        rows_->addWidget(row);
        rowWidgets_.append({row, label, value});
    }
    for (qsizetype i = 0; i < rowWidgets_.size(); ++i) {
        const StatRow& w = rowWidgets_[i];
        const bool used = i < static_cast<qsizetype>(rows.size());
        w.row->setVisible(used);
        if (!used) continue;
        const LevelStatRow& r = rows[static_cast<std::size_t>(i)];
        w.label->setText(
            translate(QString::fromUtf8(r.labelKey.data(), qsizetype(r.labelKey.size()))) +
            (r.percentLabel ? QStringLiteral("%") : QString()));
        w.value->setText(QString::fromStdString(r.value));
    }
}

QString LevelCard::levelText() const {
    return level_->text();
}

QStringList LevelCard::rowTexts() const {
    QStringList out;
    for (const StatRow& w : rowWidgets_)
        if (!w.row->isHidden()) out << w.label->text() + QLatin1Char('=') + w.value->text();
    return out;
}

// ---- DetailsBadge

DetailsBadge::DetailsBadge(const QString& iconPath, const ImageHint& hint, const QColor& iconTint,
                           QWidget* parent)
    : QWidget(parent), label_(pageLabel(25, QFont::Bold)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 12, 0);
    line->setSpacing(6);
    auto* icon = new QLabel;
    // The icon is rendered for the device pixel ratio at construction time, at 50 pixels.
    icon->setPixmap(shippedIconPixmap(iconPath, hint, 50, devicePixelRatioF(), iconTint));
    icon->setFixedSize(50, 50);
    label_->setWordWrap(false);
    line->addWidget(icon);
    line->addWidget(label_);
}

void DetailsBadge::setText(const QString& text) {
    label_->setText(text);
    setAccessibleName(text);
}

QString DetailsBadge::text() const {
    return label_->text();
}

void DetailsBadge::setColour(const QColor& colour) {
    setLabelColour(label_, colour);
}

// ---- DetailsFrame

DetailsFrame::DetailsFrame(QWidget* parent)
    : QWidget(parent),
      band_(nullptr),
      body_(new QWidget),
      gridHost_(new QWidget),
      grid_(nullptr),
      progress_(new ProgressRing(QColor(0, 0, 0, 160))) {
    setObjectName(QStringLiteral("detailsPage"));
    // Needs autofill for setBackground's palette colour to show behind the scroll area.
    setAutoFillBackground(true);
    setBackground(Qt::white);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new ContentScrollArea;
    scroll->setObjectName(QStringLiteral("detailsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    body_->setObjectName(QStringLiteral("detailsBody"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    // Keeps the progress ring clear of the band while loading; setLoaded later collapses this
    // spacer.
    column->addSpacing(HeaderBand::kHeight + 40);
    column->addWidget(progress_, 0, Qt::AlignHCenter);
    grid_ = new ResponsiveGridLayout(gridHost_);
    grid_->setBreakpoints(kDetailsBreakpoints);
    grid_->setContentsMargins(0, 0, 0, 8);
    grid_->setSpacing(12);
    // The grid stays hidden until setLoaded.
    gridHost_->hide();
    column->addWidget(gridHost_);
    column->addStretch(1);
    scroll->setContent(body_);

    // The band is a child of the body but not in its layout: it scrolls with the content and
    // covers its top. It is raised so that it stays above the laid-out widgets.
    band_ = new HeaderBand(body_);
    band_->raise();
    // The body also changes width when the scroll bar appears or goes, without the frame itself
    // resizing.
    body_->installEventFilter(this);
    applyGeometry();
}

void DetailsFrame::addColumn(QWidget* content, int wideSpan) {
    auto* scroll = new ContentScrollArea;
    scroll->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setContent(content);
    // The columns take the full 12 in the narrower tiers and wideSpan of 12 in the wide tier.
    grid_->addWidget(scroll, GridSpans{12, 12, wideSpan});
    columns_.append(scroll);
    applyGeometry();
}

void DetailsFrame::setLoaded() {
    loaded_ = true;
    progress_->hide();
    // The first item is the spacer added in the constructor; zeroing it lets the grid start at the
    // body's top, under the band.
    if (QLayoutItem* gap = body_->layout()->itemAt(0); gap && gap->spacerItem())
        gap->spacerItem()->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    body_->layout()->invalidate();
    gridHost_->show();
    // Raised again so the newly shown grid does not cover the band.
    band_->raise();
}

void DetailsFrame::setBackground(const QColor& colour) {
    background_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

int DetailsFrame::columnWidth(int wideSpan) const {
    // The grid stands columns side by side from the breakpoint itself.
    const int w = window()->width();
    // With a 1200-pixel window in the wide tier and span 4, this gives 1200 × 4 / 12 = 400; below
    // the breakpoint it gives the full width.
    return w >= kDetailsWideAbove ? w * wideSpan / 12 : w;
}

void DetailsFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyGeometry();
}

bool DetailsFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) applyGeometry();
    return QWidget::eventFilter(watched, event);
}

void DetailsFrame::applyGeometry() {
    const QWidget* win = window();
    // Geometry follows the window's size, not the frame's.
    const DetailsGeometry g = detailsGeometry(win->width(), win->height());
    // Reference width and column heights are reapplied on every call, but pageGeometryChanged
    // fires only when wide, bandWidth or columnHeight has changed.
    const bool changed = g.wide != geometry_.wide || g.bandWidth != geometry_.bandWidth ||
                         g.columnHeight != geometry_.columnHeight;
    geometry_ = g;
    grid_->setReferenceWidth(win->width());
    for (QWidget* c : columns_) grid_->setFixedItemHeight(c, g.columnHeight);
    // Never under the scroll bar: the body may be narrower than the window.
    band_->setGeometry(0, 0, qMin(g.bandWidth, body_->width()), HeaderBand::kHeight);
    if (changed) emit pageGeometryChanged();
}

// ---- SharedPicture

SharedPicture::SharedPicture(const ImageSource& source, QObject* parent) : QObject(parent) {
    source.load(this, [this](const ImageSource::Result& r) {
        loaded_ = true;
        result_ = r;
        // The list is moved out before the callbacks run, so a callback that calls whenLoaded
        // cannot change the list being iterated; since loaded_ is already set, such a call runs at
        // once.
        const auto waiting = std::move(waiting_);
        waiting_.clear();
        for (const auto& use : waiting) use(result_);
    });
}

void SharedPicture::whenLoaded(std::function<void(const ImageSource::Result&)> use) {
    // After the load, the callback runs at once; before it, callbacks are queued and later run in
    // the order they were added.
    if (loaded_)
        use(result_);
    else
        waiting_.append(std::move(use));
}

void SharedPicture::addView(ImageView* view) {
    // A view deleted before the load finishes is skipped.
    QPointer<ImageView> guard(view);
    whenLoaded([guard](const ImageSource::Result& r) {
        if (guard) guard->present(r);
    });
}

PageColours pageColoursOf(const QImage& picture) {
    const VibrantColours found = vibrantColoursOf(picture);
    // A colour that is not found falls back to opaque black; both colours are logged.
    const Rgb dark = found.darkVibrant.value_or(0xFF000000),
              light = found.lightVibrant.value_or(0xFF000000);
    logger().info("Dark Color: " + colourHex(dark));
    logger().info("Light Color: " + colourHex(light));
    return {QColor::fromRgba(dark), QColor::fromRgba(light)};
}

void takePageColours(SharedPicture* picture, QObject* context,
                     std::function<void(const PageColours&)> apply) {
    QPointer<QObject> guard(context);
    picture->whenLoaded([guard, apply = std::move(apply)](const ImageSource::Result& r) {
        // Nothing is applied when the context is gone or the load produced no real picture.
        if (!guard || r.outcome != ImageSource::Outcome::picture) return;
        apply(pageColoursOf(r.image));
    });
}
