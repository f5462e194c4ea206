/*
 * Builds the plain-text labels that the input panels share and formats the text of sub stat rows
 * and slider rows, translating their keys through the interface translator. Each label factory
 * only sets an object name, a size property and plain text format, and leaves its look to whatever
 * reads the "inputText" property.
 */
#include "components/build_input_widgets.h"

#include <QLabel>

#include "gui/selectable_text.h"
#include "gui/wrap_label.h"

#include "utils/number_text.h"
#include "utils/translator.h"

QLabel* makeInputLabel(const QString& objectName, bool large, QWidget* parent, bool selectable) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // The label sets no font of its own; the sizes the header gives (20 and 15) are keyed on this
    // property.
    label->setProperty("inputText", large ? "large" : "small");
    label->setTextFormat(Qt::PlainText);
    if (selectable) makeSelectable(label);
    return label;
}

// Wraps between words inside a fixed width instead of growing, so a long item name takes more
// lines rather than widening its column.
QLabel* makeItemName(const QString& objectName, int width, QWidget* parent) {
    auto* label = new WrapLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("inputText", "small");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(width);
    return label;
}

// The key is read with its explicit size, so it need not end in a null byte. With the key "ATK",
// `percent` set and the value "5.8", the result is the translated "ATK" followed by "%:5.8".
QString subStatLineText(const SubStatText& line) {
    QString text =
        translate(QString::fromUtf8(line.labelKey.data(), qsizetype(line.labelKey.size())));
    if (line.percent) text += QLatin1Char('%');
    text += QLatin1Char(':');
    text += QString::fromStdString(line.value);
    return text;
}

std::string catalogueLanguage() {
    return Translator::instance().languageCode().toStdString();
}

QString sliderRowText(const char* key, long long value) {
    return translate(key) + QStringLiteral(": ") + QString::fromStdString(numtext::integer(value));
}
