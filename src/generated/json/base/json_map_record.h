#pragma once
// Map-shaped records: the whole JSON object is the record's one map. Entries are converted in
// document order; one whose value gives nothing is skipped.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "generated/json/base/json_convert_content.h"

template <class V, class Store>
void readMapEntries(const Json& object, std::string_view typeName, Store store) {
    if (!object.is_object())
        throw RecordReadError(std::string(typeName) + " needs a JSON object, got " +
                              object.type_name());
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::optional<V> value = jsonConvert().convert<V>(&it.value());
        if (value) store(it.key(), std::move(*value));
    }
}
