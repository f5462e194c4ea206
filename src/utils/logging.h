#pragma once
// The program-wide logger: one line per message, "YYYY-MM-DD hh:mm:ss\t[LEVEL]\tmessage".
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <QDateTime>
#include <QString>

enum class LogLevel { debug, info, error };

std::string_view logLevelName(LogLevel level);  // "debug", "info", "error"

struct LogEvent {
    LogLevel level;
    std::string message;
    QDateTime time;
};

class DevelopmentFilter {
public:
    LogLevel minimumLevel = LogLevel::info;
    bool shouldLog(const LogEvent& event) const { return event.level >= minimumLevel; }
};

class CustomLogPrinter {
public:
    std::string log(const LogEvent& event) const;
};

class Logger {
public:
    using Clock = std::function<QDateTime()>;
    using Sink = std::function<void(std::string_view line)>;

    Logger();

    template <class T> void debug(const T& message) { write(LogLevel::debug, message); }
    template <class T> void info(const T& message) { write(LogLevel::info, message); }
    template <class T> void error(const T& message) { write(LogLevel::error, message); }

    // Tests fix the clock and capture the lines; an empty function restores the default.
    void setClock(Clock clock);
    void setSink(Sink sink);

    DevelopmentFilter filter;
    CustomLogPrinter printer;

private:
    template <class T> void write(LogLevel level, const T& message) {
        if (level < filter.minimumLevel) return;  // no text is built for a dropped line
        deliver(level, toText(message));
    }
    static std::string toText(const std::string& s) { return s; }
    static std::string toText(std::string_view s) { return std::string(s); }
    static std::string toText(const char* s) { return s ? s : "null"; }
    static std::string toText(const QString& s) { return s.toStdString(); }
    static std::string toText(const std::exception& e) { return e.what(); }
    template <class T>
        requires std::is_arithmetic_v<T>
    static std::string toText(T v) {
        if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else if constexpr (std::is_floating_point_v<T>) return floatText(v);
        else return std::to_string(v);
    }
    static std::string floatText(double v);
    void deliver(LogLevel level, std::string message);

    Clock clock_;
    Sink sink_;
};

// Created on first use, kept for the process.
Logger& logger();

// A message as one printable line: line breaks, tabs, terminal escapes and every other control
// character, and bytes that are not UTF-8, written as escapes ("\n", "\x1b"). The logger applies
// it to every message, so no text from outside can break a line or drive a terminal; before it,
// every message passes the secret filter (utils/log_secrets.h).
std::string escapeLogText(std::string_view text);

// Text from outside (a server reply, a pasted text) cut to at most `limit` bytes at a character
// boundary, with the full size said after the cut; shorter text comes back unchanged. The cut
// never splits the token in any of its forms (the logger then cuts it whole).
inline constexpr std::size_t kLoggedOutsideTextLimit = 8192;
std::string clipForLog(std::string_view text, std::size_t limit = kLoggedOutsideTextLimit);
