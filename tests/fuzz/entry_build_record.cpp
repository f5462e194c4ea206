// The build record as pasted or restored: parse, validate, apply to a fresh state; and the
// engine pass over every record the reader accepts.
#include "calculator/global_state.h"
#include "calculator/panel_fields.h"
#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"
#include "variables/results.h"
#include "variables/switches.h"

#include <cstdint>
#include <vector>

namespace {
// Everything a record may change: the build (through its record), every switch, every field.
struct Snapshot {
    Json build = exportdata();
    Switches sw = switches();
    PanelFields fields = panelFields();
    bool operator==(const Snapshot&) const = default;
};
// Inputs that do not start with "{" are edit scripts over a valid record: each three bytes pick a
// member, an operation and a value from pools of the values that matter (limits of every range,
// ids, set keys, stat names), so mutations reach the checks behind the JSON syntax at once.
Json editedRecord(const std::uint8_t* data, std::size_t size) {
    static const Json base = [] {
        GlobalState::instance().restoreDefaults();
        return exportdata();
    }();
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (auto it = base.begin(); it != base.end(); ++it) k.push_back(it.key());
        return k;
    }();
    static const std::int64_t ints[] = {
        -1,   0,     1,     2,      3,       4,       5,         6,        7,   8,   9,
        10,   11,    12,    13,     14,      15,      16,        19,       20,  21,  80,
        85,   89,    90,    91,     99,      100,     101,       186,      187, 999, 1000,
        9999, 10000, 99999, 100000, 1000000, 1000001, INT64_MAX, INT64_MIN};
    static const double reals[] = {0.0,  -1.0,   0.5,   3.9, 100.0, 1e308, -1e308,
                                   46.8, 1e-300, -50.0, 1e6, -1e6,  1.5e6};
    static const char* texts[] = {"", "ganyu", "amos", "10000037", "10000052", "diy", "sword", "bow",
                                  "15502", "13415", "blizzard", "glideddream", "../x", "cryoDmg",
                                  "hpPercent", "CRpercent", "healingBonus", "10000005-hydro", "x"};
    Json rec = base;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const std::string& key = keys[data[i] % keys.size()];
        const std::uint8_t v = data[i + 2];
        switch (data[i + 1] % 7) {
            case 0: rec.erase(key); break;
            case 1: rec[key] = (v & 1) != 0; break;
            case 2: rec[key] = ints[v % std::size(ints)]; break;
            case 3: rec[key] = reals[v % std::size(reals)]; break;
            case 4: rec[key] = texts[v % std::size(texts)]; break;
            case 5: rec[key] = nullptr; break;
            default: rec[key] = Json::array({v}); break;
        }
    }
    return rec;
}

// Either a record's text (it starts with "{") or an edit script over a valid record.
BuildRecordResult applyInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    return (size > 0 && data[0] == '{') ? applyBuildRecordText(raw)
                                        : applyBuildRecord(editedRecord(data, size));
}
}  // namespace

int fuzzBuildRecord(const std::uint8_t* data, std::size_t size) {
    useBundledCatalogue();
    freshBuildState();
    const Snapshot before;
    const BuildRecordResult r = applyInput(data, size);
    if (!r.ok) {
        FUZZ_CHECK(!r.error.empty());
        FUZZ_CHECK(Snapshot() == before);  // nothing of an invalid record is applied
        return 0;
    }
    // Written and read again, the record comes back the same (compared as JSON values: the
    // text is one dump of them).
    const Json once = exportdata();
    FUZZ_CHECK(applyBuildRecord(once).ok);
    FUZZ_CHECK(exportdata() == once);
    return 0;
}

int fuzzBuildPass(const std::uint8_t* data, std::size_t size) {
    useBundledCatalogue();
    freshBuildState();
    if (applyInput(data, size).ok) checkPassComputes();
    return 0;
}
