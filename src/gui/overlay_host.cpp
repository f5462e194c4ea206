/*
 * Stacks overlays inside one window. open wraps each panel in a full-size Scrim child of the host
 * and records the scrim, the guarded panel and the options as a Layer. It then places the layer
 * and shows the host on top with focus. The host watches the window's resizes and each panel's
 * layout requests, and places the layers again. close removes a layer, deletes its scrim (and with
 * it the panel) later, and hides the host when no layer remains. layers_ is ordered oldest first,
 * so back() is the top overlay.
 */
#include "gui/overlay_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "gui/card.h"
#include "gui/content_scroll_area.h"
#include "utils/translator.h"

namespace {
// The dimmed layer under an overlay's panel; a press on it (outside the panel) is reported.
class Scrim : public QWidget {
public:
    Scrim(QColor colour, std::function<void()> pressed, QWidget* parent)
        : QWidget(parent), colour_(colour), pressed_(std::move(pressed)) {
        setObjectName(QStringLiteral("overlayScrim"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // A fully transparent colour skips painting, but the scrim still takes presses.
        if (colour_.alpha() == 0) return;
        QPainter(this).fillRect(rect(), colour_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Accepting stops the press from propagating to the host and the window behind.
        e->accept();
        // A press that no control inside the panel took arrives here too; only one outside
        // the panel closes.
        if (childAt(e->position().toPoint())) return;
        if (pressed_) pressed_();
    }

private:
    QColor colour_;
    std::function<void()> pressed_;
};

// The white panel of the drawer, with a shadow on its open edge.
class DrawerPanel : public QWidget {
public:
    explicit DrawerPanel(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("drawerPanel"));
        // The right 4 pixels are kept free for the shadow.
        setContentsMargins(0, 0, 4, 0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect().adjusted(0, 0, -4, 0), Qt::white);
        // The shadow is four one-pixel columns at the right edge, with alpha 40, 30, 20 and 10
        // fading outward.
        for (int i = 0; i < 4; ++i) p.fillRect(QRect(width() - 4 + i, 0, 1, height()), QColor(0, 0, 0, 40 - 10 * i));
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }  // not through to the scrim
};

// The gap kept around centred dialogs on every side.
constexpr int kDialogMargin = 24;
// Drawer width without its 4-pixel shadow.
constexpr int kDrawerWidth = 304;
}  // namespace

OverlayHost::OverlayHost(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("overlayHost"));
    setFocusPolicy(Qt::StrongFocus);
    // The filter lets the host follow the window's size. The host stays hidden until the first
    // overlay opens.
    window->installEventFilter(this);
    setGeometry(window->rect());
    hide();
}

OverlayHost* OverlayHost::of(QWidget* context) {
    // Walks up from context, checking at each ancestor whether it is the host or has the host as a
    // direct child. This way both a widget inside the host and a widget beside it find the host.
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* host = qobject_cast<OverlayHost*>(w)) return host;
        if (auto* host = w->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly)) return host;
    }
    return nullptr;
}

QWidget* OverlayHost::top() const { return layers_.empty() ? nullptr : layers_.back().panel.data(); }

void OverlayHost::open(QWidget* panel, Options options) {
    QPointer<QWidget> guard(panel);
    const bool dismissible = options.dismissible;
    // The scrim's callback holds a QPointer, so a press after the panel is gone does nothing.
    auto* scrim = new Scrim(options.scrim, [this, guard, dismissible] {
        if (dismissible && guard) close(guard);
    }, this);
    // The panel becomes the scrim's child, so deleting the scrim deletes the panel.
    panel->setParent(scrim);
    // This makes the panel's LayoutRequest events reach eventFilter.
    panel->installEventFilter(this);
    // The new layer becomes the top. Its scrim, the newest child of the host, is stacked above
    // older scrims.
    layers_.push_back({scrim, guard, std::move(options)});
    place(layers_.back());
    scrim->show();
    panel->show();
    show();
    // raise keeps the host above window content added after it.
    raise();
    setFocus(Qt::OtherFocusReason);
    emit layersChanged();
}

void OverlayHost::close(QWidget* panel) {
    // A panel that is in no layer is ignored.
    for (auto it = layers_.begin(); it != layers_.end(); ++it) {
        if (it->panel != panel) continue;
        // The layer is moved out and erased before any signal or callback runs. That way onClosed
        // and connected slots can open or close overlays without using a stale iterator.
        Layer layer = std::move(*it);
        layers_.erase(it);
        layer.scrim->hide();
        layer.scrim->deleteLater();  // the panel is its child
        if (layers_.empty()) hide();
        // overlayClosed is emitted before onClosed runs.
        emit overlayClosed(panel);
        if (layer.options.onClosed) layer.options.onClosed();
        emit layersChanged();
        return;
    }
}

void OverlayHost::closeHolding(const QWidget* widget) {
    for (const Layer& layer : layers_) {
        // Layers are searched oldest first, and the first one holding the widget is closed.
        if (layer.panel && (layer.panel == widget || layer.panel->isAncestorOf(widget))) {
            close(layer.panel);
            return;
        }
    }
}

