#pragma once
// The "Rizoz Edad" page: the verified builds and the community builds of the content server,
// page by page, and the user's saved builds, all narrowed by one character filter. A card's
// build can be copied (for "Paste Build"), a posted build opened on the calculator site and a
// saved build deleted. Nothing of the page is kept: each opening starts at "ALL" and page 1.
#include <vector>

#include <QWidget>

#include "utils/community_records.h"
#include "utils/saved_builds.h"

class BuildCard;
class CardStrip;
class ContentLoader;
class OverlayPage;
class PagerBar;
class QComboBox;
class QLabel;

class PanelDojoPage : public QWidget {
    Q_OBJECT
  public:
    explicit PanelDojoPage(QWidget* parent = nullptr);

    // Starts the three loads; call it once the page is in its window (a missing content server
    // is said in the window's snack bar).
    void start();

    // Chooses the filter ("ALL" or a character id) and loads all three strips again; the pages
    // of both server lists stay as they are.
    void setFilter(const QString& filter);
    QString filter() const { return filter_; }
    int page() const { return page_; }
    int vpage() const { return vpage_; }
    int pagenum() const { return pagenum_; }
    int vpagenum() const { return vpagenum_; }

  private:
    void loadVerified();
    void loadCommunity();
    void loadSaved();
    void showPagers();
    BuildCard* serverCard(const DBuild& build, bool verified);
    BuildCard* savedCard(const SavedBuild& saved);
    void copyRecord(const std::string& record);
    void deleteSaved(const SavedBuild& saved);

    QString filter_;
    int page_ = 1;
    int vpage_ = 1;
    int pagenum_ = 1;
    int vpagenum_ = 1;
    bool serverConfigured_ = false;

    QComboBox* filterBox_;
    CardStrip* verifiedStrip_;
    PagerBar* verifiedPager_;
    QWidget* savedSection_;
    CardStrip* savedStrip_;
    CardStrip* communityStrip_;
    PagerBar* communityPager_;
    ContentLoader* verifiedLoader_;
    ContentLoader* communityLoader_;
    std::vector<DBuild> verified_;
    std::vector<DBuild> community_;
    std::vector<SavedBuild> saved_;
};

// Opens the page over the window that holds `context`; nullptr when it has no overlay host.
OverlayPage* openPanelDojoPage(QWidget* context);
