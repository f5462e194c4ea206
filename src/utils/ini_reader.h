#pragma once
// Reads the preferences file: the INI text that QSettings writes, read straight from its bytes.
//
// The reader is strict where QSettings is lenient. QSettings reads anything: a file in UTF-16
// comes back empty, a list whose opening quotation mark was lost comes back as hundreds of
// fragments, and a line "=1" comes back as a key that no write can store again. Here every line
// that is not exactly what QSettings writes (a section, a key with its value, a comment) is left
// out and reported, so the caller can tell a file that read whole from one that did not, and
// keep the latter aside before anything replaces it.
#include <array>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// Larger than this is no preferences file of the program (its saved builds take a few hundred
// kilobytes); it is not read.
inline constexpr qsizetype kIniSizeLimit = qsizetype(64) << 20;

// The program writes about ten keys, one line each. A text of far more keys (besides those the
// caller names) or lines than that is no file of the program's, nor one a person keeps by hand:
// it does not read whole, and of it only the keys the caller names are read, so a file of
// millions of keys costs no more memory than a small one, and little more time than reading past
// its lines. A file that reads whole stays within the limits when the caller's keys are added.
inline constexpr int kIniKeyLimit = 1000;
inline constexpr int kIniLineLimit = 10000;
// The same for the bytes of its other lines: the program's own saved builds, the largest of what
// it writes, take well under a megabyte.
inline constexpr qsizetype kIniOtherBytesLimit = qsizetype(8) << 20;
// Left-out lines kept with their reasons; the others are counted.
inline constexpr std::size_t kIniProblemsKept = 100;
// A list whose value is longer than this is checked when it is read but kept as the file's text,
// and its entries are made only when asked for: a list of millions of short entries would take
// gigabytes as strings, and the few asked for at a time (the oldest and the newest saved builds)
// need not wait for all of them. The store reads with this; a reader may be given less (the fuzz
// entry gives a few bytes, so that its small inputs reach lists held as text).
inline constexpr qsizetype kIniListHeldBytes = qsizetype(4) << 20;

// A list of texts read from the file: held as strings, or, when long (kIniListHeldBytes), as the
// text of its value, shared with the bytes read, whose entries are read again whenever asked for.
class IniTextList {
  public:
    IniTextList() = default;
    IniTextList(QStringList entries);  // NOLINT: a list of strings is one

    qsizetype size() const { return held_ ? entries_.size() : count_; }
    bool isEmpty() const { return size() == 0; }
    // Held as the file's text rather than as strings: then the value's text as read, and
    // whether it also holds entries that are not texts (which its entries leave out).
    bool isText() const { return !held_; }
    QByteArrayView valueText() const { return QByteArrayView(text_.constData() + from_, length_); }
    bool othersLeftOut() const { return othersLeftOut_; }

    // Gives the entries from `from` up to `to` (not included) to `each`, in order, until it
    // returns false; whether it never did. The entries before `from` are read past, not made.
    bool forEach(qsizetype from, qsizetype to,
                 const std::function<bool(const QString& entry)>& each) const;
    QStringList entries(qsizetype from, qsizetype to) const;
    QStringList toList() const { return entries(0, size()); }

    // The same entries, compared one by one: two long lists are never made whole to compare.
    friend bool operator==(const IniTextList& a, const IniTextList& b);

    // Changes, as to a QStringList. A list held as text is changed on its text and stays held
    // so: its other entries keep their bytes, and an appended one takes those QSettings writes
    // for it (iniListEntryText), so a save to a list of millions makes no string of the others.
    // What the text held besides its texts (entries of another kind, a comment) is not kept. A
    // list left with no entry is strings (no text reads back as none), and so is one given an
    // entry that no UTF-8 text holds (a lone surrogate): written, that would read back as
    // another text, which the store's check of every write then tells.
    void append(const QString& entry);
    // Nothing when there is no entry `index`.
    void removeAt(qsizetype index);

  private:
    friend class IniReader;
    // The value's text from `from`, `length` bytes long, `count` entries that are texts;
    // `othersLeftOut`: it also holds entries that are not, which are read past.
    IniTextList(QByteArray text, qsizetype from, qsizetype length, qsizetype count,
                bool othersLeftOut);
    // Makes the text this list's own, holding its texts and nothing else, without entry `skip`
    // (none when negative); a list of no entry is held as strings.
    void rewrite(qsizetype skip);

