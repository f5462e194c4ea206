#pragma once
// The support page: over the whole window, in the theme's on-error colour, the program's logo
// (a tap asks for a store review, or opens the store listing where the platform has no review
// prompt), an appeal, and a button that opens the sponsor page in the browser (without an
// address: disabled, and the page says so and where the address goes). Its own close button in
// the top right corner closes it.
#include <functional>

#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;

class DonatePage : public QWidget {
    Q_OBJECT
  public:
    explicit DonatePage(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {100000, 100000}; }

    // The message under the sponsor button (hidden when the sponsor page has an address).
    QLabel* notice() const { return notice_; }

  signals:
    void closeRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void retranslate();

    QAbstractButton* logo_;
    QLabel* title_;
    QLabel* appeal_;
    QPushButton* sponsor_;
    QLabel* notice_ = nullptr;
    QToolButton* close_;
};

// Opens the page over the window that holds `context`; `onClosed` runs when it has closed.
void openDonatePage(QWidget* context, std::function<void()> onClosed = {});
