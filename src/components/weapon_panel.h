#pragma once
// The weapon panel, at the top of the second column: the equipped weapon's picture (a tap opens
// the weapon choice) and the sliders of the weapon's level and refinement. A view of the build
// state, refreshed at most once per event-loop turn.
#include "gui/card.h"

class ShippedPicture;
class QLabel;
class RealSlider;
class StateNotifier;
class TapCard;

class WeaponPanel : public Card {
    Q_OBJECT
  public:
    explicit WeaponPanel(QWidget* parent = nullptr);

    void refresh();

  private:
    StateNotifier* notifier_;
    TapCard* pictureCard_;
    ShippedPicture* picture_;
    QLabel* name_;
    QLabel* levelLabel_;
    RealSlider* levelSlider_;
    QLabel* refinementLabel_;
    RealSlider* refinementSlider_;
};

// The weapon choice: the fixed list of the current character's weapon kind. An entry equips
// its weapon, runs the weapon preset and the engine, and closes the dialog.
void showWeaponChoiceDialog(QWidget* context);
