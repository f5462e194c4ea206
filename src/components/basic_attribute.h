#pragma once
// The breakdown panel of the basic statistics: attack, health, defence, energy recharge, shield
// strength, healing.
#include "components/breakdown_panel.h"
#include "panels/panel_models.h"

class BasicAttribute : public BreakdownPanel {
  public:
    explicit BasicAttribute(QWidget* parent = nullptr)
        : BreakdownPanel(QStringLiteral("basicAttribute"), basicAttributeView, parent) {}
};
