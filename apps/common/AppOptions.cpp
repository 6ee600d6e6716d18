/*
 * Fills an AppOptions from two sources, a JSON settings file and the command line, and finds the
 * settings file and the content folder on disk. Both readers write straight into the caller's
 * AppOptions and touch only the fields they are given values for, so defaults survive elsewhere
 * and the reader that runs later wins. The settings reader collects its problems and carries on,
 * while the command line stops at its first error.
 */
#include "apps/common/AppOptions.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

namespace fs = std::filesystem;

namespace {

// The settings file and the command line share these limits, so both accept the same window sizes.
// The messages in both readers spell out 64 and 16384 and have to change along with them.
constexpr int kMinSize = 64;
constexpr int kMaxSize = 16384;

// from_chars takes no leading space or plus sign, and requiring ptr to reach the end rejects
// trailing text, so "80px" fails although 80 parses. Both limits are inclusive. A number outside
// them has already been stored, so out counts only when the result is true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// Matches exact lower-case words; "ON" fails and leaves out as it was, which lets the caller pass
// an option field directly.
bool ParseBool(const std::string& text, bool& out) {
    if (text == "on" || text == "true" || text == "1")
        out = true;
    else if (text == "off" || text == "false" || text == "0")
        out = false;
    else
        return false;
    return true;
}

}  // namespace

// HOME is tried when XDG_CONFIG_HOME is unset, empty or relative: with XDG_CONFIG_HOME=cfg and
// HOME=/home/u the base is /home/u/.config. With neither usable the path is empty, which
// ReadSettingsFile treats like a missing file.
fs::path DefaultSettingsFile() {
    fs::path base;
    // XDG asks to ignore a relative XDG_CONFIG_HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".config";
    else
        return {};
    return base / "prank-game" / "settings.json";
}

std::vector<std::string> ReadSettingsFile(const fs::path& file, AppOptions& o) {
    std::vector<std::string> problems;
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return problems;
    std::ifstream in(file);
    if (!in) return {file.string() + ": cannot be read"};
    // The false turns parse exceptions off. Malformed text comes back as a discarded value, which
    // the next line tests together with valid JSON that is not an object, such as a list.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {file.string() + ": not a JSON object; settings not used"};
    const std::string where = file.string() + ": ";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        const auto bad = [&](const char* want) {
            problems.push_back(where + "\"" + key + "\" must be " + want);
        };
        if (key == "width" || key == "height") {
            // The type test also refuses 1280.0, which is stored as a float. Comparing as long
            // long before the narrower get<int> keeps 4294968576, which is 2^32 + 1280, from being
            // cut down to 1280 and accepted.
            if (!v.is_number_integer() || v.get<long long>() < kMinSize || v.get<long long>() > kMaxSize)
                bad("a whole number of pixels from 64 to 16384");
            else
                (key == "width" ? o.width : o.height) = v.get<int>();
        } else if (key == "fullscreen" || key == "vsync") {
            if (!v.is_boolean())
                bad("true or false");
            else
                (key == "fullscreen" ? o.fullscreen : o.vsync) = v.get<bool>();
        } else if (key == "store" || key == "config" || key == "scene") {
            if (!v.is_string())
                bad("a string");
            else
                (key == "store" ? o.store : key == "config" ? o.config : o.scene) = v.get<std::string>();
        } else if (key == "consentRegion") {
            if (!v.is_string() || (v.get<std::string>() != "eea" && v.get<std::string>() != "other"))
                bad("\"eea\" or \"other\"");
            else
                o.consentRegionEea = v.get<std::string>() == "eea";
        } else if (key == "seed") {
            // The JSON parser stores a non-negative integer as unsigned, so this one test turns
            // away negatives, fractions and text. The range here is wider than the command line's,
            // which ends at 2^62.
            if (!v.is_number_unsigned())
                bad("a whole number >= 0");
            else
                o.seed = v.get<uint64_t>();
        } else {
            problems.push_back(where + "unknown key \"" + key + "\" ignored");
        }
    }
    return problems;
}

