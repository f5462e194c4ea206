#pragma once
// The breakdown panel of elemental mastery and the reactions.
#include "components/breakdown_panel.h"
#include "panels/panel_models.h"

class ElementMaster : public BreakdownPanel {
  public:
    explicit ElementMaster(QWidget* parent = nullptr)
        : BreakdownPanel(QStringLiteral("elementMaster"), elementMasterView, parent) {}
};
