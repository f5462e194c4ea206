/*
 * Builds the pager row and turns its button clicks into the bar's two signals; setView is the only
 * way in for what the bar shows, and it replaces the label text and both buttons' enabled states
 * together.
 */
#include "gui/pager_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "gui/action_icons.h"
#include "gui/theme.h"

namespace {
// Makes one step button, disabled until a view enables it; its icon takes the theme's primary
// colour as it stands when the button is made.
QToolButton* arrowButton(const QString& name, ActionIcon icon, const char* accessible) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setAccessibleName(QString::fromLatin1(accessible));
    b->setProperty("stepButton", true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(actionIcon(icon, QColor::fromRgba(ThemeController::instance().scheme().primary)));
    b->setIconSize(QSize(24, 24));
    b->setEnabled(false);
    return b;
}
}  // namespace

PagerBar::PagerBar(const QString& name, int width, QWidget* parent)
    : QWidget(parent),
      previous_(
          arrowButton(name + QStringLiteral("Previous"), ActionIcon::arrowLeft, "previous page")),
      text_(new QLabel),
      next_(arrowButton(name + QStringLiteral("Next"), ActionIcon::arrowRight, "next page")) {
    setObjectName(name);
    setFixedWidth(width);
    setMinimumHeight(40);
    text_->setObjectName(name + QStringLiteral("Text"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Equal stretch of 1 on all three parts gives each a third of the fixed width; each button
    // sits centred in its third.
    row->addWidget(previous_, 1, Qt::AlignCenter);
    row->addWidget(text_, 1);
    row->addWidget(next_, 1, Qt::AlignCenter);
    connect(previous_, &QToolButton::clicked, this, &PagerBar::previousRequested);
    connect(next_, &QToolButton::clicked, this, &PagerBar::nextRequested);
    setView(pagerView(1, 1));
}

void PagerBar::setView(const PagerView& view) {
    text_->setText(view.text);
    previous_->setEnabled(view.previousEnabled);
    next_->setEnabled(view.nextEnabled);
}

QString PagerBar::text() const {
    return text_->text();
}
