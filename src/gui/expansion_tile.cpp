/*
 * A titled section whose checkable header button holds the open state: toggling it shows or hides
 * the body and turns the arrow.
 */
#include "gui/expansion_tile.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "utils/translator.h"

ExpansionTile::ExpansionTile(const QString& titleKey, bool expanded, QWidget* parent)
    : QWidget(parent),
      titleKey_(titleKey),
      header_(new QToolButton),
      body_(new QWidget),
      bodyLayout_(new QVBoxLayout(body_)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    header_->setObjectName(QStringLiteral("tileHeader"));
    header_->setCheckable(true);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bodyLayout_->setContentsMargins(12, 0, 4, 8);
    bodyLayout_->setSpacing(8);
    layout->addWidget(header_);
    layout->addWidget(body_);
    connect(header_, &QToolButton::toggled, this, [this](bool on) {
        body_->setVisible(on);
        header_->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
    });
    // setChecked emits toggled only on a change, and the button starts unchecked, so a closed tile
    // never runs the slot; the next two lines set the body and the arrow directly.
    header_->setChecked(expanded);
    body_->setVisible(expanded);
    header_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    retranslate();
}

bool ExpansionTile::isExpanded() const {
    return header_->isChecked();
}

void ExpansionTile::setExpanded(bool expanded) {
    header_->setChecked(expanded);
}

void ExpansionTile::retranslate() {
    const QString title = translate(titleKey_);
    header_->setText(title);
    header_->setAccessibleName(title);
    // The object name comes from the key, not the translated title, so it stays the same in every
    // language.
    setObjectName(QStringLiteral("tile_") + titleKey_);
}
