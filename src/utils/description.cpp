/*
 * Fills talent description placeholders and gives a locale's language code. parseDesc works in two
 * passes. It first scans the whole input with matchAt, collecting every well-formed placeholder.
 * It then replaces each one in the output in the order found, locating it by its exact text.
 */
#include "utils/description.h"

#include <QLocale>
#include <cctype>
#include <limits>
#include <vector>

#include "utils/number_text.h"

namespace {
struct Placeholder {
    std::string_view text;
    std::size_t index;
    int precision;
    bool percent;
    bool integer;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads decimal digits at `pos`, saturating; returns false when there are none.
bool readNumber(std::string_view s, std::size_t& pos, std::size_t& out) {
    const std::size_t start = pos;
    out = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        const std::size_t d = static_cast<std::size_t>(s[pos] - '0');
        // Saturates at the maximum instead of wrapping, so a huge index simply lies past the
        // parameter list.
        out = out > (std::numeric_limits<std::size_t>::max() - d) / 10
                  ? std::numeric_limits<std::size_t>::max()
                  : out * 10 + d;
        ++pos;
    }
    return pos > start;
}

// The placeholder starting at `start`, if one does.
bool matchAt(std::string_view s, std::size_t start, Placeholder& ph) {
    constexpr std::string_view kHead = "{param";
    if (s.substr(start, kHead.size()) != kHead) return false;
    std::size_t pos = start + kHead.size();
    if (!readNumber(s, pos, ph.index)) return false;
    if (pos >= s.size() || s[pos] != ':') return false;
    ++pos;
    ph.precision = 0;
    if (pos < s.size() && s[pos] == 'F') {
        std::size_t p = pos + 1, d = 0;
        if (readNumber(s, p, d)) {  // "F" without digits is not a precision
            pos = p;
            // A precision greater than 1100 is cut to 1100.
            ph.precision = static_cast<int>(std::min<std::size_t>(d, 1100));
        }
    }
    // The letters must come in the order F, P, I, so "{param1:F2IP}" is not a placeholder.
    ph.percent = pos < s.size() && s[pos] == 'P';
    if (ph.percent) ++pos;
    ph.integer = pos < s.size() && s[pos] == 'I';
    if (ph.integer) ++pos;
    if (pos >= s.size() || s[pos] != '}') return false;
    ph.text = s.substr(start, pos + 1 - start);
    return true;
}
}  // namespace

std::string parseDesc(std::string_view text, std::span<const double> params,
                      MissingParameter missing) {
    std::vector<Placeholder> found;
    for (std::size_t i = 0; i < text.size();) {
        Placeholder ph;
        // A match skips its whole text, and a failure advances one character. So in
        // "{param1:F{param2:F1}" the inner placeholder is still found.
        if (text[i] == '{' && matchAt(text, i, ph)) {
            found.push_back(ph);
            i += ph.text.size();
        } else {
            ++i;
        }
    }
    std::string out(text);
    for (const Placeholder& ph : found) {
        // Index 0 or an index beyond the list is missing: keep leaves the text, blank replaces it
        // with nothing.
        const bool known = ph.index != 0 && ph.index <= params.size();
        if (!known && missing == MissingParameter::keep) continue;
        std::string repl;
        if (known) {
            const double v = params[ph.index - 1];
            if (ph.percent && !ph.integer)
                repl = numtext::fixed(v * 100, ph.precision) + "%";
            else
                repl = numtext::fixed(v, ph.precision);
        }
        // Each search starts at the front, so duplicates are replaced one per found entry, first
        // occurrence first.
        if (auto at = out.find(ph.text); at != std::string::npos)
            out.replace(at, ph.text.size(), repl);
    }
    return out;
}

std::string getLanguageCode(const QLocale* locale) {
    // A null locale gives "en"; any other locale gives Qt's code for its language.
    if (!locale) return "en";
    return QLocale::languageToCode(locale->language()).toStdString();
}
