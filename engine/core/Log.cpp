#include "engine/core/Log.h"

#include <cstdio>
#include <set>

namespace engine {

namespace {
struct LogState {
    std::vector<LogLine> lines;
    std::set<std::string, std::less<>> warnedKeys;
    bool echo = true;
};
LogState& State() {
    static LogState state;
    return state;
}
// A long-running game would otherwise grow the capture without bound; tests read far fewer lines.
constexpr size_t kMaxKeptLines = 200000;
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
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
    if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
    s.lines.push_back({level, std::string(text)});
}

void WarnOnce(std::string_view key, std::string_view text) {
    LogState& s = State();
    if (s.warnedKeys.find(key) != s.warnedKeys.end()) return;
    s.warnedKeys.emplace(key);
    Write(LogLevel::Warning, text);
}

void InfoOnce(std::string_view key, std::string_view text) {
    LogState& s = State();
    if (s.warnedKeys.find(key) != s.warnedKeys.end()) return;
    s.warnedKeys.emplace(key);
    Write(LogLevel::Info, text);
}

void SetEcho(bool echo) {
    State().echo = echo;
}
const std::vector<LogLine>& Lines() {
    return State().lines;
}
void Clear() {
    State().lines.clear();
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
int LogCapture::Count(std::string_view substring) const {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (l.text.find(substring) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
