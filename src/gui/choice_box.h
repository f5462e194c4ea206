#pragma once
// A drop-down that fits a narrow place: the chosen entry wraps onto as many lines as the box is
// high enough for, in a slightly smaller font where it must, and is shortened with "…" only past
// that (the full text is the tool tip). The opened list is as wide as its longest entry, but
// never wider than the window, and stays inside it.
#include <QComboBox>

#include "gui/fitted_text.h"

class ChoiceBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ChoiceBox(QWidget* parent = nullptr);

    void showPopup() override;

    // The chosen entry as it is drawn: its lines and their font.
    FittedText shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textField() const;
};
