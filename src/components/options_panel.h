#pragma once
// The options panel: the last card of the statistics column, holding every buff control in
// collapsible tiles (the character's own buffs, weapon, artifact sets, party, manual adjustments,
// custom character). All controls come from the tables of calculator/options_controls.h and are
// made once by one renderer; after each change of the build (at most once per event-loop turn)
// the panel updates labels, selections, texts and visibility in place.
#include <vector>

#include "calculator/buff.h"
#include "calculator/options_controls.h"
#include "gui/card.h"

class ExpansionTile;
class FlowLayout;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class RealSlider;
class StateNotifier;

class OptionsPanel : public Card {
    Q_OBJECT
  public:
    explicit OptionsPanel(QWidget* parent = nullptr);

    // Reads the state now (the panel also does this by itself after every change).
    void refresh();
    int refreshCount() const { return refreshes_; }
    QString titleText() const;

    ExpansionTile* characterTile() const { return characterTile_; }
    ExpansionTile* weaponTile() const { return weaponTile_; }
    ExpansionTile* artifactTile() const { return artifactTile_; }
    ExpansionTile* partyTile() const { return partyTile_; }
    ExpansionTile* manualTile() const { return manualTile_; }
    ExpansionTile* customTile() const { return customTile_; }

  private:
    struct ControlView {
        BoundControl b;
        QWidget* item = nullptr;  // what is shown or hidden
        QAbstractButton* chip = nullptr;
        QLineEdit* edit = nullptr;
        QLabel* caption = nullptr;  // field label or text line
        RealSlider* slider = nullptr;
        QComboBox* dropDown = nullptr;
        QWidget* captioned = nullptr;  // a text line's slider or drop-down: named after it
    };
    struct GroupView {
        const ControlGroup* group;
        std::vector<QWidget*> items;
        std::vector<std::size_t> controls;  // indexes into controls_
    };
    // A chip of a data-driven constellation buff of the current character.
    struct BuffChip {
        Buff buff;
        QPushButton* chip;
    };

    // Makes the widgets of one table; flow groups put each control into `flow`, column groups
    // one column each. Object names start with `prefix`.
    void addGroups(const std::vector<ControlGroup>& table, QLayout* target, bool flow,
                   const QString& prefix = {});
    QWidget* makeControl(const ControlDesc& desc, const QString& prefix);
    void buildCharacterTile();
    void buildPartyTile();
    void refreshControl(ControlView& v, const OptionsContext& c);
    void refreshBuffChips();
    void retranslate();

    QLabel* title_;
    QLabel* weaponHeading_;
    QLabel* artifactHeading_;
    ExpansionTile* characterTile_;
    ExpansionTile* weaponTile_;
    ExpansionTile* artifactTile_;
    ExpansionTile* partyTile_;
    ExpansionTile* manualTile_;
    ExpansionTile* customTile_;
    QLabel* talentsHeading_ = nullptr;
    QLabel* constellationHeading_ = nullptr;
    QWidget* buffChipRow_ = nullptr;
    FlowLayout* buffChipFlow_ = nullptr;
    std::vector<BuffChip> buffChips_;
    QLabel* resonanceHeading_ = nullptr;
    QLabel* memberHeading_ = nullptr;
    QLabel* teamWeaponHeading_ = nullptr;
    std::vector<ControlView> controls_;
    std::vector<GroupView> groups_;
    StateNotifier* notifier_;
    int refreshes_ = 0;
};
