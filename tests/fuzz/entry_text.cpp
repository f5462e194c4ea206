// Description templates and outside JSON text.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "utils/description.h"
#include "utils/json.h"

// Input: up to 8 parameters (a count byte, then 8 bytes per double), the rest is the template.
int fuzzParseDesc(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::size_t count = data[0] % 9;
    std::size_t pos = 1;
    std::vector<double> params;
    for (std::size_t i = 0; i < count && pos + 8 <= size; ++i, pos += 8) {
        double v;
        std::memcpy(&v, data + pos, 8);
        params.push_back(v);
    }
    const std::string_view text(reinterpret_cast<const char*>(data + pos), size - pos);
    const std::string out = parseDesc(text, params);
    // Without a placeholder nothing changes; each placeholder adds a bounded text (precision
    // is capped, and a double has at most 309 integer digits).
    std::size_t placeholders = 0;
    for (auto at = text.find("{param"); at != std::string_view::npos; at = text.find("{param", at + 1))
        ++placeholders;
    if (placeholders == 0) FUZZ_CHECK(out == text);
    FUZZ_CHECK(out.size() <= text.size() + placeholders * 1500);
    return 0;
}

int fuzzOutsideJson(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonParseResult r = parseOutsideJson(text);
    if (!r.ok()) {
        FUZZ_CHECK(r.value.is_null());
        return 0;
    }
    // Whatever parsed writes and reads back to the same text.
    const std::string once = r.value.dump();
    const JsonParseResult again = parseOutsideJson(once);
    if (once.size() > kMaxOutsideJsonBytes) {
        // A number can come back longer than it went in ("1e308" is written "1e+308"), so a
        // text near the cap may write back over it. The cap turns that text away, for its size
        // alone: without the cap it reads back whole.
        FUZZ_CHECK(!again.ok() && again.value.is_null());
        FUZZ_CHECK(again.error.find("larger than the limit") != std::string::npos);
        FUZZ_CHECK(Json::parse(once).dump() == once);
        return 0;
    }
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.value.dump() == once);
    return 0;
}
