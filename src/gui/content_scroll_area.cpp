/*
 * Makes a vertically scrolling area report its content's height as its own: sizeHint and
 * heightForWidth measure the content widget plus the frame on both sides, while minimumSizeHint
 * stays small so that a parent with less room still gets a scrolling view. When the content asks
 * for a new layout, the area calls updateGeometry, so the layout around it measures again whenever
 * the content changes.
 */
#include "gui/content_scroll_area.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/focus_ring.h"

ContentScrollArea::ContentScrollArea(QWidget* parent) : QScrollArea(parent) {
    // The content is stretched to the viewport's width, so its heightForWidth is asked at the
    // width it will really have.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    showFocusRing(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ContentScrollArea::setContent(QWidget* content) {
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

ContentScrollArea::Column ContentScrollArea::fill(QWidget* owner, const QString& name,
                                                  QMargins margins, int spacing) {
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new ContentScrollArea;
    area->setObjectName(name);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    area->setContent(content);
    outer->addWidget(area);
    return {area, content, column};
}

QSize ContentScrollArea::sizeHint() const {
    const QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    const QSize content = w->sizeHint().expandedTo(w->minimumSizeHint());
    return {content.width() + frame, content.height() + frame};
}

QSize ContentScrollArea::minimumSizeHint() const {
    return {60, 40};
}

bool ContentScrollArea::hasHeightForWidth() const {
    return widget() != nullptr;
}

// Example: a frame width of 1 and a width of 300 measure the content at 298, and a content height
// of 500 gives 502.
int ContentScrollArea::heightForWidth(int width) const {
    const QWidget* w = widget();
    if (!w) return QScrollArea::heightForWidth(width);
    const int frame = 2 * frameWidth();
    const int inner = width - frame;
    const int h = w->hasHeightForWidth() ? w->heightForWidth(inner) : w->sizeHint().height();
    return qMax(h, w->minimumSizeHint().height()) + frame;
}

bool ContentScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The content's size hint changed: the layout around must ask again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
