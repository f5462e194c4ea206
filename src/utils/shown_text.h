#pragma once
// Outside text (a server's titles, descriptions and notices) as a label shows it: word-wrapped
// labels lay their whole text out on every size change, so a few megabytes of it (within the
// 4 MiB reply cap) hold the window for minutes. Text longer than any real title or notice is cut.
#include <QString>

inline constexpr qsizetype kMaxShownOutsideChars = 10000;

// `text` unchanged when it has at most `limit` UTF-16 units, else its start up to there (never
// half of a surrogate pair) followed by "…".
QString shownOutsideText(const QString& text, qsizetype limit = kMaxShownOutsideChars);
