#include "gui/wrap_label.h"

#include <algorithm>

#include <QEvent>

WrapLabel::WrapLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    forget();
}

void WrapLabel::forget() const {
    heights_.fill({-1, 0});
}

int WrapLabel::heightForWidth(int width) const {
    // QLabel lays its text out at least as wide as its minimum width, whatever width it is
    // asked about: a narrower label (a fixed width made smaller) has other heights.
    if (text() != text_ || minimumWidth() != minimumWidth_) {
        text_ = text();
        minimumWidth_ = minimumWidth();
        forget();
    }
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    // The layouts ask about a few widths in turn (a scrolling column with and without its
    // scroll bar): the newest replaces the oldest.
    std::rotate(heights_.rbegin(), heights_.rbegin() + 1, heights_.rend());
    heights_.front() = {width, QLabel::heightForWidth(width)};
    return heights_.front().second;
}

void WrapLabel::changeEvent(QEvent* event) {
    // A new font or style changes the lines.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) forget();
    QLabel::changeEvent(event);
}