    bool held_ = true;
    QStringList entries_;
    QByteArray text_;
    qsizetype from_ = 0;
    qsizetype length_ = 0;
    qsizetype count_ = 0;
    bool othersLeftOut_ = false;
    // The text is this list's own and holds its texts and nothing else, to the end of text_:
    // an entry is appended to it in place.
    bool own_ = false;
};
Q_DECLARE_METATYPE(IniTextList)

// `text` as QSettings writes it as an entry of a list (and as a value of its own): escaped, in
// quotation marks where it needs them, a text that begins with "@" or holds a NUL character
// marked as a text.
QByteArray iniListEntryText(const QString& text);

// A value read as a list of texts, whatever its form: a QStringList, a long list kept as text
// (IniTextList), or a text (a list of one entry, as QSettings writes it). Empty when invalid.
IniTextList iniTextList(const QVariant& value);

struct IniProblem {
    int line = 0;  // 1-based
    QString key;   // the key of the line, when it could be read
    QString why;
};

struct IniContent {
    // What could be read: QString values, and QStringList values for lists of texts (a list of
    // one entry reads as a QString, an empty list as an empty QStringList; a long list as an
    // IniTextList).
    std::map<QString, QVariant> values;
    // The first kIniProblemsKept lines left out, in file order, and how many were left out.
    std::vector<IniProblem> problems;
    std::size_t problemLines = 0;
    // Keys named by a left-out line: the first kIniProblemsKept, and every key the caller named.
    QStringList unread;
    // Non-empty when the text as a whole could not be read (not UTF-8, binary, too large); then
    // nothing was read.
    QString unreadable;
    // Non-empty when the text holds far more keys or lines than the program writes; then only
    // the keys the caller named were read.
    QString tooMany;

    bool whole() const { return unreadable.isEmpty() && tooMany.isEmpty() && problemLines == 0; }
    QStringList unreadKeys() const { return unread; }
};

// `kept`: the keys read also from a text of too many keys or lines (plain keys of the general
// section, as the program writes them). `listHeldBytes`: a list whose value is longer is held as
// its text (see kIniListHeldBytes).
IniContent readIniText(QByteArrayView bytes, std::span<const QLatin1String> kept = {},
                       qsizetype listHeldBytes = kIniListHeldBytes);

// The same for a text given piece by piece, however it is cut (a large file is read in pieces,
// never held whole): finish() gives what readIniText gives for the pieces joined.
class IniReader {
  public:
    explicit IniReader(std::span<const QLatin1String> kept = {},
                       qsizetype listHeldBytes = kIniListHeldBytes);
    void add(QByteArrayView bytes);
    // The same for bytes that stay as they are while what is read lives: a long list read from
    // them shares them rather than copying its text (a file read whole at once).
    void addShared(const QByteArray& bytes);
    IniContent finish();

  private:
    void take(QByteArrayView bytes, const QByteArray* owner);
    void start(QByteArrayView bytes, const QByteArray* owner);
    void feed(QByteArrayView bytes, const QByteArray* owner);
    void readLines(QByteArrayView lines, const QByteArray* owner);
    void readLine(QByteArrayView line, qsizetype length);
    bool readLongList(const QString& key, QByteArrayView value);
    void storeLongList(const QString& key, QByteArrayView value, qsizetype count, bool others);
    void problem(QString key, QString why);
    void beyond(const char* why);
    bool kept(const QString& key) const;

    std::span<const QLatin1String> kept_;
    qsizetype listHeldBytes_;
    std::array<bool, 256> firsts_{};  // the first bytes of a section line and of the caller's keys
    IniContent out_;
    QByteArray pending_;  // the start of the text, or of a line whose end has not come yet
    const QByteArray* owner_ = nullptr;  // what holds the lines being read, when it stays
    qsizetype size_ = 0;
    bool started_ = false;
    const char* unreadable_ = nullptr;  // why the text as a whole cannot be read
    bool beyond_ = false;               // past the limits: only the caller's keys are read
    QString section_;                   // "" or "name/"
    int lineNumber_ = 0;
    int otherKeys_ = 0;         // lines of keys the caller did not name
    qsizetype otherBytes_ = 0;  // bytes of all other lines
};

// Why a text did not read whole, kept to be told: the text's own fault, or its first left-out
// line and how many lines were left out.
struct IniFault {
    QString unreadable;
    QString tooMany;
    IniProblem first;
    std::size_t lines = 0;

    // In one line. `word` gives each piece its words: the log keeps them as they are, the player
    // reads them through the translator.
    QString text(QString (*word)(const QString&) = nullptr) const;
};
IniFault faultOf(const IniContent& read);
