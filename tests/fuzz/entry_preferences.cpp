// The preferences file: any bytes read strictly, nothing assumed of them. Read again with its
// lists held as their text from a few bytes on (the store holds only lists of megabytes so, far
// beyond the inputs here), it reads the same, and each such list gives the entries read as
// strings, also when changed on its text as a save and a delete change it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <QStringList>

#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "utils/ini_reader.h"
#include "utils/preference_keys.h"

namespace {

// Lists changed per input: a text of a thousand lists costs no more than one of a few.
constexpr int kListsChanged = 4;

// A list changed on its text gives `expected`, and its text, written back as the store writes
// it, reads back to exactly that list, however long a list the reader holds as text.
void checkChanged(const IniTextList& list, const QStringList& expected) {
    FUZZ_CHECK(list.size() == expected.size());
    FUZZ_CHECK(list.toList() == expected);
    if (!list.isText()) return;
    FUZZ_CHECK(!list.othersLeftOut());
    const QByteArray line = "items=" + list.valueText().toByteArray() + '\n';
    for (const qsizetype held : {qsizetype(0), kIniListHeldBytes}) {
        const IniContent back = readIniText(line, {}, held);
        FUZZ_CHECK(back.whole() && back.values.size() == 1);
        const IniTextList read = iniTextList(back.values.begin()->second);
        FUZZ_CHECK(read == list);
        FUZZ_CHECK(read.toList() == expected);
    }
}

// `list`, held as its text, against the same list read as strings: the same entries, all or a
// few from anywhere, and the same after the same change. `entry` is appended.
void checkHeldList(const IniTextList& list, const QStringList& strings, std::uint32_t hash,
                   const QString& entry) {
    FUZZ_CHECK(list.isText());
    FUZZ_CHECK(list.size() == strings.size());
    FUZZ_CHECK(list.toList() == strings);
    const qsizetype n = strings.size();
    const qsizetype from = qsizetype(hash % std::uint32_t(n + 1));
    FUZZ_CHECK(list.entries(from, from + 2) == strings.mid(from, 2));

    // Deletes: the oldest, the second oldest (which a save removes), one the text chooses, the
    // newest.
    for (const qsizetype index : {qsizetype(0), qsizetype(1), from, n - 1}) {
        if (index < 0 || index >= n) continue;
        IniTextList changed = list;
        QStringList expected = strings;
        changed.removeAt(index);
        expected.removeAt(index);
        checkChanged(changed, expected);
    }
    // A save, and one more onto the text it made: an entry that reads back as itself keeps the
    // list held as text.
    const IniContent alone = readIniText("x=" + iniListEntryText(entry));
    const auto it = alone.values.find(QStringLiteral("x"));
    const bool readsBack = it != alone.values.end() && it->second.typeId() == QMetaType::QString &&
                           it->second.toString() == entry;
    FUZZ_CHECK(readsBack == entry.isValidUtf16());
    IniTextList changed = list;
    QStringList expected = strings;
    if (n > 1) {
        changed.removeAt(1);
        expected.removeAt(1);
    }
    for (int i = 0; i < 2; ++i) {
        const bool wasText = changed.isText();
        changed.append(entry);
        expected.append(entry);
        FUZZ_CHECK(changed.isText() == (wasText && readsBack));
    }
    checkChanged(changed, expected);
}

}  // namespace

