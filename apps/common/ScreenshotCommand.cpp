/*
 * Registers the screenshot scenario command and keeps, in two globals, the drawing function and
 * the folder it works with. SetScreenshotter may run before or after registration, since the
 * command reads the globals only when a line executes.
 */
#include "apps/common/ScreenshotCommand.h"

#include <iostream>

#include "engine/core/Log.h"
#include "engine/scenario/ScenarioCommands.h"

namespace app {

namespace {
Screenshotter gScreenshotter;
std::filesystem::path gFolder;

bool ScreenshotCommand(engine::ScenarioRunner&, const engine::ScenarioLine& line, std::string& error) {
    std::filesystem::path name = line.tokens[1].text;
    // Names stay inside the screenshot folder.
    if (name.empty() || name.is_absolute() || name.lexically_normal().string().rfind("..", 0) == 0) {
        error = "screenshot \"" + line.tokens[1].text + "\": give a file name inside the screenshot folder";
        return false;
    }
    // += appends and does not replace an extension, so "level.2" becomes "level.2.png".
    if (name.extension() != ".png") name += ".png";
    // Tested after the name, so a bad name fails headless too.
    if (!gScreenshotter) {
        engine::Log::Info("screenshot " + name.string() + " skipped (headless)");
        return true;
    }
    const std::filesystem::path file = gFolder / name;
    if (!gScreenshotter(file, error)) return false;
    std::cout << "screenshot: " << file.string() << "\n";
    return true;
}

}  // namespace

void SetScreenshotter(Screenshotter screenshotter, std::filesystem::path folder) {
    gScreenshotter = std::move(screenshotter);
    gFolder = std::move(folder);
}

void RegisterScreenshotCommand() {
    // The static's initialiser runs once, so repeated calls add the command a single time.
    static const bool once = [] {
        engine::ScenarioCommands::Add({"screenshot", "screenshot \"NAME\"",
                                       "write a PNG of the frame (skipped, and logged, headless)", 1, 1,
                                       ScreenshotCommand, "Desktop commands"});
        return true;
    }();
    (void)once;
}

}  // namespace app
