#include "utils/ini_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringList>

#include "utils/huge_pages.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView v) {
    while (!v.isEmpty() && isBlank(v.front())) v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back())) v.chop(1);
    return v;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

int hexDigit(char c) {
    return hexDigit(QChar(QLatin1Char(c)));
}

// A key as QSettings writes it: "%XX" and "%UXXXX" stand for one character, "\" for "/".
QString unescapedKey(QByteArrayView text) {
    const QString decoded = QString::fromUtf8(text);
    QString out;
    out.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar c = decoded[i];
        if (c == QLatin1Char('\\')) {
            out += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c == QLatin1Char('%')) {
            qsizetype first = i + 1;
            int digits = 2;
            if (first < decoded.size() && decoded[first] == QLatin1Char('U')) {
                ++first;
                digits = 4;
            }
            if (first + digits <= decoded.size()) {
                int value = 0;
                bool ok = true;
                for (int d = 0; d < digits && ok; ++d) {
                    const int h = hexDigit(decoded[first + d]);
                    ok = h >= 0;
                    value = value * 16 + h;
                }
                if (ok) {
                    out += QChar(char16_t(value));
                    i = first + digits;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// "a//b/" and "a/b" are one key to QSettings: no empty parts, no slash at either end.
QString normalizedKey(const QString& key) {
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

constexpr std::array<bool, 256> stopsAt(std::string_view characters) {
    std::array<bool, 256> stops{};
    for (char c : characters) stops[static_cast<unsigned char>(c)] = true;
    return stops;
}
constexpr std::array<bool, 256> kQuotedStops = stopsAt("\"\\");
constexpr std::array<bool, 256> kPlainStops = stopsAt("\"\\,;");

// One value: a text, or a list of texts separated by commas, each entry plain or in quotation
// marks, with the escapes QSettings writes. Anything else is an error, not a guess.
class ValueReader {
  public:
    explicit ValueReader(QByteArrayView v)
        : v_(v),
          buffer_(std::min<qsizetype>(v.size(), 4096), Qt::Uninitialized),
          decoder_(QStringDecoder::Utf8,
                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom) {}

    // The entries, or an error in `error`; `list` tells a list from a single text.
    QStringList read(bool* list, QString* error) {
        QStringList entries;
        *list = false;
        for (bool more = true; more;) {
            QStringView entry;
            if (!next(&entry, &more, error)) return {};
            entries.append(entry.toString());
            *list = *list || more;
        }
        return entries;
    }

    // The next entry, in the reader's buffer until the next call; `more` tells whether another
    // follows (not at the end, nor at ";" and a comment after it). False at an error.
    bool next(QStringView* entry, bool* more, QString* error) {
        skipBlanks();
        begin_ = out_ = keep_ = buffer_.data();
        if (i_ < v_.size() && v_[i_] == '"') {
            if (!quoted(error)) return false;
        } else if (!plain(error)) {
            return false;
        }
        *entry = QStringView(begin_, keep_ - begin_);
        *more = i_ < v_.size() && v_[i_] == ',';
        if (*more) ++i_;
        return true;
    }

  private:
    void skipBlanks() {
        while (i_ < v_.size() && isBlank(v_[i_])) ++i_;
    }

    // Room for `count` more units. One entry at a time is decoded here, so the buffer grows to
    // the longest entry, not to the whole list.
    void reserve(qsizetype count) {
        const qsizetype used = out_ - begin_;
        if (used + count <= buffer_.size()) return;
        const qsizetype kept = keep_ - begin_;
        buffer_.resize(std::max(used + count, buffer_.size() * 2));
        begin_ = buffer_.data();
        out_ = begin_ + used;
        keep_ = begin_ + kept;
    }

    // Bytes up to the next character in `stops` (all ASCII, so never inside a UTF-8 sequence).
    // Runs are short (a record's every quotation mark is escaped) and nearly always ASCII, which
    // is widened here; only the others go through the decoder.
    void run(const std::array<bool, 256>& stops) {
        const char* const begin = v_.data() + i_;
        const char* const end = v_.data() + v_.size();
        const char* p = begin;
        unsigned char high = 0;
        for (; p != end && !stops[static_cast<unsigned char>(*p)]; ++p)
            high |= static_cast<unsigned char>(*p);
        i_ += p - begin;
        reserve(p - begin);
        if (high < 0x80) {
            for (const char* q = begin; q != p; ++q) *out_++ = QChar(char16_t(*q));
        } else {
            out_ = decoder_.appendToBuffer(out_, QByteArrayView(begin, p - begin));
        }
    }

    bool quoted(QString* error) {
        ++i_;
        for (;;) {
            run(kQuotedStops);
            if (i_ >= v_.size()) {
                *error = QStringLiteral("a quotation mark that is never closed");
                return false;
            }
            if (v_[i_] == '"') break;
            if (!escape(error)) return false;
        }
        ++i_;
        keep_ = out_;
        skipBlanks();
        if (i_ < v_.size() && v_[i_] != ',' && v_[i_] != ';') {
            *error = QStringLiteral("text after a quoted entry");
            return false;
        }
        return true;
    }

    // A plain entry ends at a comma or a comment; blanks around it are not part of it.
    bool plain(QString* error) {
        for (;;) {
            QChar* before = out_;
            run(kPlainStops);
            if (out_ != before) {
                QChar* last = out_;
                while (last != before &&
                       (last[-1] == QLatin1Char(' ') || last[-1] == QLatin1Char('\t')))
                    --last;
                if (last != before) keep_ = last;
            }
            if (i_ >= v_.size() || v_[i_] == ',' || v_[i_] == ';') return true;
            if (v_[i_] == '"') {
                *error = QStringLiteral("a quotation mark inside an entry");
                return false;
            }
            if (!escape(error)) return false;
            keep_ = out_;
        }
    }

    // At a backslash: one escaped character.
    bool escape(QString* error) {
        ++i_;
        if (i_ >= v_.size()) {
            *error = QStringLiteral("a backslash at the end of the line");
            return false;
        }
        const char c = v_[i_++];
        char16_t code = 0;
        switch (c) {
            case 'a':
                code = '\a';
                break;
            case 'b':
                code = '\b';
                break;
            case 'f':
                code = '\f';
                break;
            case 'n':
                code = '\n';
                break;
            case 'r':
                code = '\r';
                break;
            case 't':
                code = '\t';
                break;
            case 'v':
                code = '\v';
                break;
            case '"':
            case '?':
            case '\'':
            case '\\':
                code = char16_t(c);
                break;
            case 'x': {
                if (!number(16, &code, error)) return false;
                break;
            }
            default:
                if (c >= '0' && c <= '7') {
                    --i_;
                    if (!number(8, &code, error)) return false;
                    break;
                }
                *error = QStringLiteral("an unknown escape");
                return false;
        }
        reserve(1);
        *out_++ = QChar(code);
        return true;
    }

    // Digits of an escape, as many as follow (as QSettings reads them).
    bool number(int base, char16_t* code, QString* error) {
        unsigned value = 0;
        qsizetype digits = 0;
        for (; i_ < v_.size(); ++i_, ++digits) {
            const int d = hexDigit(v_[i_]);
            if (d < 0 || d >= base) break;
            value = value * unsigned(base) + unsigned(d);
            if (value > 0xFFFF) {
                *error = QStringLiteral("an escape past the largest character");
                return false;
            }
        }
        if (digits == 0) {
            *error = QStringLiteral("an escape without digits");
            return false;
        }
        *code = char16_t(value);
        return true;
    }

    QByteArrayView v_;
    qsizetype i_ = 0;
    QString buffer_;  // the entry being read; no byte gives more than one UTF-16 unit
    QChar* begin_ = nullptr;
    QChar* out_ = nullptr;
    QChar* keep_ = nullptr;  // the end of the entry without trailing blanks
    QStringDecoder decoder_;
};

// QSettings marks values that are not texts with a leading "@" ("@Variant(...)",
// "@ByteArray(...)"), doubles the "@" of a text that starts with one, and writes a text that
// holds a NUL character as "@String(...)".
bool isStringForm(QStringView entry) {
    return entry.startsWith(QLatin1String("@String(")) && entry.endsWith(QLatin1Char(')'));
}

bool isText(QStringView entry) {
    return !entry.startsWith(QLatin1Char('@')) || entry.startsWith(QLatin1String("@@")) ||
           isStringForm(entry);
}

QStringView textOf(QStringView entry) {
    if (isStringForm(entry)) return entry.mid(8, entry.size() - 9);
    return entry.startsWith(QLatin1Char('@')) ? entry.mid(1) : entry;
}

// A list of millions of short entries is passed a block of bytes at a time where it can be: in
// a block without '"', '\\', ';' and '@', every comma ends a plain text and begins another.
constexpr qsizetype kPlainBlock = 64;

// The bytes of `w` that equal `c`, each as 0x80 (and the others as 0).
constexpr std::uint64_t bytesEqual(std::uint64_t w, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t x = w ^ (kOnes * static_cast<unsigned char>(c));
    return ~(((x & kLow) + kLow) | x | kLow);
}

// Whether the kPlainBlock bytes at `p` are such a block; then `commas` is how many commas it
// holds and `after` where the bytes after its last one begin (unset when it holds none). Eight
// bytes are looked at at once.
bool plainBlock(const char* p, qsizetype* commas, qsizetype* after) {
    std::uint64_t others = 0;
    int n = 0;
    for (qsizetype i = 0; i < kPlainBlock; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + i, 8);
        others |=
            bytesEqual(w, '"') | bytesEqual(w, '\\') | bytesEqual(w, ';') | bytesEqual(w, '@');
        n += std::popcount(bytesEqual(w, ','));
    }
    if (others != 0) return false;
    *commas = n;
    if (n > 0) {
        qsizetype last = kPlainBlock - 1;
        while (p[last] != ',') --last;
        *after = last + 1;
    }
    return true;
}

// Counts the entries of a list value from its start for as long as each is a plain entry or a
// quoted one with no escape but "\\" and a character (as QSettings writes texts), never beginning
// with "@": every one of those is a text. Returns where the first other entry begins, or -1 when
// all were counted; `list` tells whether a comma was met.
qsizetype countPlainEntries(QByteArrayView v, qsizetype* count, bool* list) {
    static constexpr std::array<bool, 256> kPlainEscapes = stopsAt("abfnrtv\"?'\\");
    const auto byte = [&v](qsizetype i) { return static_cast<unsigned char>(v[i]); };
    const qsizetype size = v.size();
    qsizetype p = 0;
    for (;;) {
        const qsizetype entry = p;
        while (p < size && isBlank(v[p])) ++p;
        if (p < size && v[p] == '@') return entry;
        if (p < size && v[p] == '"') {
            ++p;
            if (p < size && v[p] == '@') return entry;
            for (;;) {
                while (p < size && !kQuotedStops[byte(p)]) ++p;
                if (p >= size) return entry;  // never closed: the reader tells
                if (v[p] == '"') break;
                if (p + 1 >= size || !kPlainEscapes[byte(p + 1)]) return entry;
                p += 2;
            }
            ++p;
            while (p < size && isBlank(v[p])) ++p;
            if (p < size && v[p] != ',' && v[p] != ';') return entry;
        } else {
            // A plain text here; from it, as many plain blocks as follow.
            qsizetype commas = 0;
            qsizetype ended = 0;
            qsizetype after = -1;
            for (qsizetype at = 0;
                 p + kPlainBlock <= size && plainBlock(v.data() + p, &commas, &at);
                 p += kPlainBlock) {
                ended += commas;
                if (commas > 0) after = p + at;
            }
            if (after >= 0) {
                // From the start of the entry after the last comma, which may be of any kind.
                *count += ended;
                *list = true;
                p = after;
                continue;
            }
            while (p < size && !kPlainStops[byte(p)]) ++p;
            if (p < size && (v[p] == '"' || v[p] == '\\')) return entry;
        }
        ++*count;
        if (p >= size || v[p] == ';') return -1;
        *list = true;
        ++p;  // the comma
    }
}

// The entries of a long list kept as text, one by one: those that are texts, as texts.
class ListCursor {
  public:
    explicit ListCursor(QByteArrayView value) : reader_(value) {}
    // The next entry; false past the last one.
    bool next(QStringView* entry) {
        QString error;
        while (more_) {
            QStringView read;
            // The text was read whole when the list was: it reads the same again.
            if (!reader_.next(&read, &more_, &error)) return more_ = false;
            if (!isText(read)) continue;
            *entry = textOf(read);
            return true;
        }
        return false;
    }

  private:
    ValueReader reader_;
    bool more_ = true;
};

// The entries of a list value that read whole, found from their bytes without being made: each
// from its first byte to its last, without the blanks around it. The bytes were read whole
// before, so a quoted entry ends at the first '"' that no '\\' escapes, a plain one at the first
// ',' or ';' that no '\\' escapes (an escape is '\\' and one character, with digits that are no
// stops, and never a blank).
class EntrySpans {
  public:
    explicit EntrySpans(QByteArrayView value) : v_(value) {}

    bool next(qsizetype* from, qsizetype* to) {
        if (done_) return false;
        const char* const v = v_.data();
        const qsizetype size = v_.size();
        qsizetype p = at_;
        while (p < size && isBlank(v[p])) ++p;
        *from = p;
        qsizetype end = 0;
        if (p < size && v[p] == '"') {
            for (++p; p < size && v[p] != '"'; ++p)
                if (v[p] == '\\') ++p;
            end = p = std::min(p + 1, size);
            while (p < size && v[p] != ',' && v[p] != ';') ++p;
        } else {
            for (; p < size && v[p] != ',' && v[p] != ';'; ++p)
                if (v[p] == '\\') ++p;
            end = p = std::min(p, size);
            while (end > *from && isBlank(v[end - 1])) --end;
        }
        *to = end_ = end;
        done_ = p == size || v[p] == ';';
        at_ = p + 1;
        return true;
    }

    // Passes `count` entries, or those that are left when fewer are. Runs of plain texts go a
    // block at a time (see plainBlock).
    void skip(qsizetype count) {
        const char* const v = v_.data();
        const qsizetype size = v_.size();
        while (count > 0 && !done_) {
            qsizetype p = at_;
            while (p < size && isBlank(v[p])) ++p;
            if (p < size && v[p] != '"') {
                qsizetype commas = 0;
                qsizetype after = -1;
                for (qsizetype at = 0;
                     p + kPlainBlock <= size && plainBlock(v + p, &commas, &at) && commas < count;
                     p += kPlainBlock) {
                    count -= commas;
                    if (commas > 0) after = p + at;
                }
                if (after >= 0) {
                    at_ = after;
                    continue;
                }
                // Inside the plain text still, which ends as ever.
                at_ = p;
            }
            qsizetype from = 0;
            qsizetype to = 0;
            next(&from, &to);
            --count;
        }
    }

    // Where the entry after the last one given (or passed) begins; meaningful until the last
    // entry was given.
    qsizetype rest() const { return at_; }
    // Where the last entry given ended.
    qsizetype end() const { return end_; }
    bool done() const { return done_; }

    // Whether the entry [from, to) is a text (see isText): one is made only when it begins with
    // "@", or with an escape, which may stand for one.
    bool isText(qsizetype from, qsizetype to) const {
        const qsizetype first = from < to && v_[from] == '"' ? from + 1 : from;
        if (first >= to || (v_[first] != '@' && v_[first] != '\\')) return true;
        ValueReader reader(v_.sliced(from, to - from));
        QStringView entry;
        bool more = false;
        QString error;
        return reader.next(&entry, &more, &error) && ::isText(entry);
    }

  private:
    QByteArrayView v_;
    qsizetype at_ = 0;
    qsizetype end_ = 0;
    bool done_ = false;
};

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Where the line from `pos` ends: at its "\n" or "\r", or at the end of the bytes. Found by the
// library's search, which takes a list of megabytes on one line far faster than a byte at a time.
qsizetype lineEnd(QByteArrayView bytes, qsizetype pos) {
    const char* const begin = bytes.data();
    const void* lf = std::memchr(begin + pos, '\n', std::size_t(bytes.size() - pos));
    const qsizetype end = lf ? static_cast<const char*>(lf) - begin : bytes.size();
    const void* cr = std::memchr(begin + pos, '\r', std::size_t(end - pos));
    return cr ? static_cast<const char*>(cr) - begin : end;
}

}  // namespace

IniTextList::IniTextList(QStringList entries) : entries_(std::move(entries)) {}

QByteArray iniListEntryText(const QString& text) {
    // How QSettings tells a text from values of other kinds ("@Variant(…)").
    QString value = text;
    if (value.contains(QChar(u'\0')))
        value = QStringLiteral("@String(") + value + QLatin1Char(')');
    else if (value.startsWith(QLatin1Char('@')))
        value.prepend(QLatin1Char('@'));
    QByteArray out;
    out.reserve(value.size() + 2);
    bool quoted = false;
    // After an escape by number, a digit that follows is escaped too, so it is not taken for
    // one more digit of that number.
    bool escapeDigit = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        quoted = quoted || c == ';' || c == ',' || c == '=';
        if (escapeDigit && c < 0x80 && hexDigit(char(c)) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeDigit = false;
        switch (c) {
            case u'\0':
                out += "\\0";
                escapeDigit = true;
                break;
            case u'\a':
                out += "\\a";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            case u'\v':
                out += "\\v";
                break;
            case u'"':
            case u'\\':
                out += '\\';
                out += char(c);
                break;
            default:
                if (c <= 0x1F) {
                    out += "\\x" + QByteArray::number(c, 16);
                    escapeDigit = true;
                } else if (c < 0x80) {
                    out += char(c);
                } else {
                    // A character beyond ASCII as UTF-8, with the other half of its pair.
                    const qsizetype n = value[i].isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
                    out += QStringView(value).sliced(i, n).toUtf8();
                    i += n - 1;
                }
        }
    }
    if (quoted || out.startsWith(' ') || out.endsWith(' ')) {
        out.prepend('"');
        out.append('"');
    }
    return out;
}

namespace {
// A build record the program saves takes a few kilobytes.
constexpr qsizetype kRoomToAppend = qsizetype(64) << 10;
}  // namespace

void IniTextList::rewrite(qsizetype skip) {
    const QByteArrayView value = valueText();
    QByteArray out;
    // With room for an entry appended in place, as a save appends one after removing another.
    out.reserve(length_ + kRoomToAppend);
    preferHugePages(out.data(), out.capacity());
    // Runs of entries kept are copied whole, with what stands between their entries.
    bool joined = false;  // a run is in `out` (which an empty entry leaves empty)
    const auto put = [&](qsizetype from, qsizetype to) {
        if (joined) out += ", ";
        out += value.sliced(from, to - from);
        joined = true;
    };
    const auto withoutBlanks = [&value](qsizetype from, qsizetype to) {
        while (to > from && isBlank(value[to - 1])) --to;
        return to;
    };
    EntrySpans spans(value);
    qsizetype count = 0;
    if (!othersLeftOut_) {
        // Every entry a text: the run before entry `skip` and the one after it, found without
        // passing the entries one by one.
        count = count_ - (skip >= 0 ? 1 : 0);
        qsizetype first = 0;
        while (first < value.size() && isBlank(value[first])) ++first;
        qsizetype tail = first;
        if (skip >= 0) {
            if (skip > 0) {
                spans.skip(skip);
                // Up to the comma after entry skip - 1.
                put(first, withoutBlanks(first, spans.rest() - 1));
            }
            qsizetype from = 0;
            qsizetype to = 0;
            spans.next(&from, &to);
            tail = spans.done() ? -1 : spans.rest();
        }
        while (tail >= 0 && tail < value.size() && isBlank(value[tail])) ++tail;
        if (tail >= 0) {
            qsizetype tailEnd = withoutBlanks(tail, value.size());
            if (value.sliced(tail).contains(';')) {
                // Maybe a comment after the last entry.
                spans.skip(count_);
                tailEnd = spans.end();
            }
            put(tail, tailEnd);
        }
    } else {
        qsizetype runFrom = -1;
        qsizetype runTo = 0;
        qsizetype index = 0;
        for (qsizetype from = 0, to = 0; spans.next(&from, &to);) {
            if (!spans.isText(from, to) || index++ == skip) {
                if (runFrom >= 0) put(runFrom, runTo);
                runFrom = -1;
                continue;
            }
            if (runFrom < 0) runFrom = from;
            runTo = to;
            ++count;
        }
        if (runFrom >= 0) put(runFrom, runTo);
    }
    if (count == 0) {
        // Written as text, no entry would read back as one empty entry.
        *this = IniTextList(QStringList{});
        return;
    }
    text_ = std::move(out);
    from_ = 0;
    length_ = text_.size();
    count_ = count;
    othersLeftOut_ = false;
    own_ = true;
}

void IniTextList::append(const QString& entry) {
    if (held_) {
        entries_.append(entry);
        return;
    }
    const QByteArray bytes = iniListEntryText(entry);
    ValueReader reader(bytes);
    QStringView read;
    bool more = false;
    QString error;
    if (!reader.next(&read, &more, &error) || more || !::isText(read) || textOf(read) != entry) {
        *this = IniTextList(toList() << entry);
        return;
    }
    if (!own_) rewrite(-1);
    if (held_) {
        // It held no text: this one is the whole list.
        *this = IniTextList(bytes, 0, bytes.size(), 1, false);
        own_ = true;
        return;
    }
    text_ += ", ";
    text_ += bytes;
    length_ = text_.size();
    ++count_;
}

void IniTextList::removeAt(qsizetype index) {
    if (index < 0 || index >= size()) return;
    if (held_)
        entries_.removeAt(index);
    else
        rewrite(index);
}

IniTextList::IniTextList(QByteArray text, qsizetype from, qsizetype length, qsizetype count,
                         bool othersLeftOut)
    : held_(false),
      text_(std::move(text)),
      from_(from),
      length_(length),
      count_(count),
      othersLeftOut_(othersLeftOut) {}

bool IniTextList::forEach(qsizetype from, qsizetype to,
                          const std::function<bool(const QString& entry)>& each) const {
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size());
    if (held_) {
        for (qsizetype i = from; i < to; ++i)
            if (!each(entries_[i])) return false;
        return true;
    }
    // The entries before `from` are passed by their bytes (the newest of millions are a few
    // hundredths of a second away), and read from there.
    const QByteArrayView value = valueText();
    qsizetype i = 0;
    qsizetype at = 0;
    if (from > 0) {
        EntrySpans spans(value);
        if (othersLeftOut_) {
            for (qsizetype begin = 0, end = 0; i < from && spans.next(&begin, &end);)
                if (spans.isText(begin, end)) ++i;
        } else {
            spans.skip(from);
            i = from;
        }
        if (spans.done()) return true;
        at = spans.rest();
    }
    ListCursor cursor(value.sliced(at));
    QStringView entry;
    for (; i < to && cursor.next(&entry); ++i)
        if (!each(entry.toString())) return false;
    return true;
}

QStringList IniTextList::entries(qsizetype from, qsizetype to) const {
    if (held_) return entries_.mid(from, std::max<qsizetype>(0, to - std::max<qsizetype>(from, 0)));
    QStringList out;
    out.reserve(std::max<qsizetype>(0, std::min(to, size()) - from));
    forEach(from, to, [&out](const QString& entry) {
        out.append(entry);
        return true;
    });
    return out;
}

bool operator==(const IniTextList& a, const IniTextList& b) {
    if (a.size() != b.size()) return false;
    if (a.held_ && b.held_) return a.entries_ == b.entries_;
    const QByteArrayView aText(a.text_.constData() + a.from_, a.length_);
    const QByteArrayView bText(b.text_.constData() + b.from_, b.length_);
    if (!a.held_ && !b.held_ && a.othersLeftOut_ == b.othersLeftOut_ && aText == bText) return true;
    if (a.held_ != b.held_) {
        const IniTextList& held = a.held_ ? a : b;
        qsizetype i = 0;
        return (a.held_ ? b : a).forEach(0, a.size(), [&](const QString& entry) {
            return entry == held.entries_[i++];
        });
    }
    ListCursor x(aText);
    ListCursor y(bText);
    QStringView ex;
    QStringView ey;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!x.next(&ex) || !y.next(&ey) || ex != ey) return false;
    }
    return true;
}

