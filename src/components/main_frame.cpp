#include "components/main_frame.h"

#include <algorithm>

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/app_bar_title.h"
#include "gui/card.h"
#include "gui/content_scroll_area.h"
#include "gui/drag_scrolling.h"
#include "gui/focus_ring.h"
#include "gui/overlay_host.h"
#include "gui/progress_ring.h"
#include "gui/responsive_grid.h"
#include "gui/snack_bar.h"
#include "gui/swipe_gesture_filter.h"
#include "gui/theme.h"
#include "gui/theme_fade.h"
#include "gui/wheel_guard.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"
#include "variables/switches.h"

namespace {
// The placeholder titles are the keys under which the rest of the program names these panels.
struct SlotInfo {
    const char* objectName;
    const char* titleKey;
    int naturalHeight;
};
constexpr SlotInfo kSlots[6] = {
    {"characterBasicPanel", "Character Stats", 320},
    {"weaponPanel", "Weapon", 200},
    {"artifactPanel", "Artifact", 260},
    {"attributePanel", "Basic Panel", 360},
    {"skillDamagePanel", "DMG Panel", 360},
    {"footerPanel", "More functions", 120},
};
constexpr int index(MainFrame::Panel p) { return static_cast<int>(p); }

// The app bar's shadow over the top of the body, shown while content scrolls under the bar.
class EdgeShadow : public QWidget {
public:
    explicit EdgeShadow(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0, 0, 0, 60));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(rect(), g);
    }
};

// The round speed-dial place is drawn by the speed-dial menu itself; the frame only places it.
constexpr int kFloatingMargin = 16;
}  // namespace

MainFrame::MainFrame(std::function<void()> uidDialogOpener, QWidget* parent)
    : ThemeHost(parent), uidDialogOpener_(std::move(uidDialogOpener)) {
    setObjectName(QStringLiteral("mainFrame"));
    // The window carries the theme's stylesheet, so that a change of theme restyles the widgets it
    // shows, once each, and the others as they show.
    ThemeController::instance().setHost(this);
    DragScrolling::install();
    installWheelGuard();
    pages_ = new QStackedLayout(this);
    pages_->setContentsMargins(0, 0, 0, 0);
    loadingPage_ = buildLoadingPage();
    readyPage_ = buildReadyPage();
    pages_->addWidget(loadingPage_);
    pages_->addWidget(readyPage_);
    pages_->setCurrentWidget(loadingPage_);

    overlays_ = new OverlayHost(this);
    snackBar_ = new SnackBar(this);
    connect(snackBar_, &SnackBar::shownChanged, this, &MainFrame::placeFloatingAction);
    connect(&Translator::instance(), &Translator::localeChanged, this, &MainFrame::retranslate);
    // A character of another element: the old colours fade into the new ones. Not while the
    // start shows its progress indicator (the remembered theme, the restored build's).
    connect(&ThemeController::instance(), &ThemeController::themeAboutToChange, this, [this] {
        if (loaded_) ThemeFade::start(this, delays().themeFadeMs);
    });
    retranslate();
}

QWidget* MainFrame::buildLoadingPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("loadingPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(page);
    auto* ring = new ProgressRing(Qt::white);
    ring->setObjectName(QStringLiteral("loadingIndicator"));
    ring->setAccessibleName(QStringLiteral("loading"));
    loadingIndicator_ = ring;
    layout->addWidget(ring, 0, Qt::AlignCenter);
    return page;
}

