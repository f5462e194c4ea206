#include "utils/json.h"

#include "utils/number_text.h"

namespace {
struct TooDeep {
    int depth;
};
}  // namespace

JsonParseResult parseOutsideJson(std::string_view text) {
    JsonParseResult result;
    if (text.size() > kMaxOutsideJsonBytes) {
        result.error = "input is larger than the limit of 4 MiB";
        return result;
    }
    try {
        result.value = Json::parse(
            text.begin(), text.end(),
            [](int depth, Json::parse_event_t event, Json&) {
                if ((event == Json::parse_event_t::object_start ||
                     event == Json::parse_event_t::array_start) &&
                    depth >= kMaxOutsideJsonDepth)
                    throw TooDeep{depth};
                return true;
            });
    } catch (const TooDeep&) {
        result.value = nullptr;
        result.error = "input is nested deeper than " + numtext::integer(kMaxOutsideJsonDepth) +
                       " levels";
    } catch (const Json::parse_error& e) {
        result.value = nullptr;
        result.error = "invalid JSON at position " + numtext::integer(static_cast<long long>(e.byte));
    } catch (const std::exception&) {
        result.value = nullptr;
        result.error = "invalid JSON";
    }
    return result;
}
