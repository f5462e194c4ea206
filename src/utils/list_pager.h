#pragma once
// The pager under a list that the content server serves page by page: "page/count" between a
// previous-page and a next-page button. The count is whatever the server last said, so the
// text can read "1/0" or "3/1"; the buttons follow the page and the count as they stand.
#include <QString>

struct PagerView {
    QString text;
    bool previousEnabled = false;
    bool nextEnabled = false;
};

// Previous is disabled on page 1, next while the page equals the count.
PagerView pagerView(int page, int pageCount);
