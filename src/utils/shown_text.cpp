#include "utils/shown_text.h"

QString shownOutsideText(const QString& text) {
    if (text.size() <= kMaxShownOutsideChars) return text;
    qsizetype cut = kMaxShownOutsideChars;
    if (text.at(cut).isLowSurrogate()) --cut;  // keeps a character whole
    return text.left(cut) + QChar(0x2026);
}
