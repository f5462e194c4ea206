/*
 * Holds the non-template half of the lenient converter. It turns any scalar JSON value into text,
 * parses that text as a whole number or a real, builds the one-line diagnostic and sends it to the
 * sink or to standard error, and keeps the fixed table of fifteen record readers. The template
 * convert tries a direct read first and falls back here through textForm only when the value is of
 * another kind. The converter, the sink and the reader table are each a function-local static made
 * on first use.
 */
#include "generated/json/base/json_convert_content.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "artifacts/artifact_entity.h"
#include "characters/character_entity.h"
#include "utils/number_text.h"
#include "weapons/weapon_entity.h"

namespace {

ConvertDiagnosticSink& diagnosticSink() {
    static ConvertDiagnosticSink sink;
    return sink;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // Trims space, tab, CR and LF, then drops one leading '+', since std::from_chars rejects it: "
    // +12 " gives "12". "+-3" keeps both signs and so fails to parse, and a lone "+" is left as it
    // is.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

std::optional<double> parseDouble(std::string_view text) {
    return numtext::parseDecimal(trimmed(text));
}

std::string shortened(std::string_view text) {
    // Long text in messages is cut to its first 40 bytes plus "...": a 50-byte value shows as 43.
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return std::string(text);
    return std::string(text.substr(0, kShown)) + "...";
}

template <class T>
std::any readAny(const Json& object) {
    return T::fromJson(object);
}

}  // namespace

std::string JsonConvert::textForm(const Json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    // Unsigned values are taken as uint64 before the signed test, so a value above the int64
    // maximum keeps all its digits. Arrays and objects fall through to their JSON text.
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return numtext::integer(value.get<std::int64_t>());
    if (value.is_number_float()) return numtext::shortest(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}

bool JsonConvert::fitsInt64(const Json& value) {
    // False only for an unsigned value above INT64_MAX, such as 2^63. Convert then leaves its fast
    // path, and asInt rejects the text with a range diagnostic.
    return !value.is_number_unsigned() ||
           value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

std::optional<std::int64_t> JsonConvert::asInt(const std::string& text) {
    const std::string_view digits = trimmed(text);
    std::int64_t whole = 0;
    // Exact integer text is taken as is, keeping full 64-bit precision. Anything else, such as
    // "12.7", stops early here, goes through the real parser and is truncated toward zero: 12, or
    // -12 for "-12.7".
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    if (!digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size()) return whole;
    const std::optional<double> real = parseDouble(digits);
    if (!real) return std::nullopt;  // no number at all: nothing, without a diagnostic
    if (!std::isfinite(*real)) throw ConvertError("cannot truncate " + shortened(text) + " to int");
    // The lower bound is inclusive because -2^63 is INT64_MIN itself.
    const double truncated = std::trunc(*real);
    // 2^63 is the first double beyond the int64 range.
    if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0)
        throw ConvertError(shortened(text) + " is outside the int range");
    return static_cast<std::int64_t>(truncated);
}

double JsonConvert::asDouble(const std::string& text) {
    // Unlike asInt, text with no number throws here, so a non-numeric double field always produces
    // a diagnostic line.
    const std::optional<double> real = parseDouble(text);
    if (!real) throw ConvertError("invalid double: " + shortened(text));
    return *real;
}

void JsonConvert::reportFailure(std::string_view kind, std::string_view error) {
    // The kind appears twice. Kind "double" with error "invalid double: abc" gives "asT<double>
    // invalid double: abc at JsonConvert::asT<double>".
    std::string line = "asT<";
    line += kind;
    line += "> ";
    line += error;
    line += ' ';
    line += "at JsonConvert::asT<";
    line += kind;
    line += '>';
    // An empty function tests false, which is how setting an empty sink brings back standard
    // error. The sink gets the line without the newline added for standard error.
    if (const ConvertDiagnosticSink& sink = diagnosticSink()) {
        sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

const std::array<ConvertFunc, 15>& JsonConvert::convertFuncMap() const {
    // Each entry wraps T::fromJson in std::any, so a caller must any_cast to exactly the record
    // type named beside it.
    static const std::array<ConvertFunc, 15> table = {{
        {ArtifactEntity::kTypeName, &readAny<ArtifactEntity>},
        {ArtifactSkill::kTypeName, &readAny<ArtifactSkill>},
        {ArtifactSetSkill::kTypeName, &readAny<ArtifactSetSkill>},
        {ArtifactSuit::kTypeName, &readAny<ArtifactSuit>},
        {ArtifactSuitProp::kTypeName, &readAny<ArtifactSuitProp>},
        {CharacterEntity::kTypeName, &readAny<CharacterEntity>},
        {CharacterLeveldata::kTypeName, &readAny<CharacterLeveldata>},
        {CharacterTalentdata::kTypeName, &readAny<CharacterTalentdata>},
        {CharacterTalentdataLevelmultiplier::kTypeName,
         &readAny<CharacterTalentdataLevelmultiplier>},
        {CharacterConstellation::kTypeName, &readAny<CharacterConstellation>},
        {WeaponEntity::kTypeName, &readAny<WeaponEntity>},
        {WeaponLeveldata::kTypeName, &readAny<WeaponLeveldata>},
        {WeaponRefinement::kTypeName, &readAny<WeaponRefinement>},
        {WeaponRefinementDesc::kTypeName, &readAny<WeaponRefinementDesc>},
        {WeaponRefinementUpgrade::kTypeName, &readAny<WeaponRefinementUpgrade>},
    }};
    return table;
}

const JsonConvert& jsonConvert() {
    // Made once, at the first call, even when several threads arrive together, by the rule for
    // function-local statics.
    static const JsonConvert instance;
    return instance;
}

void setConvertDiagnosticSink(ConvertDiagnosticSink sink) { diagnosticSink() = std::move(sink); }
