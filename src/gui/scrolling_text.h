#pragma once
// A plain text that the user can select, in an area that scrolls when the text is taller than
// its box. The area and the label are transparent, so the box behind them shows through.
#include <QString>

class QScrollArea;

// The label inside is named `labelName`.
QScrollArea* scrollingPlainText(const QString& text, const QString& labelName);
