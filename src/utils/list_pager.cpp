#include "utils/list_pager.h"

#include "utils/number_text.h"

PagerView pagerView(int page, int pageCount) {
    PagerView v;
    v.text = QString::fromStdString(numtext::integer(page) + '/' + numtext::integer(pageCount));
    v.previousEnabled = page != 1;
    v.nextEnabled = page != pageCount;
    return v;
}
