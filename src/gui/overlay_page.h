#pragma once
// A page opened over the main window: a bar with a back button and the translated title over
// the page's content. Back (or Escape) closes it and shows what was under it again.
#include <functional>

#include <QWidget>

class QLabel;

class OverlayPage : public QWidget {
    Q_OBJECT
  public:
    // `titleKey` is a translation key; the title follows the interface language. Without
    // content the page is empty (a page that is not there yet).
    explicit OverlayPage(const QString& titleKey, QWidget* content = nullptr,
                         QWidget* parent = nullptr);

    // A title that is no translation key (a catalogue name), asked again when the interface
    // language changes.
    void setTitleSource(std::function<QString()> title);

    QString titleKey() const { return titleKey_; }
    QString titleText() const;
    QWidget* content() const { return content_; }

  signals:
    void backRequested();

  private:
    void retranslate();
    QString titleKey_;
    std::function<QString()> titleSource_;
    QLabel* title_;
    QWidget* content_;
};

// Opens a page over the window that holds `context`; nullptr when it has no overlay host.
// `onClosed` runs when the page is closed.
OverlayPage* showOverlayPage(QWidget* context, const QString& titleKey, QWidget* content = nullptr,
                             std::function<void()> onClosed = {});
