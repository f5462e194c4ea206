#pragma once
// Field-descriptor tables: each record lists its fields once, as {JSON key, member}, and the
// same table drives its reader and its writer, so the two cannot drift apart key by key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "generated/json/base/json_convert_content.h"
#include "generated/json/base/required.h"

template <class R>
struct JsonField {
    std::string_view key;
    void (*read)(R& record, const Json& value, std::string_view key);  // value is not null
    Json (*write)(const R& record);
};

namespace json_field_detail {

template <class V>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class V>
struct IsRequired : std::false_type {};
template <class T>
struct IsRequired<Required<T>> : std::true_type {};

template <class E>
std::vector<E> readList(const Json& value, std::string_view key) {
    if (!value.is_array())
        throw RecordReadError("\"" + std::string(key) + "\" is not a list but " +
                              value.type_name());
    std::vector<E> list;
    list.reserve(value.size());
    std::size_t position = 0;
    for (const Json& element : value) {
        std::optional<E> item = jsonConvert().convert<E>(&element);
        if (!item)
            throw RecordReadError("\"" + std::string(key) + "\" element " +
                                  std::to_string(position) + " does not convert to " +
                                  std::string(jsonKindName<E>()));
        list.push_back(std::move(*item));
        ++position;
    }
    return list;
}

template <class V>
void readInto(V& target, const Json& value, std::string_view key) {
    if constexpr (IsVector<V>::value) {
        target = readList<typename V::value_type>(value, key);
    } else if constexpr (IsRequired<V>::value) {
        using T = std::remove_cvref_t<decltype(target.value())>;
        if constexpr (IsVector<T>::value) {
            target.set(readList<typename T::value_type>(value, key));
        } else if (std::optional<T> converted = jsonConvert().convert<T>(&value)) {
            target.set(std::move(*converted));
        }
    } else if (std::optional<V> converted = jsonConvert().convert<V>(&value)) {
        target = std::move(*converted);
    }
}

template <class V>
Json toJsonValue(const V& value) {
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::int64_t> ||
                  std::is_same_v<V, double>) {
        return Json(value);
    } else if constexpr (IsVector<V>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(toJsonValue(element));
        return array;
    } else if constexpr (IsRequired<V>::value) {
        return toJsonValue(value.value());  // an unset part throws, naming the field
    } else {
        return value.toJson();
    }
}

}  // namespace json_field_detail

// One field of record R stored in Member (which may be a member of a base of R).
template <class R, auto Member>
constexpr JsonField<R> jsonField(std::string_view key) {
    return {key,
            [](R& record, const Json& value, std::string_view k) {
                json_field_detail::readInto(record.*Member, value, k);
            },
            [](const R& record) { return json_field_detail::toJsonValue(record.*Member); }};
}

template <class R, std::size_t N, std::size_t M>
constexpr std::array<JsonField<R>, N + M> joinFields(const std::array<JsonField<R>, N>& a,
                                                     const std::array<JsonField<R>, M>& b) {
    std::array<JsonField<R>, N + M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
    return out;
}

// Reads every field of the table from a JSON object, in table order; a missing key or null
// leaves the field as it is.
template <class R, std::size_t N>
void readFields(R& record, const Json& object, const std::array<JsonField<R>, N>& fields) {
    if (!object.is_object())
        throw RecordReadError(std::string(R::kTypeName) + " needs a JSON object, got " +
                              object.type_name());
    for (const JsonField<R>& field : fields) {
        auto it = object.find(field.key);
        if (it == object.end() || it->is_null()) continue;
        field.read(record, *it, field.key);
    }
}

// A record with its defaults, then every field of the table read into it.
template <class R, std::size_t N>
R readRecord(const Json& object, const std::array<JsonField<R>, N>& fields) {
    R record;
    readFields(record, object, fields);
    return record;
}

// Writes every field of the table, in table order.
template <class R, std::size_t N>
Json writeFields(const R& record, const std::array<JsonField<R>, N>& fields) {
    Json object = Json::object();
    for (const JsonField<R>& field : fields) object[std::string(field.key)] = field.write(record);
    return object;
}
