#pragma once
// The breakdown panel of crit rate and crit damage.
#include "components/breakdown_panel.h"
#include "panels/panel_models.h"

class CriticalPanel : public BreakdownPanel {
  public:
    explicit CriticalPanel(QWidget* parent = nullptr)
        : BreakdownPanel(QStringLiteral("criticalPanel"), criticalPanelView, parent) {}
};
