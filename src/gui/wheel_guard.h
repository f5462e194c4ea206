#pragma once
// A wheel turned over a slider or drop-down that does not have the keyboard focus scrolls the
// page around it instead of changing the build; once the control has the focus (a click or
// Tab), the wheel changes it as usual.
class QWidget;

void guardWheel(QWidget* control);
