#pragma once
// The in-app wiki: a page over the main window with three tabs, the characters, the weapons and
// the artifact sets of the catalogue, each a grid of tiles (see CatalogueList). A tab's list is
// made when the tab is first shown.
#include <QWidget>

#include "wiki/catalogue_lists.h"

class CatalogueList;
class QStackedWidget;
class QTabBar;

class WikiPage : public QWidget {
    Q_OBJECT
  public:
    explicit WikiPage(QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabs_; }
    // The list of a tab, made on first use.
    CatalogueList* list(WikiListKind kind);

  private:
    void showTab(int index);
    void retranslate();

    QTabBar* tabs_;
    QStackedWidget* views_;
    CatalogueList* lists_[3] = {};
};

// Opens the wiki over the window that holds `context`.
void openWikiPage(QWidget* context);
