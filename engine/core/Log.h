// Log: the platform log. Free-text lines with a level; a sink can be swapped so tests and the
// scenario runner capture every line. Process-wide because it is the platform log: every world,
// store and service writes to the same one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {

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

// Every line since the last Clear(), oldest first.
const std::vector<LogLine>& Lines();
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
    const std::vector<LogLine>& Lines() const { return Log::Lines(); }
    bool Contains(std::string_view substring) const { return Log::Contains(substring); }
    int Count(std::string_view substring) const;
};

}  // namespace engine
