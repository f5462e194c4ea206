#pragma once
// A drop-down that fits a narrow place: the chosen entry is shortened with "…" when it does not
// fit (the full text is the tool tip) and the opened list is as wide as its longest entry.
#include <QComboBox>

class ChoiceBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ChoiceBox(QWidget* parent = nullptr);

    void showPopup() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
