#pragma once
// The support page: over the whole window, in the theme's on-error colour, the program's logo
// (a tap asks for a store review, or opens the store listing where the platform has no review
// prompt; without a listing the page says under the logo that it is not set up and where its
// address goes), an appeal, and a button that opens the sponsor page in the browser (without an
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
    // The message under the logo, shown once a tap has found no store listing to open.
    QLabel* listingNotice() const { return listingNotice_; }

  signals:
    void closeRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void retranslate();
    void tapLogo();

    QAbstractButton* logo_;
    QLabel* title_;
    QLabel* appeal_;
    QPushButton* sponsor_;
    QLabel* notice_ = nullptr;
    QLabel* listingNotice_ = nullptr;
    QWidget* listingBox_ = nullptr;  // the notice with its gap, hidden together
    QToolButton* close_;
};

// Opens the page over the window that holds `context`; `onClosed` runs when it has closed.
void openDonatePage(QWidget* context, std::function<void()> onClosed = {});