QWidget* MainFrame::buildReadyPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("readyPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    appBar_ = new QWidget;
    appBar_->setObjectName(QStringLiteral("appBar"));
    appBar_->setAttribute(Qt::WA_StyledBackground);
    appBar_->setFixedHeight(56);
    auto* bar = new QHBoxLayout(appBar_);
    bar->setContentsMargins(8, 4, 8, 4);
    drawerButton_ = new QToolButton;
    drawerButton_->setObjectName(QStringLiteral("drawerButton"));
    drawerButton_->setText(QStringLiteral("☰"));
    drawerButton_->setAccessibleName(QStringLiteral("drawer"));
    drawerButton_->setCursor(Qt::PointingHandCursor);
    drawerButton_->setFixedSize(40, 40);
    // Hidden without a drawer, but still holding its place so that the title stays centred.
    QSizePolicy keep = drawerButton_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    drawerButton_->setSizePolicy(keep);
    drawerButton_->hide();
    connect(drawerButton_, &QToolButton::clicked, this, &MainFrame::openDrawer);
    title_ = new AppBarTitle;
    bar->addWidget(drawerButton_);
    bar->addWidget(title_, 1);
    // Keeps the title centred on the bar while the drawer button is shown.
    auto* balance = new QWidget;
    balance->setFixedSize(40, 40);
    balance->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->addWidget(balance);
    layout->addWidget(appBar_);

    scrollArea_ = new QScrollArea;
    scrollArea_->setObjectName(QStringLiteral("mainScrollArea"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showFocusRing(scrollArea_);
    scrollArea_->viewport()->setObjectName(QStringLiteral("mainViewport"));
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("mainBody"));
    body_->setAttribute(Qt::WA_StyledBackground);
    grid_ = new ResponsiveGridLayout(body_);

    for (int i = 0; i < 6; ++i) {
        auto* card = new PlaceholderCard(QString::fromLatin1(kSlots[i].titleKey), kSlots[i].naturalHeight);
        card->setObjectName(QString::fromLatin1(kSlots[i].objectName));
        panels_[i] = card;
    }

    // The weapon and artifact panels share one column on a light green box that scrolls.
    weaponArtifactColumn_ = new QWidget;
    weaponArtifactColumn_->setObjectName(QStringLiteral("weaponArtifactColumn"));
    weaponArtifactColumn_->setAttribute(Qt::WA_StyledBackground);
    auto* columnLayout = new QVBoxLayout(weaponArtifactColumn_);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto* columnScroll = new ContentScrollArea;
    columnScroll->setObjectName(QStringLiteral("weaponArtifactScroll"));
    weaponArtifactScroll_ = columnScroll;
    weaponArtifactContent_ = new QWidget;
    auto* contentLayout = new QVBoxLayout(weaponArtifactContent_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(panels_[index(Panel::weapon)]);
    contentLayout->addWidget(panels_[index(Panel::artifact)]);
    columnScroll->setContent(weaponArtifactContent_);
    columnLayout->addWidget(columnScroll, 0, Qt::AlignVCenter);

    grid_->addWidget(panels_[index(Panel::characterBasic)], {12, 6, 3});
    grid_->addWidget(weaponArtifactColumn_, {12, 6, 3});
    grid_->addWidget(panels_[index(Panel::attribute)], {12, 6, 3});
    grid_->addWidget(panels_[index(Panel::skillDamage)], {12, 6, 3});
    grid_->addWidget(panels_[index(Panel::footer)], {12, 12, 12});

    scrollArea_->setWidget(body_);
    layout->addWidget(scrollArea_, 1);

    appBarShadow_ = new EdgeShadow(page);
    appBarShadow_->hide();
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { appBarShadow_->setVisible(v > 0); });

    // A rightward line and then a leftward one, drawn anywhere on the grid, switches on the
    // unreleased-content mode.
    swipe_ = new SwipeGestureFilter(body_, {GestureLine(SwipeDirection::right), GestureLine(SwipeDirection::left)});
    connect(swipe_, &SwipeGestureFilter::gesture, this, [this](bool completed) {
        if (completed) activateSpoilerMode();
    });
    page->installEventFilter(this);
    return page;
}

int MainFrame::panelHeightFor(int windowHeight) { return windowHeight - 200 > 800 ? windowHeight - 200 : 800; }

QWidget* MainFrame::panel(Panel slot) const { return panels_[index(slot)]; }

QWidget* MainFrame::gridCell(Panel slot) const {
    return slot == Panel::weapon || slot == Panel::artifact ? weaponArtifactColumn_ : panels_[index(slot)];
}

void MainFrame::setPanel(Panel slot, QWidget* widget) {
    QWidget* old = panels_[index(slot)];
    if (!widget || widget == old) return;
    if (slot == Panel::weapon || slot == Panel::artifact) {
        auto* layout = static_cast<QVBoxLayout*>(weaponArtifactContent_->layout());
        layout->replaceWidget(old, widget);
        widget->show();
    } else {
        const int fixed = grid_->fixedItemHeight(old);
        grid_->replaceWidget(old, widget);
        grid_->setFixedItemHeight(widget, fixed);
    }
    panels_[index(slot)] = widget;
    old->deleteLater();
}

void MainFrame::setBadgeName(const QString& name) {
    badgeName_ = name;
    title_->setBadgeText(QStringLiteral("ver ") + badgeName_ + QLatin1String(version));
}

QString MainFrame::titleText() const { return title_->title(); }
QString MainFrame::badgeText() const { return title_->badgeText(); }

void MainFrame::retranslate() {
    title_->setTitle(translate(QStringLiteral("title")));
    // What the window manager shows (title bar, task bar) follows the interface language too.
    setWindowTitle(title_->title());
    setBadgeName(badgeName_);
}

void MainFrame::setLoaded(bool loaded) {
    loaded_ = loaded;
    QWidget* page = loaded ? readyPage_ : loadingPage_;
    // The page just shown comes to the top: a message shown during the load (a saved build
    // that could not be restored) stays above it. Only then: raised at every refresh, the
    // drawer and the message would be painted anew each time, and over a theme's fade.
    if (pages_->currentWidget() != page) {
        pages_->setCurrentWidget(page);
        overlays_->raise();
        snackBar_->raise();
    }
    if (!loaded) overlays_->closeAll();
    placeFloatingAction();
}

void MainFrame::updateGridForSize() {
    grid_->setReferenceWidth(width());
    const int fixed = panelHeightsFixed() ? panelHeight() : 0;
    for (Panel p : {Panel::characterBasic, Panel::attribute, Panel::skillDamage})
        grid_->setFixedItemHeight(panels_[index(p)], fixed);
    grid_->setFixedItemHeight(weaponArtifactColumn_, fixed);
    // At its natural height the column shows all of its content: a scroll bar there would only
    // narrow the content, which then wraps taller and keeps the scroll bar it never needed.
    weaponArtifactScroll_->setVerticalScrollBarPolicy(fixed ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    body_->updateGeometry();
}

void MainFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateGridForSize();
    overlays_->setGeometry(rect());
    placeFloatingAction();
}

int MainFrame::readingRank(const QWidget* widget) const {
    const auto within = [widget](const QWidget* box) {
        return box && (box == widget || box->isAncestorOf(widget));
    };
    if (within(appBar_)) return 0;
    if (widget == scrollArea_) return 1;
    // The panels' enumeration is their reading order in every layout of the grid.
    // A panel's own controls come after those of the cell around it (the weapon and artifact
    // panels share one scrolling cell).
    constexpr int kSlots = index(Panel::footer) + 1;
    for (int slot = 0; slot < kSlots; ++slot)
        if (within(panels_[slot])) return 3 + 2 * slot;
    for (int slot = 0; slot < kSlots; ++slot)
        if (within(gridCell(static_cast<Panel>(slot)))) return 2 + 2 * slot;
    return 100;
}

bool MainFrame::focusNextPrevChild(bool next) {
    // An open overlay keeps the focus among its own controls; the loading page has none.
    if (overlays_->top() || !loaded_) return QWidget::focusNextPrevChild(next);
    // The focus chain follows the order in which the panels were made and filled (the options
    // panel's chips join at its end): the controls are taken from it, each panel's in chain
    // order, and put in reading order.
    QList<QWidget*> controls;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            isAncestorOf(w) && !overlays_->isAncestorOf(w) && w != overlays_)
            controls << w;
    }
    if (controls.isEmpty()) return QWidget::focusNextPrevChild(next);
    std::stable_sort(controls.begin(), controls.end(), [this](QWidget* a, QWidget* b) {
        return readingRank(a) < readingRank(b);
    });
    const qsizetype at = controls.indexOf(QApplication::focusWidget());
    const qsizetype n = controls.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    QWidget* target = controls[to];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Brought into view in every scrolling area around it, the innermost first.
    for (QWidget* a = target->parentWidget(); a && a != this; a = a->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(a); area && area->widget() &&
                                                         area->widget()->isAncestorOf(target))
            area->ensureWidgetVisible(target, 0, 0);
    return true;
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == readyPage_ && event->type() == QEvent::Resize) {
        appBarShadow_->setGeometry(0, appBar_->height(), readyPage_->width(), appBarShadow_->height());
        appBarShadow_->raise();
        placeFloatingAction();
    }
    return ThemeHost::eventFilter(watched, event);
}

