#pragma once
// The footer under the panel grid: "Share Build", "Import from uid", "Paste Build" and
// "Save Build", the two sliders that scale the bars of the statistics and damage panels, and a
// credit line for the calculator site. It follows the build state, so the sliders always show
// the current scales.
#include <functional>

#include "gui/card.h"

class QLabel;
class QPushButton;
class RealSlider;
class StateNotifier;

class FooterPanel : public Card {
    Q_OBJECT
  public:
    // `uidDialogOpener` opens the import dialog; without one "Import from uid" does nothing.
    explicit FooterPanel(std::function<void()> uidDialogOpener, QWidget* parent = nullptr);

    RealSlider* statScaleSlider() const { return sliders_[0]; }
    RealSlider* dmgScaleSlider() const { return sliders_[1]; }

    // What the buttons do.
    void share();
    void importFromUid();
    void paste();
    void save();

    // Shows the current scales.
    void refresh();

  private:
    void retranslate();
    // The icons take the ink of the current theme's primary colour, like the labels beside them.
    void recolourIcons();

    std::function<void()> uidDialogOpener_;
    QPushButton* buttons_[4] = {};
    QLabel* sliderLabels_[2] = {};
    RealSlider* sliders_[2] = {};
    QLabel* credit_ = nullptr;
    StateNotifier* notifier_;
};
