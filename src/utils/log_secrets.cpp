#include "utils/log_secrets.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
// A token's piece this long is as good as the token: 64 bits of it, and no run of 16 hexadecimal
// digits in a reply matches one of its pieces by chance. As many base64 characters encode 12 of
// its digits: 48 bits, and still no chance match among the few thousand pieces of its encodings.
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
    char c = lowerAscii(static_cast<char>(value));
    // The URL-safe base64 alphabet read as the standard one: the token's hexadecimal form has
    // neither, so nothing else changes.
    if (c == '-') c = '+';
    if (c == '_') c = '/';
    return {Unit::character, c, length};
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
            case '/':  // JSON may escape a slash
                return classify('/', 2);
            default:
                break;
        }
    }
    return classify(static_cast<unsigned char>(c), 1);
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Whole groups only: `bytes` is a multiple of three long.
std::string base64Encoded(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 3 * 4);
    for (std::size_t i = 0; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16 |
                                std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                std::uint32_t(static_cast<unsigned char>(bytes[i + 2]));
        for (int shift = 18; shift >= 0; shift -= 6) out += kBase64[(v >> shift) & 0x3F];
    }
    return out;
}

// A character of either base64 alphabet, padding aside.
bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '+' || c == '/' || c == '-' || c == '_';
}

// A run of up to 16 characters packed into 128 bits, one byte each: the window of the last
// characters read moves on by a shift, and pieces compare as two integers.
void push(LogSecrets::Key& key, char c, std::size_t width) {
    key.hi = key.hi << 8 | key.lo >> 56;
    key.lo = key.lo << 8 | static_cast<unsigned char>(c);
    if (width <= 8) {
        key.hi = 0;
        if (width < 8) key.lo &= (std::uint64_t(1) << (8 * width)) - 1;
    } else if (width < 16) {
        key.hi &= (std::uint64_t(1) << (8 * (width - 8))) - 1;
    }
}

void addPieces(std::vector<LogSecrets::Key>& pieces, std::string_view text, std::size_t width) {
    for (std::size_t i = 0; i + width <= text.size(); ++i) {
        LogSecrets::Key key;
        for (std::size_t k = 0; k < width; ++k) push(key, lowerAscii(text[i + k]), width);
        pieces.push_back(key);
    }
}

void sortPieces(std::vector<LogSecrets::Key>& pieces) {
    std::sort(pieces.begin(), pieces.end());
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
}
}  // namespace

void LogSecrets::set(std::string_view token) {
    plain_.clear();
    base64_.clear();
    width_ = std::min(token.size(), kTokenPiece);
    if (token.empty()) return;
    addPieces(plain_, token, width_);
    sortPieces(plain_);
    // A shorter token (only tests have one) has too few base64 characters to tell from others.
    if (token.size() < kTokenPiece) return;

    // Base64 of the token as sent, and in either case, at each of the three byte alignments it
    // can have in what was encoded ("Bearer " puts it at the second). Only whole groups of
    // three bytes of the token are taken: the groups at its edges also hold bytes of what stood
    // around it.
    std::string upper, lower;
    for (const char c : token) {
        upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        lower += lowerAscii(c);
    }
    for (const std::string_view variant : {token, std::string_view(upper), std::string_view(lower)})
        for (std::size_t skip = 0; skip < 3; ++skip) {
            std::string_view aligned = variant.substr(skip);
            aligned = aligned.substr(0, aligned.size() - aligned.size() % 3);
            addPieces(base64_, base64Encoded(aligned), width_);
        }
    sortPieces(base64_);
}

std::vector<LogSecrets::Span> LogSecrets::find(std::string_view text) const {
    std::vector<Span> out;
    if (plain_.empty()) return out;
    const std::size_t w = width_;
    Key key;
    std::size_t count = 0;                 // characters read since the last break of the run
    std::array<std::size_t, kTokenPiece> starts{};  // where the last w of them began
    std::size_t runEnd = 0;                // where the base64 run of the last find ends
    for (std::size_t i = 0; i < text.size();) {
        const Unit u = decode(text, i);
        const std::size_t at = i;
        i += u.length;
        if (u.kind == Unit::lineBreak) continue;  // found also when broken over lines
        if (u.kind != Unit::character) {
            count = 0;
            key = {};
            continue;
        }
        push(key, u.ch, w);
        starts[count % w] = at;
        if (++count < w) continue;
        const bool plain = std::binary_search(plain_.begin(), plain_.end(), key);
        if (!plain && !std::binary_search(base64_.begin(), base64_.end(), key)) continue;
        Span span{starts[(count - w) % w], i};
        if (!plain) {
            // The run's first and last groups mix the token's bytes with its neighbours': the
            // run goes whole, up to what is no base64 (a blank, a quote, a line break, an escape).
            // Each character is passed over once: to the left no further than the last find, to
            // the right only past the end of the run found last.
            const std::size_t floor = out.empty() ? 0 : out.back().end;
            while (span.begin > floor && isBase64Character(text[span.begin - 1]) &&
                   !(span.begin >= 2 && text[span.begin - 2] == '\\'))
                --span.begin;
            if (i > runEnd) {
                while (span.end < text.size() && isBase64Character(text[span.end])) ++span.end;
                while (span.end < text.size() && text[span.end] == '=') ++span.end;
                runEnd = span.end;
            }
        }
        if (!out.empty() && span.begin <= out.back().end)
            out.back().end = std::max(out.back().end, span.end);
        else
            out.push_back(span);
    }
    return out;
}

std::string LogSecrets::redact(std::string_view text) const {
    if (plain_.empty()) return std::string(text);
    const std::vector<Span> spans = find(text);
    if (spans.empty()) return std::string(text);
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

std::string withoutAccessCode(std::string_view text, std::string_view code) {
    if (code.empty()) return std::string(text);
    const auto wordCharacter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    const auto codeAt = [&](std::size_t at) {
        for (std::size_t k = 0; k < code.size(); ++k)
            if (lowerAscii(text[at + k]) != lowerAscii(code[k])) return false;
        return true;
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const bool standsAlone = i + code.size() <= text.size() &&
                                 (i == 0 || !wordCharacter(text[i - 1])) &&
                                 (i + code.size() == text.size() ||
                                  !wordCharacter(text[i + code.size()])) &&
                                 codeAt(i);
        if (standsAlone) {
            out += "[secret]";
            i += code.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

LogSecrets& logSecrets() {
    static LogSecrets instance;
    return instance;
}