IniTextList iniTextList(const QVariant& value) {
    if (!value.isValid()) return {};
    if (value.typeId() == QMetaType::QStringList) return IniTextList(value.toStringList());
    if (value.typeId() == qMetaTypeId<IniTextList>()) return value.value<IniTextList>();
    return IniTextList(QStringList{value.toString()});
}

IniContent readIniText(QByteArrayView bytes, std::span<const QLatin1String> kept,
                       qsizetype listHeldBytes) {
    IniReader reader(kept, listHeldBytes);
    reader.add(bytes);
    return reader.finish();
}

IniReader::IniReader(std::span<const QLatin1String> kept, qsizetype listHeldBytes)
    : kept_(kept), listHeldBytes_(listHeldBytes) {
    firsts_['['] = true;
    for (const QLatin1String& k : kept_)
        if (!k.isEmpty()) firsts_[static_cast<unsigned char>(k.front().toLatin1())] = true;
}

bool IniReader::kept(const QString& key) const {
    for (const QLatin1String& k : kept_)
        if (key == k) return true;
    return false;
}

void IniReader::add(QByteArrayView bytes) {
    take(bytes, nullptr);
}

void IniReader::addShared(const QByteArray& bytes) {
    take(bytes, &bytes);
}

void IniReader::take(QByteArrayView bytes, const QByteArray* owner) {
    size_ += bytes.size();
    if (size_ > kIniSizeLimit) unreadable_ = "it is larger than 64 MiB";
    if (unreadable_) {
        // Binary data tells more than text that is not UTF-8; nothing tells more than these.
        if (unreadable_ == std::string_view("it is not UTF-8 text") && bytes.contains('\0'))
            unreadable_ = "it holds binary data";
        return;
    }
    if (!started_) {
        // The first bytes tell UTF-16 text and the mark of UTF-8.
        if (pending_.isEmpty() && bytes.size() >= 3) return start(bytes, owner);
        pending_.append(bytes);
        if (pending_.size() >= 3) {
            const QByteArray first = std::exchange(pending_, {});
            start(first, &first);
        }
        return;
    }
    if (bytes.contains('\0')) {
        unreadable_ = "it holds binary data";
        return;
    }
    feed(bytes, owner);
}

