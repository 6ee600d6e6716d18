// Material files, read the way a renderer's "material" field reads them.
#include "engine/core/AssetCache.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path content = fuzz::ScratchDir() / "content";
    // Built on the first input and kept for the whole process, so later inputs pay just for the
    // load.
    static engine::World* world = [] {
        engine::WorldOptions options;
        options.contentDir = content;
        return new engine::World(std::move(options));
    }();
    fuzz::WriteFile(content / "materials" / "fuzz.mat.json", data, size);
    engine::LoadMaterial(*world, "materials/fuzz.mat.json");
    // Each input reuses the same path, so a cached material could otherwise answer for the next
    // file.
    world->assets().Clear();
    engine::Log::Clear();
    return 0;
}
