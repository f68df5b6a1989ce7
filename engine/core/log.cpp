#include "engine/core/log.hpp"

#include <cstdio>

namespace eng {
namespace {

// The kept lines, oldest first. Once full, the oldest goes for each new one:
// moving 2,000 strings down costs little beside writing the line to stderr,
// and lines() stays one ordered vector that callers may hold a reference into.
struct LogState {
    std::vector<std::string> lines;
    size_t dropped = 0;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "";
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::info(std::string_view line) { write(Level::Info, line); }
void Log::warning(std::string_view line) { write(Level::Warning, line); }
void Log::error(std::string_view line) { write(Level::Error, line); }

void Log::write(Level level, std::string_view line) {
    auto& s = state();
    if (s.lines.size() >= kKeptLines) {
        s.lines.erase(s.lines.begin());
        ++s.dropped;
    }
    s.lines.emplace_back(line);
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
}

const std::vector<std::string>& Log::lines() { return state().lines; }

size_t Log::droppedLines() { return state().dropped; }

void Log::clear() {
    auto& s = state();
    s.lines.clear();
    s.dropped = 0;
}

void Log::setEcho(bool echo) { state().echo = echo; }

}  // namespace eng
