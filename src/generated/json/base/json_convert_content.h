#pragma once
// The one lenient value converter through which every field of every catalogue record is read.
// A missing value or null gives nothing silently; a value of another kind is converted through
// its text form; a value that cannot be converted gives nothing after one diagnostic line on the
// console (not the program's log: these lines are for whoever edits the catalogue files).
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "utils/json.h"

// Raised while reading a record: a list field that is not a list, or an element that gives nothing.
class RecordReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by the converter's worker; `convert` turns it into a diagnostic and nothing.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
constexpr std::string_view jsonKindName() {
    if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "int";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else return T::kTypeName;
}

// One entry of the reader table: a record type's class name and its reader (the record comes
// back inside a std::any of that type).
struct ConvertFunc {
    std::string_view name;
    std::any (*fromJson)(const Json& object);
};

class JsonConvert {
public:
    // Converts a value (nullptr for a missing key) to T; never throws.
    template <class T>
    std::optional<T> convert(const Json* value) const {
        if (value == nullptr || value->is_null()) return std::nullopt;
        if constexpr (std::is_same_v<T, std::string>) {
            if (value->is_string()) return value->get_ref<const std::string&>();
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            if (value->is_number_integer() && fitsInt64(*value)) return value->get<std::int64_t>();
        } else if constexpr (std::is_same_v<T, double>) {
            if (value->is_number_float()) return value->get<double>();
        }
        try {
            return asT<T>(*value);
        } catch (const std::exception& e) {
            reportFailure(jsonKindName<T>(), e.what());
        } catch (...) {
            reportFailure(jsonKindName<T>(), "unknown error");
        }
        return std::nullopt;
    }

    // The readers of the 15 record types, by class name, in a fixed order.
    const std::array<ConvertFunc, 15>& convertFuncMap() const;

    // The value's text form: a text unchanged, an integer in decimal, a real in its shortest
    // round-trip form with a fraction ("90.0"), a boolean as "true"/"false".
    static std::string textForm(const Json& value);

private:
    template <class T>
    std::optional<T> asT(const Json& value) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return textForm(value);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return asInt(textForm(value));
        } else if constexpr (std::is_same_v<T, double>) {
            return asDouble(textForm(value));
        } else {
            if (!value.is_object())
                throw ConvertError(std::string(T::kTypeName) + " needs a JSON object, got " +
                                   value.type_name());
            return T::fromJson(value);
        }
    }

    static bool fitsInt64(const Json& value);
    static std::optional<std::int64_t> asInt(const std::string& text);  // throws when not finite
    static double asDouble(const std::string& text);                    // throws when no number
    static void reportFailure(std::string_view kind, std::string_view error);
};

// The program-wide converter, created at first use.
const JsonConvert& jsonConvert();

// Where the converter's diagnostic lines go (standard error by default). Tests capture them;
// an empty function restores the default.
using ConvertDiagnosticSink = std::function<void(std::string_view line)>;
void setConvertDiagnosticSink(ConvertDiagnosticSink sink);
