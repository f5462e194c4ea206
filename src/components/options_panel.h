#pragma once
// The options panel: the last card of the statistics column, holding every buff control in
// collapsible tiles (the character's own buffs, weapon, artifact sets, party, manual adjustments,
// custom character). All controls come from the tables of calculator/options_controls.h and are
// made once by one renderer; after each change of the build (at most once per event-loop turn)
// the panel updates labels, selections, texts and visibility in place.
#include <vector>

#include "calculator/buff.h"
#include "calculator/options_controls.h"
#include "calculator/options_layout.h"
#include "gui/card.h"

class ExpansionTile;
class FlowLayout;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class RealSlider;
class StateNotifier;

class OptionsPanel : public Card {
    Q_OBJECT
  public:
    // Whether the tiles are made with the panel or one at a time by buildNextTile() (a start
    // that spreads its work over turns of the event loop).
    enum class Tiles { withPanel, later };
    explicit OptionsPanel(QWidget* parent = nullptr, Tiles tiles = Tiles::withPanel);

    // Makes the next tile of optionsTiles() and shows it as the build stands; false when every
    // tile was already made.
    bool buildNextTile();

    // Reads the state now (the panel also does this by itself after every change).
    void refresh();
    int refreshCount() const { return refreshes_; }
    QString titleText() const;

    // The tiles in panel order, one per entry of optionsTiles() once all are made.
    const std::vector<ExpansionTile*>& tiles() const { return tiles_; }
    ExpansionTile* characterTile() const { return tile("character"); }
    ExpansionTile* weaponTile() const { return tile("weapon"); }
    ExpansionTile* artifactTile() const { return tile("artifact"); }
    ExpansionTile* partyTile() const { return tile("party"); }
    ExpansionTile* manualTile() const { return tile("manual"); }
    ExpansionTile* customTile() const { return tile("custom"); }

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

    ExpansionTile* tile(const char* id) const;
    void addTile(const OptionsTile& layout);
    // Makes the headings, gaps, tables and the buff-list chip row of one tile.
    void buildTile(const OptionsTile& layout, ExpansionTile* tile);
    // Makes the widgets of one table; flow groups put each control into `flow`, column groups
    // one column each. Object names start with `prefix`.
    void addGroups(const std::vector<ControlGroup>& table, QLayout* target, bool flow,
                   const QString& prefix = {});
    QWidget* makeControl(const ControlDesc& desc, const QString& prefix);
    void refreshControl(ControlView& v, const OptionsContext& c);
    void refreshBuffChips();
    void retranslate();

    // A heading line with its translation key.
    struct Heading {
        QLabel* label;
        const char* key;
    };

    QLabel* title_;
    QVBoxLayout* column_;
    std::vector<ExpansionTile*> tiles_;
    std::vector<Heading> headings_;
    QWidget* buffChipRow_ = nullptr;
    FlowLayout* buffChipFlow_ = nullptr;
    std::vector<BuffChip> buffChips_;
    std::vector<ControlView> controls_;
    std::vector<GroupView> groups_;
    StateNotifier* notifier_;
    int refreshes_ = 0;
};
