#pragma once
// Small pieces shared by the character, weapon and artifact panels and their dialogs.
#include <string>

#include <QString>

#include "calculator/sub_stat_inputs.h"

class QLabel;
class QWidget;

// A black label of the input panels: font size 20 (large) or 15, selectable with the mouse
// unless it sits on something the player taps (a choice list's entry).
QLabel* makeInputLabel(const QString& objectName, bool large, QWidget* parent = nullptr,
                       bool selectable = true);

// The name of an equipped item beside its picture: font size 15, centred, wrapping between
// words within `width`; a tap on it goes to the picture's card.
QLabel* makeItemName(const QString& objectName, int width, QWidget* parent = nullptr);

// "<translated label>[%]:<value>", the text of a sub stat in the summary and the dialog.
QString subStatLineText(const SubStatText& line);

// The catalogue's language code of the interface ("en", "zh", "ja").
std::string catalogueLanguage();

// "<translated key>: <value>", the text beside every slider.
QString sliderRowText(const char* key, long long value);
