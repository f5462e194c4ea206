#pragma once
// The "Rizoz Edad" page: the verified builds and the community builds of the content server,
// page by page, and the user's saved builds, all narrowed by one character filter. A card's
// build can be copied (for "Paste Build"), a posted build opened on the calculator site and a
// saved build deleted. Nothing of the page is kept: each opening starts at "ALL" and page 1.
#include <vector>

#include <QWidget>

#include "utils/community_records.h"
#include "utils/content_requests.h"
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
    int page() const { return community_.page; }
    int vpage() const { return verified_.page; }
    int pagenum() const { return community_.pageCount; }
    int vpagenum() const { return verified_.pageCount; }

  private:
    // One list of the content server: its page on show, the count its last reply gave, the
    // strip and pager that show them, and the builds whose cards show.
    struct ServerList {
        explicit ServerList(BuildList l) : list(l) {}
        BuildList list;
        int page = 1;
        int pageCount = 1;
        CardStrip* strip = nullptr;
        PagerBar* pager = nullptr;
        ContentLoader* loader = nullptr;
        std::vector<DBuild> builds;
    };

    QWidget* serverSection(ServerList& list, const QString& name, const char* headingKey,
                           int loadingHeight);
    void load(ServerList& list);
    void loadSaved();
    BuildCard* serverCard(const DBuild& build, BuildList list);
    BuildCard* savedCard(const SavedBuild& saved);
    void copyRecord(const std::string& record);
    void deleteSaved(const SavedBuild& saved);

    QString filter_;
    bool serverConfigured_ = false;
    QComboBox* filterBox_;
    ServerList verified_;
    ServerList community_;
    QWidget* savedSection_;
    CardStrip* savedStrip_;
    std::vector<SavedBuild> saved_;
};

// Opens the page over the window that holds `context`; nullptr when it has no overlay host.
OverlayPage* openPanelDojoPage(QWidget* context);
