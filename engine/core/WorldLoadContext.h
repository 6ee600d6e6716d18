// WorldLoadContext: converts values against a world whose scenes are already loaded, resolving object
// paths from its active scene (World::FindPath), as a scenario's arguments and a button's call
// arguments are.
#pragma once

#include <string_view>

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace engine {

class WorldLoadContext final : public LoadContext {
public:
    explicit WorldLoadContext(World& w) : world_(w) {}
    GameObject* FindObject(std::string_view path) override { return world_.FindPath(path); }
    World& world() override { return world_; }

private:
    World& world_;
};

}  // namespace engine
