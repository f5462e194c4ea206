#include "utils/log_secrets.h"

#include <algorithm>
#include <cstdint>

#include "utils/number_text.h"

namespace {
// A token's piece this long is as good as the token: 64 bits of it, and no run of 16 hexadecimal
// digits in a reply matches one of its pieces by chance.
constexpr std::size_t kTokenPiece = 16;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One character of a text as an echo may have written it.
struct Unit {
    enum Kind { character, lineBreak, other } kind;
    char ch;
    std::size_t length;  // bytes it takes in the text
};

Unit classify(unsigned value, std::size_t length) {
    if (value <= 0x20 || value == 0x7F) return {Unit::lineBreak, 0, length};
    return {Unit::character, lowerAscii(static_cast<char>(value)), length};
}

// `count` hexadecimal digits at `at`, or -1.
long hexAt(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return -1;
    long value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const int digit = hexValue(text[at + k]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

Unit decode(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (c == '%') {
        if (const long v = hexAt(text, i + 1, 2); v >= 0) return classify(unsigned(v), 3);
    } else if (c == '\\' && i + 1 < text.size()) {
        switch (text[i + 1]) {
            case 'u':
                if (const long v = hexAt(text, i + 2, 4); v >= 0)
                    return v < 0x80 ? classify(unsigned(v), 6) : Unit{Unit::other, 0, 6};
                break;
            case 'x':
                if (const long v = hexAt(text, i + 2, 2); v >= 0) return classify(unsigned(v), 4);
                break;
            case 'n':
            case 'r':
            case 't':
                return {Unit::lineBreak, 0, 2};
            default:
                break;
        }
    }
    return classify(static_cast<unsigned char>(c), 1);
}
}  // namespace

void LogSecrets::set(std::string_view token, std::string_view accessCode) {
    secrets_.clear();
    const auto add = [this](std::string_view text, bool isCode) {
        if (text.empty()) return;
        Secret s;
        for (char c : text) s.text += lowerAscii(c);
        s.piece = isCode ? s.text.size() : std::min(s.text.size(), kTokenPiece);
        s.acrossBreaks = !isCode;
        s.accessCode = isCode;
        for (std::size_t i = 0; i + s.piece <= s.text.size(); ++i)
            s.pieces.push_back(s.text.substr(i, s.piece));
        std::sort(s.pieces.begin(), s.pieces.end());
        s.pieces.erase(std::unique(s.pieces.begin(), s.pieces.end()), s.pieces.end());
        secrets_.push_back(std::move(s));
    };
    add(token, false);
    add(accessCode, true);
}

void LogSecrets::findOne(const Secret& secret, std::string_view text,
                         std::vector<Span>& out) const {
    const std::size_t w = secret.piece;
    // The last characters read (at most 2w, so that dropping the older half is rare) and where
    // each began in the text.
    std::string recent;
    std::vector<std::size_t> begins;
    recent.reserve(2 * w);
    begins.reserve(2 * w);
    const std::size_t first = out.size();
    for (std::size_t i = 0; i < text.size();) {
        const Unit u = decode(text, i);
        const std::size_t at = i;
        i += u.length;
        if (u.kind == Unit::lineBreak && secret.acrossBreaks) continue;
        if (u.kind != Unit::character) {
            recent.clear();
            begins.clear();
            continue;
        }
        if (recent.size() == 2 * w) {
            recent.erase(0, w);
            begins.erase(begins.begin(), begins.begin() + std::ptrdiff_t(w));
        }
        recent += u.ch;
        begins.push_back(at);
        if (recent.size() < w) continue;
        const std::string_view last = std::string_view(recent).substr(recent.size() - w);
        if (!std::binary_search(secret.pieces.begin(), secret.pieces.end(), last,
                                [](std::string_view a, std::string_view b) { return a < b; }))
            continue;
        const Span span{begins[begins.size() - w], i, secret.accessCode};
        if (out.size() > first && span.begin <= out.back().end)
            out.back().end = span.end;
        else
            out.push_back(span);
    }
}

std::vector<LogSecrets::Span> LogSecrets::find(std::string_view text) const {
    std::vector<Span> found;
    for (const Secret& s : secrets_) findOne(s, text, found);
    if (secrets_.size() < 2 || found.empty()) return found;
    std::sort(found.begin(), found.end(),
              [](const Span& a, const Span& b) { return a.begin < b.begin; });
    std::vector<Span> merged{found.front()};
    for (std::size_t k = 1; k < found.size(); ++k) {
        Span& last = merged.back();
        if (found[k].begin <= last.end) {
            last.end = std::max(last.end, found[k].end);
            last.accessCode = last.accessCode || found[k].accessCode;
        } else {
            merged.push_back(found[k]);
        }
    }
    return merged;
}

std::string LogSecrets::redact(std::string_view text) const {
    if (secrets_.empty()) return std::string(text);
    const std::vector<Span> spans = find(text);
    if (spans.empty()) return std::string(text);
    if (std::any_of(spans.begin(), spans.end(), [](const Span& s) { return s.accessCode; }))
        return "(withheld: " + numtext::integer(static_cast<std::int64_t>(text.size())) +
               " bytes that hold a secret of the installation)";
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (const Span& s : spans) {
        out.append(text.substr(from, s.begin - from));
        out += "[secret]";
        from = s.end;
    }
    out.append(text.substr(from));
    return out;
}

LogSecrets& logSecrets() {
    static LogSecrets instance;
    return instance;
}
