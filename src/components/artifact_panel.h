#pragma once
// The artifact panel, below the weapon panel: the pictures of the two chosen sets (a tap opens
// the set choice) and the five slots, each with its main stat, rarity, level and a summary of its
// sub stats (a tap opens the sub-stat dialog). A view of the build state, refreshed at most once
// per event-loop turn.
#include <array>
#include <vector>

#include "artifacts/artifact_enums.h"
#include "calculator/build_inputs.h"
#include "gui/card.h"

class FittedLabel;
class ShippedPicture;
class QComboBox;
class QGridLayout;
class QLabel;
class RealSlider;
class StateNotifier;
class TapCard;

class ArtifactPanel : public Card {
    Q_OBJECT
  public:
    explicit ArtifactPanel(QWidget* parent = nullptr);

    void refresh();

    // Narrower than its rows: the rows give up width to fit, and where even that is not enough
    // each slot's summary goes under the slot (fitToWidth).
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct SlotBox {
        ArtifactType type = ArtifactType::flower;
        QGridLayout* row = nullptr;
        bool wrapped = false;  // the summary under the slot instead of beside it
        QWidget* slotColumn = nullptr;
        TapCard* iconCard = nullptr;
        ShippedPicture* icon = nullptr;
        QLabel* label = nullptr;
        QLabel* mainText = nullptr;
        QComboBox* mainChoice = nullptr;
        std::vector<ArtifactAttr> choiceEntries;  // what the drop-down holds now
        QLabel* starLabel = nullptr;
        RealSlider* starSlider = nullptr;
        QLabel* levelLabel = nullptr;
        RealSlider* levelSlider = nullptr;
        TapCard* summaryCard = nullptr;
        FittedLabel* summary = nullptr;
    };
    struct SetCard {
        TapCard* card = nullptr;
        QLabel* name = nullptr;
        ShippedPicture* picture = nullptr;
        QLabel* text = nullptr;
    };

    QWidget* buildSlot(SlotBox& box);
    // The set row and the slot rows give up width, never grow, to fit a narrow column.
    void fitToWidth(int width);
    // The width of the rarity and level texts, the widest of the five slots.
    int rarityTextWidth() const;
    void refreshSlot(SlotBox& box);
    void retranslate();

    StateNotifier* notifier_;
    std::array<SetCard, 2> sets_{};
    std::array<SlotBox, kArtifactTypeCount> slots_{};
};

// The set choice of side A or B: all 33 sets; an entry chooses its set, runs the set preset and
// the engine, and closes the dialog.
void showArtifactSetDialog(QWidget* context, SetSide side);
