#pragma once
// The pager under a list that the content server serves page by page: "page/count" between a
// previous-page and a next-page button. The count is whatever the server last said, and a
// server may say 0 or less: a list always has at least its first page, so such a count reads as
// 1. The page reads as its own number even beyond the count (a filter chosen on page 3 of a list
// that has one page asks for page 3, and the strip shows what the server gave for it), so the
// text says which page is on show.
#include <QString>

struct PagerView {
    QString text;
    bool previousEnabled = false;
    bool nextEnabled = false;
};

// Previous is enabled above page 1; next only below the last page (the count, at least 1), so a
// page at or beyond the last one offers no next page.
PagerView pagerView(int page, int pageCount);
