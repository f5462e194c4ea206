#pragma once
// A failure told in the interface language whose reason may be the system's own text.
#include <QString>

// `message` is the expected text with %1 the place and, where the reason is the system's own
// words ("File too large"), %2 that reason: whether `shown` is that message, and the reason it
// gives in place of %2 (empty when `message` has none).
struct ToldFailure {
    bool matches = false;
    QString reason;  // what stands in place of %2
};

inline ToldFailure toldFailure(const QString& shown, const QString& message, const QString& place) {
    const qsizetype reasonAt = message.indexOf(QLatin1String("%2"));
    if (reasonAt < 0) return {shown == message.arg(place), {}};
    const QString before = message.left(reasonAt).arg(place);
    const QString after = message.mid(reasonAt + 2);
    if (!shown.startsWith(before) || !shown.endsWith(after) ||
        shown.size() < before.size() + after.size())
        return {};
    return {true, shown.mid(before.size(), shown.size() - before.size() - after.size())};
}
