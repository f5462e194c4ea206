#include "utils/logging.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

#include "utils/log_secrets.h"
#include "utils/number_text.h"

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug: return "debug";
        case LogLevel::info: return "info";
        case LogLevel::error: return "error";
    }
    return "info";
}

namespace {
// Lines of other threads (the start's cut of a long saved-builds list) are written one at a time,
// whole.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

void twoDigits(std::string& out, int v) {
    out += static_cast<char>('0' + (v / 10) % 10);
    out += static_cast<char>('0' + v % 10);
}
void consoleSink(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
}  // namespace

std::string CustomLogPrinter::log(const LogEvent& event) const {
    const QDate d = event.time.date();
    const QTime t = event.time.time();
    std::string line = std::to_string(d.year());
    line += '-';
    twoDigits(line, d.month());
    line += '-';
    twoDigits(line, d.day());
    line += ' ';
    twoDigits(line, t.hour());
    line += ':';
    twoDigits(line, t.minute());
    line += ':';
    twoDigits(line, t.second());
    line += "\t[";
    for (char c : logLevelName(event.level)) line += static_cast<char>(c - 'a' + 'A');
    line += "]\t";
    line += event.message;
    return line;
}

Logger::Logger() {
    setClock({});
    setSink({});
}

void Logger::setClock(Clock clock) {
    const std::lock_guard<std::mutex> lock(logMutex());
    clock_ = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

void Logger::setSink(Sink sink) {
    const std::lock_guard<std::mutex> lock(logMutex());
    sink_ = sink ? std::move(sink) : Sink(consoleSink);
}

std::string Logger::floatText(double v) { return numtext::shortest(v); }

void Logger::deliver(LogLevel level, std::string message) {
    const std::lock_guard<std::mutex> lock(logMutex());
    try {
        // Secrets go before escaping: the filter reads the text as it came, line breaks and all.
        LogEvent event{level, escapeLogText(logSecrets().redact(message)), clock_()};
        if (!filter.shouldLog(event)) return;
        sink_(printer.log(event));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "logger failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "logger failed\n");
    }
}

namespace {
// The length of the UTF-8 sequence that starts `text` at `i`, 0 when none does.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    std::uint32_t min = 0;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, min = 0x10000;
    else
        return 0;
    if (i + n > text.size()) return 0;
    std::uint32_t code = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (code >= 0x80 && code <= 0x9F) return 0;  // C1 controls (a one-character CSI among them)
    return n;
}

void appendHexEscape(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
}
}  // namespace

std::string escapeLogText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n", ++i;
        } else if (c == '\r') {
            out += "\\r", ++i;
        } else if (c == '\t') {
            out += "\\t", ++i;
        } else if (const std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            appendHexEscape(out, c);
            ++i;
        }
    }
    return out;
}

std::string clipForLog(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit;
    // A secret across the cut would leave a piece too short for the logger to know it: the cut
    // goes before it. An escaped token takes at most six bytes a character.
    constexpr std::size_t kSecretReach = 4096;
    for (const LogSecrets::Span& s : logSecrets().find(text.substr(0, limit + kSecretReach)))
        if (s.begin < cut && s.end > cut) cut = s.begin;
    // Back to the start of a character, so the cut never splits one.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" +
           numtext::integer(static_cast<std::int64_t>(text.size())) + " bytes in all)";
}

Logger& logger() {
    static Logger instance;
    return instance;
}
