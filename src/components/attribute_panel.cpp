/*
 * Builds the statistics column and keeps it in step with the build. The constructor stacks the
 * cards in a scroll area and connects the state notifier to refresh and the language change to
 * retranslate. Retranslate rebuilds the enemy choices and then refreshes. Refresh builds one
 * PanelContext and hands it to each breakdown panel; one enemy view feeds both enemy cards.
 */
#include "components/attribute_panel.h"

#include <QPainter>
#include <QVBoxLayout>
#include <exception>

#include "components/basic_attribute.h"
#include "components/critical_panel.h"
#include "components/element_damage.h"
#include "components/element_master.h"
#include "components/enemy_cards.h"
#include "components/options_panel.h"
#include "gui/content_scroll_area.h"
#include "gui/state_notifier.h"
#include "panels/material_colors.h"
#include "utils/logging.h"
#include "utils/translator.h"

AttributePanel::AttributePanel(QWidget* parent, OptionsPanel* options)
    : QWidget(parent),
      basic_(new BasicAttribute),
      critical_(new CriticalPanel),
      damage_(new ElementDamage),
      master_(new ElementMaster),
      resistance_(new EnemyResistanceCard),
      defence_(new EnemyDefenceCard),
      options_(options ? options : new OptionsPanel),
      notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("attributePanel"));

    // The cards draw their shadows in a margin of their own: 6 + 4 around, 4 + 2 + 4 between.
    const auto [scroll, content, column] = ContentScrollArea::fill(
        this, QStringLiteral("attributeScroll"), QMargins(6, 6, 6, 6), 2);
    // This list sets the top-to-bottom order of the cards; the stretch after it keeps them at the
    // top.
    for (QWidget* w : std::initializer_list<QWidget*>{basic_, critical_, damage_, master_,
                                                      resistance_, defence_, options_})
        column->addWidget(w);
    column->addStretch(1);

    connect(notifier_, &StateNotifier::changed, this, &AttributePanel::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this,
            &AttributePanel::retranslate);
    // Called here to fill every card once at construction.
    retranslate();
}

void AttributePanel::retranslate() {
    // The choices are set before refresh, so the resistance card's list is in the new language
    // when its view arrives.
    resistance_->setChoices(enemyChoices(catalogueEnv()));
    refresh();
}

void AttributePanel::refresh() {
    // Counted before the try, so refreshes that fail are counted too.
    ++refreshes_;
    try {
        const PanelContext c(GlobalState::instance(), switches(), results(), catalogueEnv());
        basic_->refresh(c);
        critical_->refresh(c);
        damage_->refresh(c);
        master_->refresh(c);
        // Filled once and shown on both enemy cards, so the two cards read the same values.
        EnemyCardsView enemy;
        enemyCardsView(c, enemy);
        resistance_->showView(enemy);
        defence_->showView(enemy);
    } catch (const std::exception& e) {
        // Nothing a panel reads should throw; if it does, the column keeps what it showed.
        logger().error(std::string("statistics column: ") + e.what());
    }
}

void AttributePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(mc::yellow50));
}
