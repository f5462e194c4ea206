#pragma once
// The statistics column of the main window: the four breakdown panels, the two enemy cards and,
// at its end, the place of the options panel, on a light yellow ground that scrolls. It reads the
// build state, the switch and result variables after every change (at most once per event-loop
// turn) and on every change of language, and updates its widgets in place.
#include <QWidget>

class BasicAttribute;
class CriticalPanel;
class ElementDamage;
class ElementMaster;
class EnemyDefenceCard;
class EnemyResistanceCard;
class OptionsPanel;
class StateNotifier;

class AttributePanel : public QWidget {
    Q_OBJECT
  public:
    // `options` goes at the column's end (the column owns it); a new one with all its tiles
    // when none is given.
    explicit AttributePanel(QWidget* parent = nullptr, OptionsPanel* options = nullptr);

    // Reads the state now (the column also does this by itself after every change).
    void refresh();

    BasicAttribute* basicAttribute() const { return basic_; }
    CriticalPanel* criticalPanel() const { return critical_; }
    ElementDamage* elementDamage() const { return damage_; }
    ElementMaster* elementMaster() const { return master_; }
    EnemyResistanceCard* enemyResistance() const { return resistance_; }
    EnemyDefenceCard* enemyDefence() const { return defence_; }
    OptionsPanel* optionsPanel() const { return options_; }
    int refreshCount() const { return refreshes_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void retranslate();

    BasicAttribute* basic_;
    CriticalPanel* critical_;
    ElementDamage* damage_;
    ElementMaster* master_;
    EnemyResistanceCard* resistance_;
    EnemyDefenceCard* defence_;
    OptionsPanel* options_;
    StateNotifier* notifier_;
    int refreshes_ = 0;
};
