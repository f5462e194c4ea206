#include "gui/theme_fade.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVariantAnimation>

ThemeFade* ThemeFade::start(QWidget* window, int durationMs) {
    if (!window || !window->isVisible() || durationMs <= 0) return nullptr;
    // Taken before the running fade goes: what the player sees now, that fade included.
    QPixmap picture = window->grab();
    if (ThemeFade* running = over(window)) running->end();
    return new ThemeFade(window, std::move(picture), durationMs);
}

ThemeFade* ThemeFade::over(const QWidget* window) {
    if (!window) return nullptr;
    for (ThemeFade* fade : window->findChildren<ThemeFade*>(Qt::FindDirectChildrenOnly))
        if (!fade->ended_) return fade;
    return nullptr;
}

ThemeFade::ThemeFade(QWidget* window, QPixmap picture, int durationMs)
    : QWidget(window), picture_(std::move(picture)), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("themeFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);

    animation_->setStartValue(1.0);
    animation_->setEndValue(0.0);
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { step(v.toReal()); });
    connect(animation_, &QVariantAnimation::finished, this, &ThemeFade::end);
    show();
    raise();
    animation_->start();
}

void ThemeFade::hold(int ms) {
    if (ended_) return;
    if (animation_->state() == QAbstractAnimation::Running) animation_->pause();
    animation_->setCurrentTime(ms);
}

void ThemeFade::step(qreal opacity) {
    if (ended_) return;
    opacity_ = opacity;
    // Above a snack bar or dialog that opened since the fade began.
    if (parentWidget()->children().last() != this) raise();
    update();
}

void ThemeFade::end() {
    if (ended_) return;
    ended_ = true;
    animation_->stop();
    parentWidget()->removeEventFilter(this);
    hide();
    deleteLater();
}

void ThemeFade::paintEvent(QPaintEvent* event) {
    if (opacity_ <= 0) return;
    QPainter p(this);
    p.setClipRect(event->rect());
    p.setOpacity(opacity_);
    // The picture keeps its size when the window is resized meanwhile: the new part shows the
    // window as it is.
    p.drawPixmap(0, 0, picture_);
}

bool ThemeFade::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