void MainFrame::mousePressEvent(QMouseEvent* event) {
    // A tap that no control took takes the keyboard focus away.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    event->accept();
}

void MainFrame::setFloatingAction(QWidget* button) {
    if (floatingAction_) floatingAction_->deleteLater();
    floatingAction_ = button;
    if (!button) return;
    button->setParent(readyPage_);
    button->show();
    placeFloatingAction();
}

void MainFrame::placeFloatingAction() {
    if (!floatingAction_) return;
    const QSize s =
        floatingAction_->sizeHint().expandedTo(floatingAction_->minimumSize()).boundedTo(floatingAction_->maximumSize());
    int bottom = readyPage_->height() - kFloatingMargin;
    if (snackBar_ && snackBar_->isShowing()) bottom = snackBar_->geometry().top() - 8;
    floatingAction_->setGeometry(readyPage_->width() - kFloatingMargin - s.width(), bottom - s.height(), s.width(),
                                 s.height());
    floatingAction_->raise();
}

void MainFrame::setDrawerFactory(std::function<QWidget*()> factory) {
    drawerFactory_ = std::move(factory);
    drawerButton_->setVisible(static_cast<bool>(drawerFactory_));
}

void MainFrame::openDrawer() {
    if (!drawerFactory_ || !loaded_) return;
    if (QWidget* content = drawerFactory_()) overlays_->showDrawer(content);
}

void MainFrame::animateScrollTo(int value) {
    QScrollBar* bar = scrollArea_->verticalScrollBar();
    value = qBound(bar->minimum(), value, bar->maximum());
    const int duration = delays().scrollAnimationMs;
    if (duration <= 0) {
        bar->setValue(value);
        return;
    }
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(value);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainFrame::scrollToWidget(QWidget* widget) {
    if (!widget || !body_->isAncestorOf(widget)) return;
    animateScrollTo(widget->mapTo(body_, QPoint(0, 0)).y());
}

void MainFrame::scrollToTop() { animateScrollTo(0); }

void MainFrame::activateSpoilerMode() {
    switches().spoilermode = true;
    logger().info("spoilermode:" + std::string(switches().spoilermode ? "true" : "false"));
    showSnackBar(this, {QStringLiteral("Unreleased Content Mode Activated"), SnackKind::error, 0, true});
    emit spoilerModeActivated();
}