bool OverlayHost::closeTop() {
    if (layers_.empty()) return false;
    close(layers_.back().panel);
    return true;
}

void OverlayHost::closeAll() {
    // Closes from the top down; each layer's onClosed runs before the next layer closes.
    while (closeTop()) {
    }
}

QWidget* OverlayHost::showDialog(QWidget* content, const QString& titleKey, std::function<void()> onClosed) {
    auto* card = new Card;
    card->setObjectName(QStringLiteral("overlayDialog"));
    card->setOpaque(true);
    auto* layout = new QVBoxLayout(card);
    // The card's shadow margin plus 16 pixels on each side.
    layout->setContentsMargins(Card::shadowMargin + 16, Card::shadowMargin + 16, Card::shadowMargin + 16,
                               Card::shadowMargin + 16);
    layout->setSpacing(12);
    if (!titleKey.isEmpty()) {
        auto* title = new QLabel;
        followLanguage(title, [title, titleKey] { title->setText(translate(titleKey)); });
        title->setObjectName(QStringLiteral("overlayDialogTitle"));
        title->setProperty("dialogTitle", true);
        title->setTextFormat(Qt::PlainText);
        layout->addWidget(title);
    }
    auto* scroll = new ContentScrollArea;
    scroll->setContent(content);
    layout->addWidget(scroll);
    // Dialogs are centred, dimmed at alpha 138 and dismissible.
    open(card, {Placement::centre, QColor(0, 0, 0, 138), true, std::move(onClosed)});
    return card;
}

QWidget* OverlayHost::showDrawer(QWidget* content, std::function<void()> onClosed) {
    auto* panel = new DrawerPanel;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addWidget(content);
    open(panel, {Placement::left, QColor(0, 0, 0, 138), true, std::move(onClosed)});
    return panel;
}

void OverlayHost::place(const Layer& layer) {
    // The scrim always covers the whole host; only the panel's geometry depends on placement.
    layer.scrim->setGeometry(rect());
    QWidget* panel = layer.panel;
    if (!panel) return;
    switch (layer.options.placement) {
    case Placement::left:
        // 304 plus the panel's 4-pixel shadow, never wider than the host.
        panel->setGeometry(0, 0, qMin(kDrawerWidth + 4, width()), height());
        break;
    case Placement::centre: {
        const int maxW = qMax(0, width() - 2 * kDialogMargin);
        const int maxH = qMax(0, height() - 2 * kDialogMargin);
        // The width is the panel's hint held between 280 (less in a narrow window) and the room
        // left inside the 24-pixel margins. In an 800-pixel window, a 200 hint gives 280 and a 900
        // hint gives 752.
        const int w = qBound(qMin(280, maxW), panel->sizeHint().width(), maxW);
        // A height-for-width panel gets the height it needs at that width, otherwise its hint
        // height, capped by the margins.
        const int hfw = panel->hasHeightForWidth() ? panel->heightForWidth(w) : -1;
        const int h = qMin(hfw > 0 ? hfw : panel->sizeHint().height(), maxH);
        panel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        break;
    }
    case Placement::fill:
        panel->setGeometry(rect());
        break;
    case Placement::bottomRight: {
        const QSize s = panel->sizeHint().boundedTo(size());
        // Placed 16 pixels in from the bottom-right corner.
        panel->setGeometry(width() - s.width() - 16, height() - s.height() - 16, s.width(), s.height());
        break;
    }
    }
}

void OverlayHost::placeAll() {
    for (const Layer& layer : layers_) place(layer);
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
    // parentWidget is the window passed to the constructor, so only its resizes move the host.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeAll();
    }
    // A panel whose content changed size is placed again.
    if (event->type() == QEvent::LayoutRequest)
        for (const Layer& layer : layers_)
            if (layer.panel == watched) place(layer);
    return QWidget::eventFilter(watched, event);
}

bool OverlayHost::focusNextPrevChild(bool next) {
    QWidget* panel = top();
    // With no overlay open, the normal Tab handling applies.
    if (!panel) return QWidget::focusNextPrevChild(next);
    QWidget* start = QApplication::focusWidget();
    if (!start || !isAncestorOf(start)) start = this;
    // Walks the focus chain from the focused widget, or from the host when focus is outside it. It
    // stops at the first visible, enabled, tab-focusable widget inside the top panel; a full
    // circle with none leaves focus where it was. Returning true keeps Qt from moving focus
    // itself.
    for (QWidget* w = start;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == start) break;
        if (panel->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

void OverlayHost::keyPressEvent(QKeyEvent* event) {
    // Escape with no overlay open, or with a top overlay that is not dismissible, goes to the base
    // class.
    if (event->key() == Qt::Key_Escape && !layers_.empty() && layers_.back().options.dismissible) {
        closeTop();
        return;
    }
    QWidget::keyPressEvent(event);
}