int fuzzPreferencesFile(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView whole(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniContent read = readIniText(whole, kPreferenceKeys);
    // A text that cannot be read gives nothing, not a part.
    if (!read.unreadable.isEmpty()) FUZZ_CHECK(read.values.empty() && read.problemLines == 0);
    // What is kept of the left-out lines stays bounded, whatever the text.
    FUZZ_CHECK(read.problems.size() <= kIniProblemsKept);
    FUZZ_CHECK(read.problems.size() <= read.problemLines);
    FUZZ_CHECK(read.whole() ==
               (read.unreadable.isEmpty() && read.tooMany.isEmpty() && read.problemLines == 0));
    FUZZ_CHECK(read.values.size() <= std::size_t(kIniKeyLimit) + kPreferenceKeys.size());
    for (const auto& [key, value] : read.values) {
        // Every key read can be written back as it is: no empty one, no empty part.
        FUZZ_CHECK(!key.isEmpty());
        FUZZ_CHECK(!key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')));
        FUZZ_CHECK(!key.contains(QLatin1String("//")));
        FUZZ_CHECK(value.typeId() == QMetaType::QString ||
                   value.typeId() == QMetaType::QStringList ||
                   value.typeId() == qMetaTypeId<IniTextList>());
        // Of a text of too many keys or lines, only the program's own keys are taken.
        if (!read.tooMany.isEmpty())
            FUZZ_CHECK(std::find(kPreferenceKeys.begin(), kPreferenceKeys.end(), key) !=
                       kPreferenceKeys.end());
    }
    // A key named by a left-out line and without a value is one the caller must recover.
    for (const QString& key : read.unreadKeys()) FUZZ_CHECK(!key.isEmpty());

    const qsizetype n = whole.size();
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;

    // Lists held as text from a length the text chooses, of a few bytes.
    const qsizetype held = qsizetype(hash % 32);
    const IniContent asText = readIniText(whole, kPreferenceKeys, held);
    FUZZ_CHECK(asText.unreadable == read.unreadable && asText.tooMany == read.tooMany);
    FUZZ_CHECK(asText.problemLines == read.problemLines && asText.unread == read.unread);
    FUZZ_CHECK(asText.problems.size() == read.problems.size());
    for (std::size_t i = 0; i < read.problems.size(); ++i) {
        FUZZ_CHECK(asText.problems[i].line == read.problems[i].line);
        FUZZ_CHECK(asText.problems[i].key == read.problems[i].key);
        FUZZ_CHECK(asText.problems[i].why == read.problems[i].why);
    }
    FUZZ_CHECK(asText.values.size() == read.values.size());
    // The entry appended: a piece of the text the text chooses, as UTF-8, or as UTF-16, which
    // may hold what no UTF-8 gives (a lone surrogate).
    const qsizetype start = qsizetype((hash >> 5) % std::uint32_t(n + 1));
    const QByteArrayView piece =
        whole.sliced(start, std::min<qsizetype>((hash >> 13) % 48, n - start));
    QString entry = QString::fromUtf8(piece);
    if (hash & (1u << 20)) {
        entry = QString(piece.size() / 2, Qt::Uninitialized);
        std::memcpy(entry.data(), piece.data(), std::size_t(entry.size()) * 2);
    }
    int changed = 0;
    for (auto a = asText.values.begin(), b = read.values.begin(); a != asText.values.end();
         ++a, ++b) {
        FUZZ_CHECK(a->first == b->first);
        if (a->second.typeId() != qMetaTypeId<IniTextList>()) {
            FUZZ_CHECK(a->second == b->second);
            continue;
        }
        // Read as strings, the same value is a list too.
        FUZZ_CHECK(b->second.typeId() == QMetaType::QStringList ||
                   b->second.typeId() == qMetaTypeId<IniTextList>());
        if (changed++ < kListsChanged)
            checkHeldList(iniTextList(a->second), iniTextList(b->second).toList(), hash, entry);
        else
            FUZZ_CHECK(iniTextList(a->second) == iniTextList(b->second));
    }

    // Read in pieces (as a large file is), the text reads the same wherever it is cut: after
    // the first byte, before the last, at fixed fractions, with an empty piece between, and at a
    // place the text itself chooses, so the fuzzer can steer a cut into a line end, a UTF-8
    // sequence or the first bytes. One reader takes every cut: each further read of the whole
    // text costs as much again, and a text of a thousand keys already takes milliseconds under
    // the sanitizers. Its lists held as text are copied from the pieces, not shared.
    if (n < 2) return 0;
    std::array<qsizetype, 8> cuts{
        1, n / 3, n / 2, n / 2, 2 * n / 3, 3 * n / 4, qsizetype(hash % std::uint32_t(n)), n - 1};
    std::sort(cuts.begin(), cuts.end());
    IniReader reader(kPreferenceKeys, held);
    qsizetype at = 0;
    for (const qsizetype cut : cuts) {
        reader.add(whole.sliced(at, cut - at));
        at = cut;
    }
    reader.add(whole.sliced(at));
    const IniContent pieces = reader.finish();
    FUZZ_CHECK(pieces.unreadable == asText.unreadable && pieces.tooMany == asText.tooMany);
    FUZZ_CHECK(pieces.problemLines == asText.problemLines && pieces.unread == asText.unread);
    FUZZ_CHECK(pieces.values == asText.values);
    return 0;
}
