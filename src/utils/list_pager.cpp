/*
 * Builds the pager strip's "page/count" text and its button states from the page number and the
 * server's count.
 */
#include "utils/list_pager.h"

#include <algorithm>

#include "utils/number_text.h"

PagerView pagerView(int page, int pageCount) {
    const int last = std::max(pageCount, 1);
    PagerView v;
    v.text = QString::fromStdString(numtext::integer(page) + '/' + numtext::integer(last));
    v.previousEnabled = page > 1;
    v.nextEnabled = page < last;
    return v;
}
