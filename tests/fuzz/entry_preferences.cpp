// The preferences file: any bytes read strictly, nothing assumed of them.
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

    // Read in pieces (as a large file is), the text reads the same, wherever it is cut.
    const QByteArrayView whole(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const qsizetype cut :
         {qsizetype(1), whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
        if (cut <= 0 || cut >= whole.size()) continue;
        IniReader reader(kPreferenceKeys);
        reader.add(whole.first(cut));
        reader.add(whole.sliced(cut, (whole.size() - cut) / 2));
        reader.add(whole.sliced(cut + (whole.size() - cut) / 2));
        const IniContent pieces = reader.finish();
        FUZZ_CHECK(pieces.unreadable == read.unreadable && pieces.tooMany == read.tooMany);
        FUZZ_CHECK(pieces.problemLines == read.problemLines && pieces.unread == read.unread);
        FUZZ_CHECK(pieces.values == read.values);
    }
    return 0;
}
