#pragma once
// A panel in its place in the main window's grid, which gives it the panel height only in a
// window wider than 1200 pixels.
#include "components/main_frame.h"
#include "support/gui_fixture.h"

struct GridHeights {
    bool placed = false;  // the frame shows the panel in the slot
    int panel = 0;        // the panel's height
    int handedDown = 0;   // the panel height of the frame
};

// Puts `panel` (the frame takes it) in `slot` of a window `width` × 1000 and reads the heights.
inline GridHeights heightsInGrid(MainFrame::Panel slot, QWidget* panel, int width) {
    MainFrame frame;
    frame.setPanel(slot, panel);
    if (!guitest::showLoaded(frame, width, 1000)) return {};
    return {frame.panel(slot) == panel, panel->height(), frame.panelHeight()};
}