bool ParseCommandLine(int argc, char** argv, AppOptions& o, bool& help, std::string& error) {
    help = false;
    // A repeated option takes its last value. Fields set before an error keep their new values,
    // and --help does not end the loop, so a bad option after it still makes the result false.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument as the option's value and advances i, so the loop does not
        // read it as an option. After the last argument it returns false; the option then matches
        // no later branch and the final else reports it. Branches below with an empty body are
        // complete, since the value is already stored by then.
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--list-commands")
            o.listCommands = true;
        else if (a == "--offscreen")
            o.offscreen = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--windowed")
            o.fullscreen = false;
        else if (a == "--no-settings")
            o.noSettings = true;
        else if (a == "--scenario" && next(o.scenario)) {
        } else if (a == "--store" && next(o.store)) {
        } else if (a == "--content" && next(o.content)) {
        } else if (a == "--config" && next(o.config)) {
        } else if (a == "--scene" && next(o.scene)) {
        } else if (a == "--screenshot" && next(o.screenshot)) {
        } else if (a == "--screenshots" && next(o.screenshotDir)) {
        } else if (a == "--settings" && next(v))
            o.settingsFile = v;
        else if (a == "--seed" && next(v)) {
            if (!ParseInt(v, 0, (1LL << 62), n)) {
                error = "--seed " + v + ": not a whole number >= 0";
                return false;
            }
            o.seed = uint64_t(n);
        } else if ((a == "--width" || a == "--height") && next(v)) {
            if (!ParseInt(v, kMinSize, kMaxSize, n)) {
                error = a + " " + v + ": not a whole number of pixels from 64 to 16384";
                return false;
            }
            (a == "--width" ? o.width : o.height) = int(n);
        } else if (a == "--vsync" && next(v)) {
            if (!ParseBool(v, o.vsync)) {
                error = "--vsync " + v + ": use on or off";
                return false;
            }
#if PRANK_DEVELOPER_AIDS
        } else if ((a == "--crash-after" || a == "--throw-after") && next(v)) {
            char* end = nullptr;
            const double seconds = std::strtod(v.c_str(), &end);
            // Written as !(seconds > 0), the test also refuses nan, which strtod can produce, and
            // the upper bound refuses inf.
            if (end == v.c_str() || *end != '\0' || !(seconds > 0) || seconds > 1e6) {
                error = a + " " + v + ": not a number of seconds above 0";
                return false;
            }
            (a == "--crash-after" ? o.crashAfter : o.throwAfter) = seconds;
#endif
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else {
            error = "unknown or incomplete option " + a;
            return false;
        }
    }
    return true;
}

std::filesystem::path FindContentDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link names the running binary whatever the current directory is; argv0 is used only when
    // the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate :
         {dir / "content", dir / ".." / "share" / "prank-game" / "content", fs::path(PRANK_CONTENT_DIR)})
        if (fs::exists(candidate / "scenes" / "build.json", ec)) return fs::weakly_canonical(candidate, ec);
    return PRANK_CONTENT_DIR;  // reported by the build list's load, naming the folder
}

void PrintUsage() {
    // puts adds the last newline itself, so the text ends without one and the developer lines
    // begin with a newline to continue the list.
    std::puts(
        "usage: prank [options]\n"
        "  (no options)        play in a window, starting on the start-up scene\n"
        "  --headless          run without a window (scenarios, CI)\n"
        "  --scenario FILE     run a scenario file and print its trace; exit 1 if an expectation fails\n"
        "  --quiet             print only failures and the final count\n"
        "  --list-commands     print every scenario command and its usage (docs/scenarios.md lists them)\n"
        "  --store FILE        preference store file (default: scenarios a fresh in-memory store, play\n"
        "                      the user's data folder); `memory` keeps nothing\n"
        "  --content DIR       content folder (default: found from the executable's place)\n"
        "  --seed N            seed of the random source\n"
        "desktop:\n"
        "  --width N --height N   window size in pixels (default 1280 x 720)\n"
        "  --fullscreen | --windowed\n"
        "  --vsync on|off      wait for the display between frames (default on)\n"
        "  --config ADDRESS    remote configuration: http(s)://, file:// or a content path\n"
        "  --scene NAME        start on that scene of the build list (e.g. ControllerLevel) instead of the "
        "first\n"
        "  --offscreen         draw into a hidden window (no display needed)\n"
        "  --screenshot FILE   with --scenario: write the last frame as a PNG\n"
        "  --screenshots DIR   folder of the scenario's `screenshot NAME` lines (default out/screenshots)\n"
        "  --settings FILE     settings file (default $XDG_CONFIG_HOME/prank-game/settings.json)\n"
        "  --no-settings       read no settings file"
#if PRANK_DEVELOPER_AIDS
        "\ndeveloper aids (not in release builds):\n"
        "  --crash-after S     crash (a null write) after S seconds of play, to check the crash recording\n"
        "  --throw-after S     throw an uncaught exception after S seconds of play"
#endif
    );
}

}  // namespace app