void IniReader::start(QByteArrayView bytes, const QByteArray* owner) {
    started_ = true;
    const bool utf16Mark = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const bool utf16Text = bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0');
    if (utf16Mark || utf16Text) {
        unreadable_ = "it is UTF-16 text, not UTF-8";
        return;
    }
    if (bytes.contains('\0')) {
        unreadable_ = "it holds binary data";
        return;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    feed(bytes, owner);
}

// Lines are read once their end has come: "\n", "\r\n" or a lone "\r" (so a "\r" at the end of
// a piece waits for the next piece).
void IniReader::feed(QByteArrayView bytes, const QByteArray* owner) {
    if (!pending_.isEmpty()) {
        qsizetype end = 0;
        while (end < bytes.size() && !isLineEnd(bytes[end])) ++end;
        if (end == bytes.size() || (bytes[end] == '\r' && end + 1 == bytes.size())) {
            pending_.append(bytes);
            return;
        }
        end += (bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1;
        pending_.append(bytes.first(end));
        const QByteArray line = std::exchange(pending_, {});
        readLines(line, &line);
        if (unreadable_) return;
        bytes = bytes.sliced(end);
    }
    qsizetype cut = bytes.size();
    while (cut > 0 && !isLineEnd(bytes[cut - 1])) --cut;
    if (cut == bytes.size() && cut > 0 && bytes[cut - 1] == '\r') {
        --cut;
        while (cut > 0 && !isLineEnd(bytes[cut - 1])) --cut;
    }
    readLines(bytes.first(cut), owner);
    pending_.append(bytes.sliced(cut));
}

IniContent IniReader::finish() {
    if (!started_) {
        const QByteArray first = std::exchange(pending_, {});
        start(first, &first);
    }
    if (!unreadable_ && !pending_.isEmpty()) {
        const QByteArray last = std::exchange(pending_, {});
        readLines(last, &last);
    }
    if (unreadable_) {
        IniContent none;
        none.unreadable = QString::fromLatin1(unreadable_);
        return none;
    }
    if (beyond_) {
        // What was read before the limits were reached is no more the program's than the rest.
        std::erase_if(out_.values, [&](const auto& kv) { return !kept(kv.first); });
        out_.unread.removeIf([&](const QString& key) { return !kept(key); });
    }
    return std::move(out_);
}

void IniReader::problem(QString key, QString why) {
    ++out_.problemLines;
    if (!key.isEmpty() && !out_.unread.contains(key) &&
        (std::size_t(out_.unread.size()) < kIniProblemsKept || kept(key)))
        out_.unread.append(key);
    if (out_.problems.size() < kIniProblemsKept)
        out_.problems.push_back({lineNumber_, std::move(key), std::move(why)});
}

void IniReader::beyond(const char* why) {
    if (!beyond_) out_.tooMany = QString::fromLatin1(why);
    beyond_ = true;
}

// Whole lines: each with its end, but for the last line of the text. `owner`: what holds them,
// when it stays as it is.
void IniReader::readLines(QByteArrayView bytes, const QByteArray* owner) {
    // Lines end with ASCII characters, which are never part of a longer UTF-8 sequence: lines
    // are UTF-8 text one by one exactly when they are as a whole.
    if (!bytes.isValidUtf8()) {
        unreadable_ = "it is not UTF-8 text";
        return;
    }
    owner_ = owner;
    const auto forget = qScopeGuard([this] { owner_ = nullptr; });
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype end = lineEnd(bytes, pos);
        const qsizetype next =
            end +
            ((end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
        const QByteArrayView line = trimmed(bytes.sliced(pos, end - pos));
        // Past the limits only a section or a key of the caller's is worth a look.
        if (!beyond_ || (!line.isEmpty() && firsts_[static_cast<unsigned char>(line.front())]))
            readLine(line, std::min(next, bytes.size()) - pos);
        else
            ++lineNumber_;
        pos = next;
    }
}

void IniReader::readLine(QByteArrayView line, qsizetype length) {
    ++lineNumber_;
    if (lineNumber_ > kIniLineLimit && !beyond_)
        beyond("it holds far more lines than this program writes");
    bool keptKey = false;
    const auto other = qScopeGuard([&] {
        if (keptKey) return;
        otherBytes_ += length;
        if (otherBytes_ > kIniOtherBytesLimit && !beyond_)
            beyond("it is far larger than this program writes");
    });

    if (line.isEmpty() || line.front() == ';') return;
    if (line.front() == '[') {
        const qsizetype close = line.indexOf(']');
        if (close < 0) {
            // Taken as a section, a line cut short would file every later key under it.
            problem({}, QStringLiteral("a section that is never closed"));
            return;
        }
        const QByteArrayView after = trimmed(line.sliced(close + 1));
        if (!after.isEmpty() && after.front() != ';') {
            problem({}, QStringLiteral("text after a section"));
            return;
        }
        const QByteArrayView name = trimmed(line.sliced(1, close - 1));
        if (name.compare("general", Qt::CaseInsensitive) == 0)
            section_.clear();
        else if (beyond_)
            section_ = QStringLiteral("/");  // holds no key the program writes: not worth a name
        else if (name.compare("%general", Qt::CaseInsensitive) == 0)
            section_ = QString::fromLatin1(name.sliced(1)) + QLatin1Char('/');
        else
            section_ = unescapedKey(name) + QLatin1Char('/');
        return;
    }
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) {
        // "#" starts a comment for people who edit the file by hand; it carries nothing.
        if (line.front() != '#')
            problem({}, QStringLiteral("a line that is neither a key nor a section"));
        return;
    }
    const QByteArrayView keyText = trimmed(line.first(equals));
    // Told straight from the bytes: past the limits nothing else is read of a line.
    if (section_.isEmpty())
        for (const QLatin1String& k : kept_)
            if (keyText.size() == k.size() && keyText == QByteArrayView(k.data(), k.size()))
                keptKey = true;
    if (!keptKey && ++otherKeys_ > kIniKeyLimit && !beyond_)
        beyond("it holds far more keys than this program writes");
    if (beyond_ && !keptKey) return;
    if (keyText.contains('"')) {
        problem({}, QStringLiteral("a quotation mark in a key"));
        return;
    }
    const QString key = normalizedKey(section_ + unescapedKey(keyText));
    if (key.isEmpty()) {
        problem({}, QStringLiteral("an empty key, which cannot be written back"));
        return;
    }
    const QByteArrayView valueText = line.sliced(equals + 1);
    if (valueText.size() > listHeldBytes_ && readLongList(key, valueText)) return;
    bool list = false;
    QString error;
    QStringList entries = ValueReader(valueText).read(&list, &error);
    if (!error.isEmpty()) {
        problem(key, error);
        return;
    }
    if (out_.values.count(key))
        problem(key, QStringLiteral("a repeated key; its last value is kept"));
    QVariant value;
    if (!list) {
        const QString& entry = entries.front();
        if (entry == QLatin1String("@Invalid()")) {
            value = QStringList{};  // how QSettings writes an empty list
        } else if (isText(entry)) {
            value = textOf(entry).toString();
        } else {
            problem(key, QStringLiteral("a value that is not a text"));
            return;
        }
    } else {
        const qsizetype before = entries.size();
        entries.removeIf([](const QString& e) { return !isText(e); });
        if (entries.size() != before)
            problem(key, QStringLiteral("an entry that is not a text, left out"));
        for (QString& e : entries) e = textOf(e).toString();
        value = std::move(entries);
    }
    out_.values[key] = std::move(value);
}

// A long value: checked entry by entry as any other, but when it is a list, kept as its text
// (shared with the bytes read when they stay) with the count of its entries. False when it is a
// single text, which is read as any other.
bool IniReader::readLongList(const QString& key, QByteArrayView value) {
    qsizetype count = 0;
    bool list = false;
    // Most entries are plain or quoted texts with the plain escapes: told apart and counted
    // straight from the bytes, without being made. From the first entry that is not, the reader
    // of any value reads the rest, entry by entry as ever.
    const qsizetype at = countPlainEntries(value, &count, &list);
    if (at < 0) {
        // All read: a list of one entry is a text as any other.
        if (!list) return false;
        storeLongList(key, value, count, false);
        return true;
    }
    ValueReader reader(value.sliced(at));
    QString error;
    bool others = false;
    for (bool more = true; more;) {
        QStringView entry;
        if (!reader.next(&entry, &more, &error)) {
            problem(key, error);
            return true;
        }
        list = list || more;
        if (isText(entry))
            ++count;
        else
            others = true;
    }
    if (!list) return false;
    storeLongList(key, value, count, others);
    return true;
}

void IniReader::storeLongList(const QString& key, QByteArrayView value, qsizetype count,
                              bool others) {
    if (out_.values.count(key))
        problem(key, QStringLiteral("a repeated key; its last value is kept"));
    if (others) problem(key, QStringLiteral("an entry that is not a text, left out"));
    const bool shared = owner_ && value.data() >= owner_->constData() &&
                        value.data() + value.size() <= owner_->constData() + owner_->size();
    out_.values[key] = QVariant::fromValue(
        shared
            ? IniTextList(*owner_, value.data() - owner_->constData(), value.size(), count, others)
            : IniTextList(QByteArray(value.data(), value.size()), 0, value.size(), count, others));
}

IniFault faultOf(const IniContent& read) {
    IniFault fault;
    fault.unreadable = read.unreadable;
    fault.tooMany = read.tooMany;
    if (!read.problems.empty()) fault.first = read.problems.front();
    fault.lines = read.problemLines;
    return fault;
}

QString IniFault::text(QString (*word)(const QString&)) const {
    const auto w = [word](const QString& piece) { return word ? word(piece) : piece; };
    if (!unreadable.isEmpty()) return w(unreadable);
    // What else is wrong with such a text hardly matters.
    if (!tooMany.isEmpty()) return w(tooMany);
    if (lines == 0) return {};
    QString line = first.key.isEmpty()
                       ? w(QStringLiteral("line %1: %2")).arg(first.line).arg(w(first.why))
                       : w(QStringLiteral("line %1 (%2): %3"))
                             .arg(first.line)
                             .arg(first.key, w(first.why));
    if (lines > 1)
        line = w(QStringLiteral("%1, and %2 more")).arg(line).arg(qulonglong(lines - 1));
    return line;
}
