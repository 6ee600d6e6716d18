// The scenario line `screenshot "NAME"`: with the desktop renderer, draws the world as it stands and
// writes NAME (".png" added when missing) into the screenshot folder; headless it only notes that it
// was skipped, so the same scenario runs in CI.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace app {

using Screenshotter = std::function<bool(const std::filesystem::path& file, std::string& error)>;

void RegisterScreenshotCommand();
// Turns the command on (a renderer exists) or off (empty function).
void SetScreenshotter(Screenshotter screenshotter, std::filesystem::path folder);

}  // namespace app
