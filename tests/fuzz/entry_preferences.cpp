// The preferences file: any bytes read strictly, nothing assumed of them.
#include <QStringList>

#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "utils/ini_reader.h"

int fuzzPreferencesFile(const std::uint8_t* data, std::size_t size) {
    const IniContent read =
        readIniText(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A text that cannot be read gives nothing, not a part.
    if (!read.unreadable.isEmpty()) FUZZ_CHECK(read.values.empty() && read.problems.empty());
    for (const auto& [key, value] : read.values) {
        // Every key read can be written back as it is: no empty one, no empty part.
        FUZZ_CHECK(!key.isEmpty());
        FUZZ_CHECK(!key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/')));
        FUZZ_CHECK(!key.contains(QLatin1String("//")));
        FUZZ_CHECK(value.typeId() == QMetaType::QString ||
                   value.typeId() == QMetaType::QStringList);
    }
    // A key named by a left-out line and without a value is one the caller must recover.
    for (const QString& key : read.unreadKeys()) FUZZ_CHECK(!key.isEmpty());
    return 0;
}
