// Log: the platform log. Free-text lines with a level; a sink can be swapped so tests and the
// scenario runner capture every line. Process-wide because it is the platform log: every world,
// store and service writes to the same one.
//
// The captured lines are a fixed ring (the newest kKeptLines) whose slots keep their text buffers, so
// writing a line in a running game allocates nothing (a line longer than its slot's buffer grows that
// slot once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ring.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {

// [Limit: lines] how many of the newest lines are kept; older ones are overwritten.
inline constexpr size_t kKeptLines = 16384;
// [Units: chars] each slot's text buffer, made with the ring.
inline constexpr size_t kSlotChars = 128;

void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

// Logs a warning only the first time `key` is seen, for guards that would otherwise log every frame.
void WarnOnce(std::string_view key, std::string_view text);
// The same for expected situations worth one note (a scene run without the start-up scene's objects).
void InfoOnce(std::string_view key, std::string_view text);

// Echo to stderr (default on). Off in tests that expect errors.
void SetEcho(bool echo);

// Every line since the last Clear() still in the ring, oldest first. `Lines().written()` numbers the
// next line (never goes back: a mark for "since then"); `Lines().At(n)` finds line n while it is kept.
const Ring<LogLine>& Lines();
void Clear();
bool Contains(std::string_view substring);

}  // namespace Log

// Turns echo off and clears the captured lines for the scope; restores echo afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const Ring<LogLine>& Lines() const { return Log::Lines(); }
    bool Contains(std::string_view substring) const { return Log::Contains(substring); }
    int Count(std::string_view substring) const;
};

}  // namespace engine
