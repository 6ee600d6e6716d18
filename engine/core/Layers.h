// Layers by name: 32 slots; "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and
// "UI" (5) are built in, other names take the next free slot the first time they are asked for.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

namespace Layers {

constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
// "Default layers" of a ray cast: every layer except "Ignore Raycast".
constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask(1) << kIgnoreRaycast);
constexpr LayerMask kAll = ~LayerMask(0);

// The layer of a name, adding it when new; -1 when all 32 slots are taken.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
LayerMask GetMask(std::initializer_list<std::string_view> names);

}  // namespace Layers
}  // namespace engine
