#pragma once
// Overlays inside the main window: the drawer, dialogs and the speed-dial menu. Each overlay
// is a layer over the window with a scrim; a tap on the scrim or Escape closes the top one
// (when it is dismissible). Nothing here blocks in a nested event loop: opening returns at
// once and `onClosed` runs when the overlay goes away.
#include <functional>
#include <vector>

#include <QColor>
#include <QPointer>
#include <QWidget>

class OverlayHost : public QWidget {
    Q_OBJECT
public:
    enum class Placement {
        centre,       // at the panel's size hint, centred (dialogs)
        left,         // full height at the left edge (the drawer)
        bottomRight,  // at the panel's size hint above the bottom-right corner (speed-dial menu)
        fill,         // the whole window (pages opened over the main window)
    };
    struct Options {
        Placement placement = Placement::centre;
        QColor scrim = QColor(0, 0, 0, 138);
        bool dismissible = true;
        std::function<void()> onClosed;
    };

    // Covers `window` (the window's content widget) and follows its size.
    explicit OverlayHost(QWidget* window);

    // The host of the window that holds `context` (nullptr when there is none).
    static OverlayHost* of(QWidget* context);

    // Shows `panel` above every open overlay and takes ownership of it.
    void open(QWidget* panel, Options options);
    // Closes the overlay that shows `panel` (the panel is deleted later) and runs its onClosed.
    void close(QWidget* panel);
    // Closes the overlay whose panel is `widget` or holds it; nothing when none does.
    void closeHolding(const QWidget* widget);
    // Closes the top overlay; false when none is open.
    bool closeTop();
    void closeAll();

    int count() const { return static_cast<int>(layers_.size()); }
    QWidget* top() const;

    // A simple dialog: an opaque card with the translated title over `content`, which scrolls
    // when it is taller than the window. Returns the dialog's card.
    QWidget* showDialog(QWidget* content, const QString& titleKey = {}, std::function<void()> onClosed = {});
    // The drawer: `content` in a white panel 304 pixels wide at the left edge.
    QWidget* showDrawer(QWidget* content, std::function<void()> onClosed = {});

signals:
    void overlayClosed(QWidget* panel);
    // An overlay opened or closed (after its onClosed has run).
    void layersChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Backtab go round the controls of the top overlay: nothing under its dim is
    // reached from the keyboard either.
    bool focusNextPrevChild(bool next) override;

private:
    struct Layer {
        QWidget* scrim;
        QPointer<QWidget> panel;
        Options options;
    };
    void placeAll();
    void place(const Layer& layer);
    std::vector<Layer> layers_;
};
