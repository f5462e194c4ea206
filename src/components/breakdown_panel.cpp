/*
 * A card with a title and a list of sections. Refresh runs the model function into the member
 * view_ and shows it. Sections are made only when the view has more of them than exist. Inset
 * sections go into one padded column, made the first time an inset section appears.
 */
#include "components/breakdown_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/breakdown_section.h"
#include "gui/selectable_text.h"

BreakdownPanel::BreakdownPanel(const QString& objectName, Model model, QWidget* parent)
    : Card(parent), model_(model), title_(new QLabel(this)), layout_(new QVBoxLayout(this)) {
    setObjectName(objectName);
    // Inner padding 10 inside the card's shadow margin.
    const int m = shadowMargin + 10;
    setContentsMargins(m, m, m, m);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    title_->setObjectName(QStringLiteral("panelTitle"));
    title_->setTextFormat(Qt::PlainText);
    makeSelectable(title_);
    title_->setAlignment(Qt::AlignHCenter);
    QFont f = title_->font();
    f.setPixelSize(20);
    title_->setFont(f);
    layout_->addWidget(title_);
    layout_->addSpacing(10);
}

void BreakdownPanel::refresh(const PanelContext& c) {
    model_(c, view_);
    show(view_);
}

QString BreakdownPanel::titleText() const {
    return title_->text();
}

void BreakdownPanel::show(const PanelView& v) {
    const QString title = QString::fromStdString(v.title);
    // The title and accessible name are set only when the text changes, so repeat refreshes leave
    // the label untouched.
    if (title_->text() != title) {
        title_->setText(title);
        setAccessibleName(title);
    }
    // A panel's sections are fixed; they are made at the first refresh.
    while (sections_.size() < v.sections.size()) {
        auto* section = new BreakdownSection(this);
        // The inset column sits in the layout where the first inset section falls; every later
        // inset section joins that column.
        if (v.sections[sections_.size()].inset) {
            if (!inset_) {
                auto* column = new QWidget(this);
                inset_ = new QVBoxLayout(column);
                inset_->setContentsMargins(10, 10, 10, 10);
                inset_->setSpacing(0);
                layout_->addWidget(column);
            }
            inset_->addWidget(section);
        } else {
            layout_->addWidget(section);
        }
        sections_.push_back(section);
    }
    // Only the first v.sections.size() sections are updated; any extra ones keep what they last
    // showed.
    for (std::size_t i = 0; i < v.sections.size(); ++i) sections_[i]->show(v.sections[i]);
}
