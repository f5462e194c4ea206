/*
 * Builds a zero-margin vertical box with a caption label above the given line edit, and sets the
 * field's font to 15 pixels. The box is as wide as the requested size or as the longest expected
 * text needs, whichever is larger. The caption text is set again whenever the language changes,
 * and so is the field's accessible name when it had none.
 */
#include "gui/labelled_field.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/translator.h"

QWidget* makeLabelledField(const QString& label, QLineEdit* field, QSize size,
                           const QString& widest) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* caption = new QLabel;
    caption->setProperty("inputText", "small");
    caption->setBuddy(field);
    QFont font = field->font();
    font.setPixelSize(15);
    field->setFont(font);
    // The text, the field's padding (2 + 2) and inner margins (2 + 2), its text margins, and
    // the caret: otherwise the first character scrolls out of sight.
    const QMargins margins = field->textMargins();
    // An empty widest adds no width. Otherwise, 100 pixels of text with zero text margins needs
    // 110, so a requested width of 90 becomes 110.
    const int textWidth = widest.isEmpty() ? 0
                                           : QFontMetrics(font).horizontalAdvance(widest) + 10 +
                                                 margins.left() + margins.right();
    box->setFixedWidth(std::max(size.width(), textWidth));
    box->setMinimumHeight(size.height());
    // This is checked once, before the caption names the field, so a name the caller set is never
    // overwritten.
    const bool namedByCaption = field->accessibleName().isEmpty();
    followLanguage(caption, [caption, field, label, namedByCaption] {
        caption->setText(translate(label));
        if (namedByCaption) field->setAccessibleName(caption->text());
    });
    layout->addWidget(caption);
    layout->addWidget(field);
    return box;
}
