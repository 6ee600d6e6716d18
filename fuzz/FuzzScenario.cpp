// Scenario files, run against a world with the engine's components and the shipped build list.
// Lines that start with the store command are dropped: it opens files at the paths it is given,
// which a fuzzer must not choose.
#include <sstream>

#include "engine/core/World.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/scenario/Scenario.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchDir();  // quiet logs
    static const bool registered = [] {
        engine::RegisterEngineComponents();
        engine::RegisterEngineScenarioCommands();
        return true;
    }();
    (void)registered;
    std::string text;
    std::istringstream in{std::string(fuzz::Text(data, size))};
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 5, "store") != 0) text += line + "\n";
    }
    engine::World world;
    engine::InstallEngineServices(world);
    world.LoadBuildList(world.contentDir() / "scenes" / "build.json");
    std::ostringstream out;
    engine::ScenarioRunner runner(world, out);
    runner.SetQuiet(true);
    runner.Run(text, "fuzz.scn");
    engine::Log::Clear();
    return 0;
}
