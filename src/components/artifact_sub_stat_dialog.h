#pragma once
// The sub stats of one artifact slot: per kind a check box (at most four on), the value with
// arrows that step it, and a slider. Every change is written at once; the dialog shows the
// state again straight after its own change and after any other change of the build.
#include <array>

#include <QWidget>

#include "artifacts/artifact_enums.h"

class QCheckBox;
class QLabel;
class QToolButton;
class RealSlider;
class StateNotifier;

class ArtifactSubStatDialog : public QWidget {
    Q_OBJECT
  public:
    explicit ArtifactSubStatDialog(ArtifactType slot, QWidget* parent = nullptr);

    ArtifactType slot() const { return slot_; }
    void refresh();

  private:
    struct Row {
        ArtifactAttr kind;
        QCheckBox* on;
        QToolButton* down;
        QLabel* text;
        QToolButton* up;
        RealSlider* slider;
    };

    ArtifactType slot_;
    StateNotifier* notifier_;
    std::array<Row, 10> rows_{};
};

// Opens the dialog of a slot over the main window.
void showArtifactSubStatDialog(QWidget* context, ArtifactType slot);
