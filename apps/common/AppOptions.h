// The prank executable's options: the command line, and for the desktop game also the settings file
// $XDG_CONFIG_HOME/prank-game/settings.json (else ~/.config/prank-game/settings.json). The command line
// wins over the file; headless runs read no settings file, so scenarios and CI never depend on a
// developer's settings.
//
// settings.json (every key optional):
//   {"width": 1280, "height": 720, "fullscreen": false, "vsync": true,
//    "store": "/path/to/prefs.sqlite", "config": "https://example.test/config.json", "seed": 1,
//    "scene": "ControllerLevel", "consentRegion": "other"}
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    // headless runner (CI): --headless --scenario FILE [--quiet] [--store FILE|memory] [--seed N]
    bool headless = false;
    bool quiet = false;
    bool listCommands = false;  // print the scenario command table and exit
    std::string scenario;
    std::string store;    // empty: memory for scenarios, the user's data folder for play
    std::string content;  // empty: found from the executable's place (FindContentDir)
    uint64_t seed = 1;

    // desktop
    int width = 1280;  // [Units: px] [Limit: 64..16384]
    int height = 720;  // [Units: px] [Limit: 64..16384]
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;                         // draw into a hidden window (no display needed)
    std::string config;                             // remote configuration address; empty: the shipped file
    std::string scene;                              // a build-list scene to start on; empty: the first
    bool consentRegionEea = false;                  // the consent SDK's region: the EEA, or elsewhere
    std::string screenshot;                         // PNG written after the scenario ran
    std::string screenshotDir = "out/screenshots";  // where `screenshot NAME` lines write
    std::filesystem::path settingsFile;             // empty: the default place
    bool noSettings = false;
    // Where the analytics, the configuration cache and recordings/ go: the --store file's folder, else
    // the user's data folder (set by main).
    std::filesystem::path dataFolder;
    // developer aids (builds with PRANK_DEVELOPER_AIDS): a crash or an uncaught exception on purpose
    // after this much play, to check the crash recording. [Units: s] 0: never
    double crashAfter = 0;
    double throwAfter = 0;
};

// The default settings file: $XDG_CONFIG_HOME/prank-game/settings.json, else ~/.config/...
std::filesystem::path DefaultSettingsFile();

// Reads a settings file into `options`. A missing file is not an error. Returns the problems found
// (each naming the file and the key); values that are wrong are skipped, the rest still apply.
std::vector<std::string> ReadSettingsFile(const std::filesystem::path& file, AppOptions& options);

// Parses the command line. Returns false with `error` set for an unknown option or a bad value;
// `help` is set for --help.
bool ParseCommandLine(int argc, char** argv, AppOptions& options, bool& help, std::string& error);

void PrintUsage();

// The content folder of a game started as `argv0` with no --content: beside the executable
// (<exe dir>/content), the installed layout (<exe dir>/../share/prank-game/content), else the source
// tree the build came from (a build run in place). The first that holds scenes/build.json wins.
std::filesystem::path FindContentDir(const char* argv0);

}  // namespace app
