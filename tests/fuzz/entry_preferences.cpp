// The preferences file: any bytes read strictly, nothing assumed of them.
#include <algorithm>
#include <array>
#include <cstdint>

#include <QStringList>

#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "utils/ini_reader.h"
#include "utils/preference_keys.h"

int fuzzPreferencesFile(const std::uint8_t* data, std::size_t size) {
    const IniContent read = readIniText(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), kPreferenceKeys);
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
                   value.typeId() == QMetaType::QStringList);
        // Of a text of too many keys or lines, only the program's own keys are taken.
        if (!read.tooMany.isEmpty())
            FUZZ_CHECK(std::find(kPreferenceKeys.begin(), kPreferenceKeys.end(), key) !=
                       kPreferenceKeys.end());
    }
    // A key named by a left-out line and without a value is one the caller must recover.
    for (const QString& key : read.unreadKeys()) FUZZ_CHECK(!key.isEmpty());

    // Read in pieces (as a large file is), the text reads the same wherever it is cut: after
    // the first byte, before the last, at fixed fractions, with an empty piece between, and at a
    // place the text itself chooses, so the fuzzer can steer a cut into a line end, a UTF-8
    // sequence or the first bytes. One reader takes every cut: each further read of the whole
    // text costs as much again, and a text of a thousand keys already takes milliseconds under
    // the sanitizers.
    const QByteArrayView whole(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype n = whole.size();
    if (n < 2) return 0;
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    std::array<qsizetype, 8> cuts{
        1, n / 3, n / 2, n / 2, 2 * n / 3, 3 * n / 4, qsizetype(hash % std::uint32_t(n)), n - 1};
    std::sort(cuts.begin(), cuts.end());
    IniReader reader(kPreferenceKeys);
    qsizetype at = 0;
    for (const qsizetype cut : cuts) {
        reader.add(whole.sliced(at, cut - at));
        at = cut;
    }
    reader.add(whole.sliced(at));
    const IniContent pieces = reader.finish();
    FUZZ_CHECK(pieces.unreadable == read.unreadable && pieces.tooMany == read.tooMany);
    FUZZ_CHECK(pieces.problemLines == read.problemLines && pieces.unread == read.unread);
    FUZZ_CHECK(pieces.values == read.values);
    return 0;
}
