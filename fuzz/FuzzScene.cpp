// Scene files: the input is a scene loaded into a world whose content folder is the shipped one, so
// its prefab, material, sound and animation paths reach real files too.
#include "engine/core/AssetCache.h"
#include "engine/core/World.h"
#include "engine/registry/EngineRegistry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzz::ScratchDir() / "scene.json";
    static engine::World* world = [] {
        engine::RegisterEngineComponents();
        auto* w = new engine::World;  // one world for every input, as a game keeps one
        engine::InstallEngineServices(*w);
        return w;
    }();
    fuzz::WriteFile(file, data, size);
    if (world->LoadSceneFile(file).ok) world->Step(1.0f / 60);
    world->assets().Clear();
    engine::Log::Clear();
    return 0;
}
