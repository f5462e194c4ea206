/*
 * Cuts overlong outside text at a UTF-16 limit and appends an ellipsis.
 */
#include "utils/shown_text.h"

QString shownOutsideText(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text;
    qsizetype cut = limit;
    if (text.at(cut).isLowSurrogate()) --cut;  // keeps a character whole
    return text.left(cut) + QChar(0x2026);
}
