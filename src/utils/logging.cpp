#include "utils/logging.h"

#include <cstdio>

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
    clock_ = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

void Logger::setSink(Sink sink) { sink_ = sink ? std::move(sink) : Sink(consoleSink); }

std::string Logger::floatText(double v) { return numtext::shortest(v); }

void Logger::deliver(LogLevel level, std::string message) {
    try {
        LogEvent event{level, std::move(message), clock_()};
        if (!filter.shouldLog(event)) return;
        sink_(printer.log(event));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "logger failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "logger failed\n");
    }
}

Logger& logger() {
    static Logger instance;
    return instance;
}
