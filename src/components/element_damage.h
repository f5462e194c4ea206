#pragma once
// The breakdown panel of the damage bonuses.
#include "components/breakdown_panel.h"
#include "panels/panel_models.h"

class ElementDamage : public BreakdownPanel {
  public:
    explicit ElementDamage(QWidget* parent = nullptr)
        : BreakdownPanel(QStringLiteral("elementDamage"), elementDamageView, parent) {}
};
