#pragma once
// The character panel, the first column of the main window: the wiki button, the current
// character's element and name over its splash picture, and the five sliders of its level,
// talent levels and constellation. A view of the build state: it refreshes from the state at
// most once per event-loop turn and writes through the state's notifying setters.
#include <array>

#include <QImage>
#include <QWidget>

class ContentScrollArea;
class ShippedPicture;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class RealSlider;
class StateNotifier;

class CharacterBasic : public QWidget {
    Q_OBJECT
  public:
    explicit CharacterBasic(QWidget* parent = nullptr);

    // Reads every shown value from the build state (what each notification does).
    void refresh();

    // The splash picture of the current character, painted behind the content when the image
    // source has it.
    QString splashPath() const { return splashPath_; }
    bool showsSplash() const { return !splash_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void retranslate();
    void fitName();

    StateNotifier* notifier_;
    QPushButton* wikiButton_;
    ContentScrollArea* scroll_;
    QFrame* namePlate_;
    QHBoxLayout* plate_;
    ShippedPicture* elementIcon_;
    QLabel* name_;
    int namePx_ = 0;  // the name's font size, set by fitName() for this name and room
    QString fittedName_;
    int fittedRoom_ = -1;
    std::array<QLabel*, 5> rowLabels_{};
    std::array<RealSlider*, 5> sliders_{};
    QString splashPath_;
    QImage splash_;
};
