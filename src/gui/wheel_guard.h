#pragma once
// A wheel turned over a slider, drop-down or spin box that does not have the keyboard focus
// scrolls the page around it instead of changing the build; once the control has the focus (a
// click or Tab), the wheel changes it as usual, except while the page scrolls (a turn less than
// half a second after the page's last one), when a focused control that comes under the pointer
// is passed by too. One application-wide filter does this for every such control of every
// window, so a panel gets it without doing anything.
class QWidget;

// Installs the filter on the application (once; later calls do nothing). The main window does
// this when it is made.
void installWheelGuard();

// A control the guard covers: a slider (not a scroll bar), a drop-down or a spin box.
bool isWheelGuarded(const QWidget* widget);

// Kept for callers that name their controls; the application-wide guard already covers them.
void guardWheel(QWidget* control);
