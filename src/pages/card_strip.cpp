/*
 * Shows one of three things: a progress ring in a fixed-height box, a failure notice, or a
 * horizontally scrolling row of cards. showCards sizes every card slot from the first card's size
 * hint and lays the cards side by side, card i starting at x = i × slot width. In lazy mode, cards
 * are made only for the slots under the viewport, and this check runs again whenever the scroll
 * bar moves or the viewport is resized.
 */
#include "pages/card_strip.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/progress_ring.h"
#include "gui/theme.h"
#include "pages/list_failure_notice.h"

CardStrip::CardStrip(const QString& name, int loadingHeight, QWidget* parent)
    : QWidget(parent),
      loadingHeight_(loadingHeight),
      loadingBox_(new QWidget),
      ring_(new ProgressRing(QColor::fromRgba(ThemeController::instance().scheme().primary))),
      notice_(new ListFailureNotice(name + QStringLiteral("Failure"))),
      row_(new QScrollArea) {
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    loadingBox_->setFixedHeight(loadingHeight_);
    auto* centre = new QHBoxLayout(loadingBox_);
    centre->addWidget(ring_, 0, Qt::AlignCenter);
    ring_->setObjectName(name + QStringLiteral("Loading"));
    column->addWidget(loadingBox_);
    column->addWidget(notice_);

    row_->setObjectName(name + QStringLiteral("Row"));
    row_->setFrameShape(QFrame::NoFrame);
    row_->setWidgetResizable(false);
    row_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    row_->viewport()->setAutoFillBackground(false);
    row_->viewport()->installEventFilter(this);
    connect(row_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CardStrip::makeVisible);
    column->addWidget(row_);
    showLoading();
}

void CardStrip::showLoading() {
    row_->hide();
    notice_->hide();
    loadingBox_->show();
    show();
}

void CardStrip::showNothing() {
    loadingBox_->hide();
    notice_->hide();
    row_->hide();
    hide();
}

void CardStrip::showFailure(const RequestFault& fault) {
    loadingBox_->hide();
    row_->hide();
    notice_->showFailure(fault);
    show();
}

// The strip counts as loading only while both the strip and its ring box are shown; showFailure
// and showCards hide the box.
bool CardStrip::isLoading() const {
    return !isHidden() && !loadingBox_->isHidden();
}

void CardStrip::showCards(int count, Factory make, bool lazy) {
    factory_ = std::move(make);
    // A negative count is treated as zero cards.
    cards_.assign(std::size_t(std::max(count, 0)), nullptr);
    content_ = new QWidget;
    content_->setObjectName(objectName() + QStringLiteral("Cards"));
    // takeWidget hands back the previous content widget, so deleting it also deletes every card
    // placed in it.
    delete row_->takeWidget();
    slot_ = QSize(0, 0);
    if (!cards_.empty()) {
        // Every card has the first one's size.
        QWidget* first = factory_(0);
        slot_ = first->sizeHint();
        place(0, first);
    }
    // For example, 5 cards 300 wide make content 1500 wide; with no cards it is 0 by 0.
    content_->setFixedSize(slot_.width() * int(cards_.size()), slot_.height());
    row_->setWidget(content_);
    content_->setAutoFillBackground(false);  // the page's tint shows between the cards
    // The row is made tall enough for the cards plus the horizontal scroll bar below them.
    row_->setFixedHeight(slot_.height() + row_->horizontalScrollBar()->sizeHint().height());
    loadingBox_->hide();
    notice_->hide();
    row_->show();
    show();
    if (lazy)
        makeVisible();
    else
        for (int i = 1; i < cardCount(); ++i) this->make(i);
}

void CardStrip::make(int index) {
    // A place that already holds a card is never made twice.
    if (!cards_[std::size_t(index)]) place(index, factory_(index));
}

void CardStrip::place(int index, QWidget* card) {
    card->setParent(content_);
    card->setGeometry(QRect(QPoint(index * slot_.width(), 0), slot_));
    card->show();
    cards_[std::size_t(index)] = card;
}

void CardStrip::makeVisible() {
    // This also prevents a division by zero when the first card's size hint has zero width.
    if (cards_.empty() || slot_.width() <= 0) return;
    const int left = row_->horizontalScrollBar()->value();
    // For example, with a slot of 300, a scroll value of 450 and a viewport 700 wide, first = 1
    // and last = 1150 / 300 = 3, so cards 1 to 3 are made.
    const int first = std::clamp(left / slot_.width(), 0, cardCount() - 1);
    const int last =
        std::clamp((left + row_->viewport()->width()) / slot_.width(), 0, cardCount() - 1);
    for (int i = first; i <= last; ++i) make(i);
}

bool CardStrip::eventFilter(QObject* watched, QEvent* event) {
    // A wider viewport can bring more places into view without any change in the scroll value.
    if (watched == row_->viewport() && event->type() == QEvent::Resize) makeVisible();
    return QWidget::eventFilter(watched, event);
}
