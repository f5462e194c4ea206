#pragma once
// The four breakdown panels of the statistics column as pure functions of the build: each fills
// a PanelView (title, and per section its header, rows and bars). The view's section count is
// fixed per panel, so a widget can keep one section widget per entry.
#include "panels/panel_context.h"
#include "panels/panel_view.h"

// Attack, health (with the Bond of Life line), defence, energy recharge, shield strength and
// healing.
void basicAttributeView(const PanelContext& c, PanelView& out);
// Crit rate (with the striped third line of a negative contribution), crit damage, the burst crit
// rate line and the block of the weapon that raises it.
void criticalPanelView(const PanelContext& c, PanelView& out);
// The fourteen damage bonuses: attack kinds, the eight elements, skill, burst and all damage.
void elementDamageView(const PanelContext& c, PanelView& out);
// Elemental mastery and the raise of each of the thirteen reactions.
void elementMasterView(const PanelContext& c, PanelView& out);
