#pragma once
// The "Recommended Video" page: the content server's recommended videos, 24 a page, each a card
// with its preview picture, title, author and description and the buttons "Open Video" and
// "Open Build". Each opening starts at page 1.
#include <vector>

#include <QWidget>

#include "utils/community_records.h"

class ContentLoader;
class ListFailureNotice;
class OverlayPage;
class PagerBar;
class ProgressRing;
class QScrollArea;

class VideoPage : public QWidget {
    Q_OBJECT
  public:
    explicit VideoPage(QWidget* parent = nullptr);

    // Starts the page count and page 1 of the list; call it once the page is in its window.
    void start();

    int page() const { return page_; }
    int pagenum() const { return pagenum_; }

  private:
    void loadPage();
    void showVideos(std::vector<DVideo>&& videos);
    QWidget* videoCard(const DVideo& video);

    int page_ = 1;
    int pagenum_ = 1;
    bool serverConfigured_ = false;
    PagerBar* pager_;
    QWidget* loadingBox_;
    ProgressRing* ring_;
    ListFailureNotice* failure_;
    QScrollArea* grid_;
    ContentLoader* listLoader_;
    ContentLoader* countLoader_;
};

// Opens the page over the window that holds `context`; nullptr when it has no overlay host.
OverlayPage* openVideoPage(QWidget* context);
