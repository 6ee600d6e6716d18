// Prefab files, and scene entries merged over them: the input is a prefab that a fixed scene places
// twice, once plainly and once with overrides of every kind.
#include "engine/core/AssetCache.h"
#include "engine/core/World.h"
#include "engine/registry/EngineRegistry.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The prefab name "Fuzz/Input" must match the file written below for each input, and "Holder" is
// looked up by name as the parent for a third copy.
constexpr const char* kScene = R"({"objects": [
  {"prefab": "Fuzz/Input"},
  {"prefab": "Fuzz/Input", "name": "Over", "tag": "Player", "position": [1, 2, 3],
   "components": [{"type": "Text", "fields": {"text": "over"}}, {"type": "BoxCollider", "enabled": false}],
   "children": [{"name": "Extra"}]},
  {"name": "Holder"}
]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path content = fuzz::ScratchDir() / "content";
    static engine::World* world = [] {
        engine::RegisterEngineComponents();
        // The scene is fixed, so it is written once with the world; only the prefab file changes
        // between inputs.
        fuzz::WriteFile(content / "scenes" / "scene.json", reinterpret_cast<const std::uint8_t*>(kScene),
                        std::char_traits<char>::length(kScene));
        engine::WorldOptions options;
        options.contentDir = content;
        auto* w = new engine::World(std::move(options));
        engine::InstallEngineServices(*w);
        return w;
    }();
    fuzz::WriteFile(content / "prefabs" / "Fuzz" / "Input.json", data, size);
    // A refused scene skips the rest. After a good load, the prefab is also instantiated at run
    // time, and one step lets the components from all three placements run.
    if (world->LoadSceneFile(content / "scenes" / "scene.json").ok) {
        if (engine::GameObject* holder = world->Find("Holder"))
            world->Instantiate("Fuzz/Input", &holder->transform());
        world->Step(1.0f / 60);
    }
    // The prefab path stays the same, so the cache is emptied before the next input replaces the
    // file.
    world->assets().Clear();
    engine::Log::Clear();
    return 0;
}
