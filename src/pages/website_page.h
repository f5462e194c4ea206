#pragma once
// The toolbox: a page over the main window with three tabs, each an outside site players use,
// with the site's picture (fetched by address, its width following the window's height) and a
// button that opens the site in the browser. A site whose address is not set up shows its
// button disabled, no picture, and says on the page which site is not set up and where its
// address goes.
#include <QList>
#include <QWidget>
#include <vector>

#include "utils/outside_sites.h"

class ImageView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

class WebsitePage : public QWidget {
    Q_OBJECT
  public:
    explicit WebsitePage(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabs_; }
    QPushButton* button(int tab) const { return buttons_.value(tab); }
    ImageView* picture(int tab) const { return pictures_.value(tab); }
    // The message under a disabled button (hidden when the site has an address).
    QLabel* notice(int tab) const { return notices_.value(tab); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void retranslate();
    void sizePictures();

    std::vector<ToolboxSite> sites_;
    QTabBar* tabs_;
    QStackedWidget* views_;
    QList<QPushButton*> buttons_;
    QList<ImageView*> pictures_;
    QList<QLabel*> notices_;
};

void openWebsitePage(QWidget* context);
