#pragma once
// The damage card dialog: the 1090 × 800 card of the current build (never scaled; a narrower
// dialog scrolls it sideways), a note field whose text the card shows in its buff box, and
// "Save Card", which writes the card as a PNG into the Downloads folder. The card reads the build
// when the dialog opens; only the note changes it while it is open.
#include <QWidget>

#include "panels/card_model.h"

class CardCanvas;
class QLineEdit;
class QPushButton;
class QScrollArea;

class CharacterCard : public QWidget {
    Q_OBJECT
  public:
    explicit CharacterCard(QWidget* parent = nullptr);

    const CardModel& model() const { return model_; }
    QWidget* canvas() const;

    // The card at this widget's device pixel ratio into the Downloads folder; says how it went
    // in a snack bar.
    void saveCard();

    QSize sizeHint() const override;

  private:
    void rebuild();

    CardModel model_;
    CardCanvas* canvas_;
    QScrollArea* strip_;
    QLineEdit* note_;
    QPushButton* save_;
};

// Opens the card as a dialog over the window that holds `context`; returns the dialog (nullptr
// when that window has no overlays).
QWidget* showCharacterCard(QWidget* context);
