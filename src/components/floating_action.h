#pragma once
// The speed-dial menu: the main window's floating button. Pressed, it opens a column of
// labelled entries upward over the window: the damage card, resetting the party and manual
// buffs, the panel analysis, pasting a build and importing by UID, and on windows narrower
// than 1200 pixels (where the panels lie below one another) five entries that scroll the
// window to its panels. It holds no build data of its own.
#include <QList>
#include <QPointer>
#include <QToolButton>

#include "gui/action_icons.h"

class MainFrame;
class QVBoxLayout;

// One entry of the menu: its id (also the end of its object name), its text (a translation
// key) and its icon.
struct SpeedDialEntryInfo {
    const char* id;
    const char* key;
    ActionIcon icon;
    bool narrowOnly;  // shown only while the window is narrower than 1200 pixels
};

class FloatingAction : public QToolButton {
    Q_OBJECT
  public:
    static constexpr int narrowWidth = 1200;

    // The entries shown at a window width, in menu order (the first one next to the button).
    static QList<SpeedDialEntryInfo> entriesFor(int windowWidth);

    // `frame` lends its scroll view and its UID-dialog opener; the button lives on the frame.
    explicit FloatingAction(MainFrame* frame);

    // Opens the menu over the window (the entries for the window's width); returns it.
    QWidget* openMenu();
    QWidget* menu() const { return menu_; }
    void closeMenu();

    // What each entry does, by id; the menu closes first.
    void trigger(const QString& id);

    // Clears the party and manual buff switches and notifies.
    static void resetBuffs();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Out of reach (disabled, looking the same under the dim) while an overlay other than its
    // own menu covers the window; back as it was when that closes.
    void followOverlays();

    MainFrame* frame_;
    QPointer<QWidget> menu_;  // while the menu is open
};
