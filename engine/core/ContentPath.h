// Content paths name files inside the content folder, never outside it: every reader of a path taken
// from a scene, prefab or material file (prefabs, textures, meshes, sounds, animation controllers,
// the build list's scenes) checks it here first.
#pragma once

#include <string_view>

#include "engine/core/Status.h"

namespace engine {

// Ok for a non-empty relative path with no ".." part; otherwise fails saying what is wrong.
Status CheckContentPath(std::string_view path);

}  // namespace engine
