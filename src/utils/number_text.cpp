/*
 * Turns numbers into text with std::to_chars and reads text back with std::from_chars, so neither
 * depends on the user's locale. fixed rounds by printing the value's exact decimal expansion and
 * then editing that digit string. parseDecimal handles a text beyond a double's range with
 * overflows, which tells a too-large text from a too-small one.
 */
#include "utils/number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace numtext {

std::string shortest(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string out(buf, res.ptr);
    // A whole finite value prints as "20" and gets ".0". One printed with an exponent, such as
    // "1e+20", already has a letter and is left as it is.
    if (std::isfinite(value) && out.find_first_of(".en") == std::string::npos) out += ".0";
    return out;
}

std::string integer(std::int64_t value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) return shortest(value);
    if (decimals < 0) decimals = 0;
    // A double has at most 1074 fractional digits: with 1100 the expansion below is exact,
    // so the rounding decision is made on the stored value, not on an already rounded text.
    constexpr int kExactDigits = 1100;
    char buf[kExactDigits + 400];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed,
                             kExactDigits);
    const std::string_view all(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t dot = all.find('.');
    const std::string_view intPart = all.substr(0, dot);
    const std::string_view frac = all.substr(dot + 1);

    std::string digits(intPart);
    for (int i = 0; i < decimals; ++i) digits += i < static_cast<int>(frac.size()) ? frac[i] : '0';
    // Only the first dropped digit of the exact expansion decides, so ties go away from zero. For
    // 0.25 with one decimal, digits is "02" and frac[1] is '5', so it becomes "03" and prints as
    // "0.3".
    const bool roundUp = decimals < static_cast<int>(frac.size()) && frac[decimals] >= '5';
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) ++digits[i];
        else digits.insert(digits.begin(), '1');
    }
    const std::size_t intLen = digits.size() - static_cast<std::size_t>(decimals);
    std::string out = digits.substr(0, intLen);
    if (decimals > 0) out += '.' + digits.substr(intLen);
    // A value that rounds to nothing, such as -0.004 with two decimals, prints as "0.00" with no
    // minus sign.
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !allZero) out.insert(out.begin(), '-');
    return out;
}

namespace {
// Whether a decimal text that is too large or too small for a double is too large: the position
// of its first significant digit plus its exponent.
bool overflows(std::string_view text) {
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    long long order = 0;
    bool significant = false, point = false;
    // order ends as the power of ten of the first significant digit. "12.5" gives 1, since the
    // digit '2' before the point counts. "0.001" gives -3, since each zero after the point counts
    // and so does the '1'.
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            point = true;
        } else if (!significant && text[i] == '0') {
            if (point) --order;
        } else if (!significant) {
            significant = true;
            if (point) --order;
        } else if (!point) {
            ++order;
        }
    }
    if (i < text.size()) {
        std::string_view exponent = text.substr(i + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
            exponent.remove_prefix(1);
        long long e = 0;
        const auto [end, ec] =
            std::from_chars(exponent.data(), exponent.data() + exponent.size(), e);
        // An exponent too long even for long long decides alone: a positive one overflows and a
        // negative one underflows.
        if (ec == std::errc::result_out_of_range) return !negative;
        order += negative ? -e : e;
    }
    return order > 0;
}
}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        const double magnitude = overflows(text) ? HUGE_VAL : 0.0;
        // The sign comes from the first character, so "-1e999" reads as minus infinity and
        // "-1e-999" as -0.0.
        return text.front() == '-' ? -magnitude : magnitude;
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace numtext
