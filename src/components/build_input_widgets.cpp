#include "components/build_input_widgets.h"

#include <QLabel>

#include "utils/number_text.h"
#include "utils/translator.h"

QLabel* makeInputLabel(const QString& objectName, bool large, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("inputText", large ? "large" : "small");
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* makeItemName(const QString& objectName, int width, QWidget* parent) {
    QLabel* label = makeInputLabel(objectName, false, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    label->setTextInteractionFlags(Qt::NoTextInteraction);  // a tap goes to the card
    return label;
}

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
