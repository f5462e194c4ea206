#include "gui/labelled_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QWidget* makeLabelledField(const QString& label, QLineEdit* field, QSize size) {
    auto* box = new QWidget;
    box->setFixedSize(size);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* caption = new QLabel(label);
    caption->setProperty("inputText", "small");
    caption->setBuddy(field);
    QFont font = field->font();
    font.setPixelSize(15);
    field->setFont(font);
    if (field->accessibleName().isEmpty()) field->setAccessibleName(label);
    layout->addWidget(caption);
    layout->addWidget(field);
    return box;
}
