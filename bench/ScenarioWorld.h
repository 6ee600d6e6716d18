// A world on the shipped content driven by scenario text, for the benchmarks that set a scene up the
// way a player's session would before they measure it.
#pragma once

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/scenario/Scenario.h"
#include "game/GameRegistry.h"

namespace bench {

struct ScenarioWorld {
    ScenarioWorld() {
        engine::Log::SetEcho(false);
        game::RegisterGameComponents();
        engine::RegisterEngineScenarioCommands();
        engine::InstallEngineServices(world);
        world.LoadBuildList(world.contentDir() / "scenes" / "build.json");
        runner.SetQuiet(true);
    }
    // Runs `setup`; false (and the benchmark skipped with the runner's trace) when it fails.
    bool SetUp(benchmark::State& state, const char* setup, const std::string& name) {
        if (runner.Run(setup, name) == 0) return true;
        state.SkipWithError(("the scene could not be set up: " + trace.str()).c_str());
        return false;
    }

    engine::World world;
    std::ostringstream trace;
    engine::ScenarioRunner runner{world, trace};
};

}  // namespace bench
