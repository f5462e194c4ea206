/*
 * Builds the pieces the details pages share: a column widget whose layout is handed back through
 * the reference argument, a titled text card, and the page base that takes its colours from its
 * entry's picture. The picture base paints itself with its default colours as soon as it is built.
 * It takes the picture's colours only after followPictureColours has been called, and each time
 * they arrive applyColours repaints the band, the background, the name and the cards.
 */
#include "components/details_sections.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/clamped_text.h"

QWidget* detailsColumn(const QString& objectName, QVBoxLayout*& layout) {
    auto* w = new QWidget;
    w->setObjectName(objectName);
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(10, 0, 10, 10);
    layout->setSpacing(12);
    return w;
}

TextCard::TextCard(QWidget* parent)
    : GradientCard(parent),
      column_(new QVBoxLayout(this)),
      title_(pageLabel(20, QFont::Bold)),
      text_(new ClampedText(10)) {
    column_->setContentsMargins(16, 12, 16, 12);
    column_->setSpacing(8);
    text_->setFont(pixelFont(text_->font(), 15));
    text_->setColour(Qt::white);
    column_->addWidget(title_);
    column_->addWidget(text_);
}

PictureColouredPage::PictureColouredPage(std::string_view kind, const BaseEntity& entity,
                                         QWidget* parent)
    : DetailsPage(kind, entity.id, parent),
      picture_(shareRemotePicture(entity.imageurl, interfaceName(entity))) {
    // At this point name_ is still null, so only the band and the background take the default
    // black colours.
    applyColours();
}

QLabel* PictureColouredPage::makeName(const QString& objectName) {
    name_ = pageLabel(50, QFont::Bold, colours_.dark);
    name_->setObjectName(objectName);
    return name_;
}

void PictureColouredPage::followPictureColours() {
    takePageColours(picture_, this, [this](const PageColours& colours) {
        colours_ = colours;
        applyColours();
    });
}

void PictureColouredPage::applyColours() {
    frame()->band()->setColour(colours_.dark);
    frame()->setBackground(QColor::fromRgba(overWhite(colours_.light.rgba(), 0.2)));
    // Before makeName has run there is no name label, so both the name and colourCards are
    // skipped. Only the band and the background change.
    if (!name_) return;
    setLabelColour(name_, colours_.dark);
    colourCards(colours_.dark);
}
