// Files and raw SQLite access for the preference store tests.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {
// Readable test failures.
inline void PrintTo(PrefOpenStatus status, std::ostream* os) {
    *os << PrefOpenStatusName(status);
}
}  // namespace engine

namespace engine::test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return dir; }
    std::filesystem::path operator/(const std::string& name) const { return dir / name; }

private:
    std::filesystem::path dir;
};

// A repeat count for the crash tests: `fallback` unless the variable holds a positive number.
inline int CountFromEnvironment(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : fallback;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// Runs SQL on its own connection and returns the first column of every row joined by '\n', or
// "error: ..." when SQLite refuses.
inline std::string QueryColumn(const std::filesystem::path& path, const std::string& sql,
                               bool readOnly = true) {
    sqlite3* db = nullptr;
    std::string out;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        out = std::string("error: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    char* message = nullptr;
    auto collect = [](void* sink, int, char** values, char**) {
        std::string& s = *static_cast<std::string*>(sink);
        if (!s.empty()) s += '\n';
        s += values[0] ? values[0] : "NULL";
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), collect, &out, &message) != SQLITE_OK) {
        out = std::string("error: ") + (message ? message : "?");
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace engine::test
