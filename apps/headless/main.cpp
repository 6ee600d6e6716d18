// prank: the game's executable. With no options it plays in a window (apps/desktop); `--headless
// --scenario FILE` runs a scenario against a headless world and prints its trace, exiting non-zero when
// an expectation fails (CI); `--scenario FILE` without --headless runs it offscreen through the
// renderer, so its `screenshot` lines write pictures. Options: apps/common/AppOptions.h.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "apps/common/AppOptions.h"
#include "apps/common/ScreenshotCommand.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/prefs/PrefStore.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/scenario/ScenarioCommands.h"
#include "game/GameRegistry.h"
#include "game/monetisation/AdServices.h"

#if PRANK_DESKTOP_APP
#include "apps/desktop/DesktopApp.h"
#endif

namespace {

bool ParseOptions(int argc, char** argv, app::AppOptions& options) {
    bool help = false;
    std::string error;
    // First pass: is this a headless run, and is there another settings file?
    app::AppOptions probe;
    if (!app::ParseCommandLine(argc, argv, probe, help, error)) {
        std::fprintf(stderr, "prank: %s\n", error.c_str());
        app::PrintUsage();
        return false;
    }
    if (help) {
        app::PrintUsage();
        std::exit(0);
    }
    if (!probe.headless && !probe.noSettings) {
        const auto file = probe.settingsFile.empty() ? app::DefaultSettingsFile() : probe.settingsFile;
        for (const std::string& problem : app::ReadSettingsFile(file, options))
            std::fprintf(stderr, "prank: %s\n", problem.c_str());
    }
    // The command line wins over the file.
    return app::ParseCommandLine(argc, argv, options, help, error);
}

std::unique_ptr<engine::PrefStore> OpenStore(const app::AppOptions& opt, bool playing) {
    std::string path = opt.store;
    if (path.empty()) {
        if (!playing) return nullptr;  // scenarios start from a fresh in-memory store
        path = engine::PrefStore::DefaultPath().string();
    }
    if (path == "memory") return nullptr;
    // OpenFile logs what happened itself.
    return std::move(engine::PrefStore::OpenFile(path).store);
}

}  // namespace

int main(int argc, char** argv) {
    app::AppOptions opt;
    if (!ParseOptions(argc, argv, opt)) return 2;
    engine::RegisterCoreScenarioCommands();
    game::RegisterGameComponents();
    engine::RegisterEngineScenarioCommands();
    app::RegisterScreenshotCommand();
    if (opt.listCommands) {
        engine::ScenarioCommands::Print(std::cout);
        return 0;
    }
    if (opt.quiet) engine::Log::SetEcho(false);

    // Refused before the store is opened: a refused start leaves no files behind.
    if (!opt.headless) {
#if !PRANK_DESKTOP_APP
        std::fprintf(stderr,
                     "prank: built without the desktop front end; run with --headless --scenario FILE\n");
        app::PrintUsage();
        return 2;
#endif
        if (opt.offscreen && opt.scenario.empty()) {
            std::fprintf(stderr,
                         "prank: --offscreen needs --scenario FILE (nobody could play a hidden window)\n");
            return 2;
        }
    }
    const bool playing = !opt.headless && opt.scenario.empty();
    engine::WorldOptions wo;
    wo.contentDir = opt.content.empty() ? app::FindContentDir(argc > 0 ? argv[0] : nullptr)
                                        : std::filesystem::path(opt.content);
    wo.seed = opt.seed;
    wo.prefs = OpenStore(opt, playing);
    engine::World world(std::move(wo));
    engine::InstallEngineServices(world);
    // The analytics of a real session and the configuration cache sit beside the saved progress
    // (the --store file's folder when one is given).
    const bool storeFile = !opt.store.empty() && opt.store != "memory";
    const std::filesystem::path dataFolder = storeFile ? std::filesystem::absolute(opt.store).parent_path()
                                                       : engine::PrefStore::DefaultPath().parent_path();
    opt.dataFolder = dataFolder;
    if (playing) {
        // A played session keeps built navigation meshes for the next start (docs/nav.md).
        engine::NavMeshCache::Instance().SetDiskFolder(engine::NavMeshCache::DefaultDiskFolder());
        world.analytics().SetFile(dataFolder / "analytics.jsonl");
        world.attribution().SetFile(dataFolder / "attribution.jsonl");  // ad revenue records
    }
    if (storeFile)
        world.GetSystem<game::AdServices>().configSettings().cachePath =
            (dataFolder / game::AdServices::kCacheFileName).string();
    engine::LoadStatus build = world.LoadBuildList(world.contentDir() / "scenes" / "build.json");
    if (!build.ok) {
        // Said here too: --quiet silences the log, and a start that fails must never be silent.
        std::fprintf(stderr, "prank: cannot start: %s (is --content the game's content folder?)\n",
                     build.message.c_str());
        return 2;
    }
    if (!opt.config.empty()) {
        // Set up before the start-up scene's holder asks, so the holder uses this address.
        auto& services = world.GetSystem<game::AdServices>();
        services.configSettings().address = services.ResolveConfigAddress(opt.config);
        services.remoteConfig();
    }

    if (opt.headless) {
        if (opt.scenario.empty()) {
            std::fprintf(stderr, "prank: --headless needs --scenario FILE\n");
            app::PrintUsage();
            return 2;
        }
        if (!opt.screenshot.empty()) {
            std::fprintf(stderr, "prank: --screenshot needs the renderer; drop --headless\n");
            return 2;
        }
        engine::ScenarioRunner runner(world, std::cout);
        runner.SetQuiet(opt.quiet);
        int failures = runner.RunFile(opt.scenario);
        world.Quit();
        return failures == 0 ? 0 : 1;
    }
#if PRANK_DESKTOP_APP
    return app::RunDesktop(opt, world);
#else
    return 2;  // refused above
#endif
}
