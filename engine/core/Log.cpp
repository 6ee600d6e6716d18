/*
 * Stores log lines in one process-wide ring and optionally echoes them to stderr. Info, warning
 * and error lines all end in Write, which fills the next ring slot in place; the once-only
 * variants first check a set of keys already seen. LogCapture works on this same state, so it sees
 * lines from every caller.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace engine {

namespace {
// Runs on each slot when the first line is written, because the ring makes its slots in Next():
// 16384 buffers of 128 chars, about 2 MiB reserved in one go.
void PrepareSlot(LogLine& slot) {
    slot.level = LogLevel::Info;
    slot.text.reserve(Log::kSlotChars);
}
struct LogState {
    Ring<LogLine> lines{Log::kKeptLines, PrepareSlot};
    // The transparent comparator lets find() take a string_view, so a repeated key is rejected
    // without building a std::string.
    std::set<std::string, std::less<>> warnedKeys;
    bool echo = true;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // A string_view need not end in a null character, so its length is passed as the precision.
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
    LogLine& slot = s.lines.Next();
    slot.level = level;
    // assign() reuses the slot's buffer; replacing the string with a new one would lose the
    // reservation.
    slot.text.assign(text);
}

void WarnOnce(std::string_view key, std::string_view text) {
    LogState& s = State();
    if (s.warnedKeys.find(key) != s.warnedKeys.end()) return;
    s.warnedKeys.emplace(key);
    Write(LogLevel::Warning, text);
}

// Shares its keys with WarnOnce, so a key used by either one silences both until Clear().
void InfoOnce(std::string_view key, std::string_view text) {
    LogState& s = State();
    if (s.warnedKeys.find(key) != s.warnedKeys.end()) return;
    s.warnedKeys.emplace(key);
    Write(LogLevel::Info, text);
}

void SetEcho(bool echo) {
    State().echo = echo;
}
const Ring<LogLine>& Lines() {
    return State().lines;
}
// Forgetting the keys as well lets once-only messages appear again, so a new LogCapture sees them
// even if they were logged before.
void Clear() {
    State().lines.Clear();
    State().warnedKeys.clear();
}
bool Contains(std::string_view substring) {
    for (const LogLine& l : State().lines)
        if (l.text.find(substring) != std::string::npos) return true;
    return false;
}

}  // namespace Log

LogCapture::LogCapture() {
    Log::SetEcho(false);
    Log::Clear();
}
LogCapture::~LogCapture() {
    Log::SetEcho(true);
}
// Counts matching lines, not occurrences: a line containing the substring twice adds one.
int LogCapture::Count(std::string_view substring) const {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.text.find(substring) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
