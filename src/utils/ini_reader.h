#pragma once
// Reads the preferences file: the INI text that QSettings writes, read straight from its bytes.
//
// The reader is strict where QSettings is lenient. QSettings reads anything: a file in UTF-16
// comes back empty, a list whose opening quotation mark was lost comes back as hundreds of
// fragments, and a line "=1" comes back as a key that no write can store again. Here every line
// that is not exactly what QSettings writes (a section, a key with its value, a comment) is left
// out and reported, so the caller can tell a file that read whole from one that did not, and
// keep the latter aside before anything replaces it.
#include <map>
#include <vector>

#include <QByteArrayView>
#include <QString>
#include <QVariant>

// Larger than this is no preferences file of the program (its saved builds take a few hundred
// kilobytes); it is not read.
inline constexpr qsizetype kIniSizeLimit = qsizetype(64) << 20;

struct IniProblem {
    int line = 0;  // 1-based
    QString key;   // the key of the line, when it could be read
    QString why;
};

struct IniContent {
    // What could be read: QString values, and QStringList values for lists of texts (a list of
    // one entry reads as a QString, an empty list as an empty QStringList).
    std::map<QString, QVariant> values;
    // The lines left out, in file order.
    std::vector<IniProblem> problems;
    // Non-empty when the text as a whole could not be read (not UTF-8, binary, too large); then
    // nothing was read.
    QString unreadable;

    bool whole() const { return unreadable.isEmpty() && problems.empty(); }
    // Keys named by a left-out line that have no value now.
    QStringList unreadKeys() const;
};

IniContent readIniText(QByteArrayView bytes);

// Why a text did not read whole, kept to be told: the text's own fault, or its first left-out
// line and how many lines were left out.
struct IniFault {
    QString unreadable;
    IniProblem first;
    std::size_t lines = 0;

    // In one line. `word` gives each piece its words: the log keeps them as they are, the player
    // reads them through the translator.
    QString text(QString (*word)(const QString&) = nullptr) const;
};
IniFault faultOf(const IniContent& read);
