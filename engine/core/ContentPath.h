// Content paths name files inside the content folder, never outside it: every reader of a path taken
// from a scene, prefab or material file (prefabs, textures, meshes, sounds, animation controllers)
// checks it here first.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for a non-empty relative path with no ".." part; false with `error` saying what is wrong.
bool CheckContentPath(std::string_view path, std::string& error);

}  // namespace engine
