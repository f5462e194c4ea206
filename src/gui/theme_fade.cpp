#include "gui/theme_fade.h"

#include <QBackingStore>
#include <QChildEvent>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <cstring>

namespace {
// Turns of the event loop the window is given to settle in the new colours before the second
// picture is taken: the panels refresh in the turn after the change, and the pictures they ask
// for arrive in the turn after that.
constexpr int kSettleTurns = 2;

// The pictures of the last fade, kept for the next one: a window-sized picture is a few
// megabytes, and memory fresh from the system costs more to touch than to copy into.
QImage& spare(int which) {
    static QImage pictures[2];
    return pictures[which];
}

// A picture of `size` and `format`, in a spare one when that fits.
QImage pictureBuffer(int which, QSize size, QImage::Format format, qreal ratio) {
    QImage picture = std::move(spare(which));
    spare(which) = QImage();
    if (picture.size() != size || picture.format() != format) picture = QImage(size, format);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// What the screen shows of `window`: the window's backing store, once what is still pending has
// been painted into it. A window without a backing store of its own in memory is rendered.
QImage shownPicture(QWidget* window) {
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    if (QBackingStore* store = window->backingStore()) {
        QPaintDevice* device = store->paintDevice();
        if (device && device->devType() == QInternal::Image) {
            const auto* image = static_cast<const QImage*>(device);
            const qreal ratio = image->devicePixelRatio();
            const QRect area(QPoint(0, 0), window->size() * ratio);
            if (!image->isNull() && image->rect().contains(area)) {
                QImage picture = pictureBuffer(0, area.size(), image->format(), ratio);
                const qsizetype rowBytes = qsizetype(area.width()) * image->depth() / 8;
                for (int y = 0; y < area.height(); ++y)
                    std::memcpy(picture.scanLine(y), image->constScanLine(y), size_t(rowBytes));
                return picture;
            }
        }
    }
    return window->grab().toImage();
}

bool isOtherWidget(const QObject* object, const QObject* self) {
    return object != self && object->isWidgetType();
}
}  // namespace

ThemeFade* ThemeFade::start(QWidget* window, int durationMs) {
    if (!window || !window->isVisible() || durationMs <= 0) return nullptr;
    // Taken before the running fade goes: what the player sees now, that fade included.
    QImage picture = shownPicture(window);
    if (ThemeFade* running = over(window)) running->end();
    return new ThemeFade(window, std::move(picture), durationMs);
}

ThemeFade* ThemeFade::over(const QWidget* window) {
    if (!window) return nullptr;
    for (ThemeFade* fade : window->findChildren<ThemeFade*>(Qt::FindDirectChildrenOnly))
        if (!fade->ended_) return fade;
    return nullptr;
}

ThemeFade::ThemeFade(QWidget* window, QImage picture, int durationMs)
    : QWidget(window), before_(std::move(picture)), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("themeFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It paints all of its area: nothing under it is painted while it lasts.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    for (QObject* sibling : window->children())
        if (isOtherWidget(sibling, this)) sibling->installEventFilter(this);

    animation_->setStartValue(1.0);
    animation_->setEndValue(0.0);
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { step(v.toReal()); });
    connect(animation_, &QVariantAnimation::finished, this, &ThemeFade::end);
    show();
    raise();
    QTimer::singleShot(0, this, &ThemeFade::settle);
}

void ThemeFade::settle() {
    if (begun_ || ended_) return;
    if (++settleTurns_ < kSettleTurns)
        QTimer::singleShot(0, this, &ThemeFade::settle);
    else
        begin();
}

void ThemeFade::begin() {
    if (begun_ || ended_) return;
    begun_ = true;
    QWidget* window = parentWidget();
    // The window as it is now, without this layer: laid out, in the new colours.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Opaque: the window paints every pixel of it, its own background first.
    after_ = pictureBuffer(1, before_.size(), QImage::Format_RGB32, before_.devicePixelRatio());
    // An opaque layer hides what lies under it from the rendering too.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    rendering_ = true;
    window->render(&after_, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    rendering_ = false;
    setAttribute(Qt::WA_OpaquePaintEvent);
    animation_->start();
}

void ThemeFade::hold(int ms) {
    if (ended_) return;
    begin();
    if (animation_->state() == QAbstractAnimation::Running) animation_->pause();
    animation_->setCurrentTime(ms);
}

void ThemeFade::keepOnTop() {
    if (ended_) return;
    const QObjectList& siblings = parentWidget()->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        if (*it == this) return;
        if ((*it)->isWidgetType()) break;
    }
    raise();
}

void ThemeFade::step(qreal opacity) {
    if (ended_) return;
    opacity_ = opacity;
    update();
}

void ThemeFade::end() {
    if (ended_) return;
    ended_ = true;
    animation_->stop();
    QWidget* window = parentWidget();
    window->removeEventFilter(this);
    for (QObject* sibling : window->children())
        if (isOtherWidget(sibling, this)) sibling->removeEventFilter(this);
    hide();
    deleteLater();
}

ThemeFade::~ThemeFade() {
    spare(0) = std::move(before_);
    spare(1) = std::move(after_);
}

void ThemeFade::paintEvent(QPaintEvent* event) {
    if (rendering_) return;
    QPainter p(this);
    p.setClipRect(event->rect());
    if (!begun_ || opacity_ >= 1.0) {
        p.drawImage(0, 0, before_);
        return;
    }
    p.drawImage(0, 0, after_);
    if (opacity_ <= 0) return;
    p.setOpacity(opacity_);
    p.drawImage(0, 0, before_);
}

bool ThemeFade::eventFilter(QObject* watched, QEvent* event) {
    if (ended_) return false;
    if (watched == parentWidget()) {
        switch (event->type()) {
            case QEvent::Resize:
                // The pictures no longer fit: the window shows as it is.
                end();
                break;
            case QEvent::ChildAdded: {
                // A new snack bar, dialog or page comes on top: the fade stays above it.
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (isOtherWidget(child, this)) {
                    child->installEventFilter(this);
                    keepOnTop();
                }
                break;
            }
            default:
                break;
        }
    } else if (event->type() == QEvent::ZOrderChange) {
        // A layer raised over the fade (the drawer's, a snack bar) would cover the old picture
        // with the new colours, and darken it twice under the drawer's veil.
        keepOnTop();
    }
    return false;
}
