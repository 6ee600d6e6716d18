// Build lists: the list of scenes and their files.
#include "engine/core/World.h"
#include "engine/data/SceneBuilder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzz::ScratchDir() / "build.json";
    fuzz::WriteFile(file, data, size);
    std::vector<engine::SceneEntry> scenes;
    engine::SceneBuilder::ReadBuildList(file, scenes);
    engine::Log::Clear();
    return 0;
}
