#pragma once
// A store of one saved-builds list of millions of short entries, as large as a store may be:
// written piece by piece, as a copy of it held by the test would blur what the program takes.
#include <QByteArray>
#include <QFile>
#include <QString>

// Entry i of such a list: three letters or digits, neighbours told apart.
inline QByteArray hugeEntry(qint64 i) {
    static const char kSymbols[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr qint64 kCodes = 62 * 62 * 62;
    const qint64 code = (i * 7919) % kCodes;
    const char entry[] = {kSymbols[code / (62 * 62)], kSymbols[code / 62 % 62],
                          kSymbols[code % 62]};
    return QByteArray(entry, 3);
}

// The text before the list in such a store, and where entry i begins in it.
inline constexpr QByteArrayView kHugeListStart = "[General]\nitems=";
inline qint64 hugeEntryAt(qint64 i) {
    return kHugeListStart.size() + 5 * i;
}

// A store of one list of `entries` entries hugeEntry(0), hugeEntry(1) …, as QSettings writes
// it.
inline bool writeHugeList(const QString& path, qint64 entries) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray piece = kHugeListStart.toByteArray();
    for (qint64 i = 0; i < entries; ++i) {
        if (i > 0) piece += ", ";
        piece += hugeEntry(i);
        if (piece.size() >= (1 << 20) || i + 1 == entries) {
            if (i + 1 == entries) piece += '\n';
            if (f.write(piece) != piece.size()) return false;
            piece.resize(0);
        }
    }
    return true;
}
