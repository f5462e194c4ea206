#pragma once
// A frame drawn just inside a control's edges while it has the keyboard focus, for controls whose
// look has no focus state of its own: the scrolling areas that Tab stops at (the arrow keys then
// scroll them). One frame serves the whole program: it moves to the control that takes the focus.
class QWidget;

// Marks `control` as one that shows the frame while it has the focus.
void showFocusRing(QWidget* control);
