/*
 * Keeps one process-wide table of 32 layer names, where a slot's index is both the layer number
 * and its bit in a LayerMask; lookups can add names, so custom numbers depend on the order in
 * which names are first asked for.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine::Layers {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[size_t(i)] == name) return i;
    if (name.empty()) return -1;
    // New names start at slot 8, so the unnamed slots 3, 6 and 7 are not handed out here.
    for (int i = 8; i < 32; ++i)
        if (names[size_t(i)].empty()) {
            names[size_t(i)] = std::string(name);
            return i;
        }
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[size_t(layer)];
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        // A name that got no layer adds no bit. "Default" and "UI" together give 1 | 32 = 33.
        if (l >= 0) mask |= LayerMask(1) << l;
    }
    return mask;
}

}  // namespace engine::Layers
