// SceneBuilder: turns a scene or prefab file (JSON, docs/content.md) into staged objects: created,
// fields set and references resolved, but not yet live (no hooks have run). The world then either
// activates them or, when anything was wrong, drops them without a trace, so a bad file never
// disturbs the scene that is running.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Transform;

class SceneBuilder {
public:
    // Stages every root of `file`. On failure nothing stays staged and the status names the file,
    // the object path and the field.
    static LoadStatus Stage(World& world, const std::filesystem::path& file, std::vector<GameObject*>& roots);
    // Drops staged objects (never woken) without running hooks.
    static void Discard(World& world, std::vector<GameObject*>& roots);
    // Parses a build list file: {"scenes": [{"name": ..., "file": ...}, ...]}.
    static LoadStatus ReadBuildList(const std::filesystem::path& file, std::vector<SceneEntry>& out);

    // The builder's privileged steps (staged objects bypass the live-object rules).
    static GameObject* CreateStaged(World& world, std::string name, Transform* parent);
    static void SetActiveSelf(GameObject& object, bool active);
    static Component* Attach(GameObject& object, const TypeInfo& type);
    static void SetEnabledFlag(Component& component, bool enabled);
};

}  // namespace engine
