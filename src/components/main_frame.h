#pragma once
// The one window of the calculator: a progress indicator until the catalogue is loaded, then
// the app bar with the title and the version badge, the vertically scrolling grid of panels
// (one, two or four per line by the window's width) with the footer on its own line, the
// place of the speed-dial button, the drawer, snack bars and overlays. Panels that are not
// there yet are titled empty cards.
#include <functional>

#include "gui/theme_host.h"

class AppBarTitle;
class OverlayHost;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class ResponsiveGridLayout;
class SnackBar;
class SwipeGestureFilter;

class MainFrame : public ThemeHost {
    Q_OBJECT
public:
    enum class Panel { characterBasic, weapon, artifact, attribute, skillDamage, footer };

    // Above this window width the panel columns get the panel height.
    static constexpr int fixedHeightThreshold = 1200;
    static constexpr const char* version = "3.7";

    // `uidDialogOpener` opens the import dialog; the frame hands it to the footer and the
    // speed-dial menu.
    explicit MainFrame(std::function<void()> uidDialogOpener = {}, QWidget* parent = nullptr);

    // The window height less 200 when that is greater than 800, else 800.
    static int panelHeightFor(int windowHeight);
    int panelHeight() const { return panelHeightFor(height()); }
    bool panelHeightsFixed() const { return width() > fixedHeightThreshold; }

    bool isLoaded() const { return loaded_; }
    // The progress indicator shown while loading.
    QWidget* loadingIndicator() const { return loadingIndicator_; }

    // The panel in a slot (a placeholder card until one is set).
    QWidget* panel(Panel slot) const;
    // Puts `widget` in the slot; the frame owns it and deletes the previous one.
    void setPanel(Panel slot, QWidget* widget);
    // The grid cell that holds the weapon and artifact panels.
    QWidget* weaponArtifactColumn() const { return weaponArtifactColumn_; }

    // The current character's name in the interface language, shown in the badge.
    void setBadgeName(const QString& name);
    QString titleText() const;
    QString badgeText() const;

    // The speed-dial button; placed at the bottom right over the scrolling body.
    void setFloatingAction(QWidget* button);
    // The drawer's content is made each time the drawer opens; without a factory there is
    // no drawer button.
    void setDrawerFactory(std::function<QWidget*()> factory);
    void openDrawer();

    // The main scroll view, lent to the speed-dial menu.
    QScrollArea* scrollArea() const { return scrollArea_; }
    // Brings a widget of the body to the top of the view (ease-in-out, 400 ms).
    void scrollToWidget(QWidget* widget);
    void scrollToTop();

    OverlayHost* overlays() const { return overlays_; }
    SnackBar* snackBar() const { return snackBar_; }
    const std::function<void()>& uidDialogOpener() const { return uidDialogOpener_; }

    // Switches the unreleased-content mode on, logs it and says so in a red snack bar.
    void activateSpoilerMode();

public slots:
    // True once the characters, weapons and artifact sets are loaded.
    void setLoaded(bool loaded);

signals:
    void spoilerModeActivated();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go through the controls in reading order: the app bar, the panels as
    // the grid reads them, then the rest (the speed-dial button).
    bool focusNextPrevChild(bool next) override;

private:
    // Where a widget of the body stands in reading order (see focusNextPrevChild).
    int readingRank(const QWidget* widget) const;
    QWidget* buildLoadingPage();
    QWidget* buildReadyPage();
    void retranslate();
    void updateGridForSize();
    void placeFloatingAction();
    QWidget* gridCell(Panel slot) const;
    void animateScrollTo(int value);

    std::function<void()> uidDialogOpener_;
    std::function<QWidget*()> drawerFactory_;
    bool loaded_ = false;
    QString badgeName_;

    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* loadingIndicator_ = nullptr;
    QWidget* readyPage_ = nullptr;
    QWidget* appBar_ = nullptr;
    QToolButton* drawerButton_ = nullptr;
    AppBarTitle* title_ = nullptr;
    QWidget* appBarShadow_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* body_ = nullptr;
    ResponsiveGridLayout* grid_ = nullptr;
    QWidget* weaponArtifactColumn_ = nullptr;
    QWidget* weaponArtifactContent_ = nullptr;
    QScrollArea* weaponArtifactScroll_ = nullptr;
    QWidget* panels_[6] = {};
    QWidget* floatingAction_ = nullptr;
    OverlayHost* overlays_ = nullptr;
    SnackBar* snackBar_ = nullptr;
    SwipeGestureFilter* swipe_ = nullptr;
};
