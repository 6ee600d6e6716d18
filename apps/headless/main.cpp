// prank: the game's executable. `--headless --scenario FILE` runs a scenario against a headless
// world and prints its trace; it exits non-zero when an expectation fails.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/scenario/Scenario.h"
#include "game/GameRegistry.h"

namespace {

struct Options {
    bool headless = false;
    bool quiet = false;
    std::string scenario;
    std::string store = "memory";
    std::string content = PRANK_CONTENT_DIR;
    uint64_t seed = 1;
};

void Usage() {
    std::puts(
        "usage: prank [--headless] [--scenario FILE] [--quiet] [--store FILE|memory] [--content DIR] [--seed N]\n"
        "  --headless         run without a window (scenarios, CI)\n"
        "  --scenario FILE    run a scenario file and print its trace; exit 1 if an expectation fails\n"
        "  --quiet            print only failures and the final count\n"
        "  --store FILE       preference store file (default for scenarios: a fresh in-memory store)\n"
        "  --content DIR      content folder (default: the source tree's content/)\n"
        "  --seed N           seed of the random source");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--scenario" && next(o.scenario)) {}
        else if (a == "--store" && next(o.store)) {}
        else if (a == "--content" && next(o.content)) {}
        else if (a == "--seed" && next(v)) o.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "prank: unknown or incomplete option %s\n", a.c_str());
            Usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) return 2;
    game::RegisterGameComponents();
    engine::RegisterEngineScenarioCommands();
    if (opt.quiet) engine::Log::SetEcho(false);

    engine::WorldOptions wo;
    wo.contentDir = opt.content;
    wo.seed = opt.seed;
    if (opt.store != "memory") {
        auto result = engine::PrefStore::OpenFile(opt.store);
        if (!result.message.empty()) engine::Log::Info(result.message);
        wo.prefs = std::move(result.store);
    }
    engine::World world(std::move(wo));
    engine::InstallEngineServices(world);
    engine::LoadStatus build = world.LoadBuildList(world.contentDir() / "scenes" / "build.json");
    if (!build.ok) return 2;

    if (opt.scenario.empty()) {
        std::fprintf(stderr, "prank: the desktop window is not built yet; run with --headless --scenario FILE\n");
        Usage();
        return 2;
    }
    engine::ScenarioRunner runner(world, std::cout);
    runner.SetQuiet(opt.quiet);
    int failures = runner.RunFile(opt.scenario);
    world.Quit();
    return failures == 0 ? 0 : 1;
}
