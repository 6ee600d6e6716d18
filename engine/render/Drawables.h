// Drawables: the world's flat list of what a renderer may draw, kept up to date as components are
// enabled and disabled: every ShapeRenderer and ParticleSystem that is enabled on an active object,
// and every PoseRig that may pose the parts below it. A renderer walks these lists instead of the
// object tree; each entry still says for itself whether it draws now (ShapeRenderer::Draws, a
// playing ParticleSystem). The order is not the tree's: removal swaps the last entry into the gap.
#pragma once

#include <span>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class ShapeRenderer;
class ParticleSystem;
class PoseRig;

class Drawables : public WorldSystem {
public:
    explicit Drawables(World& world);

    void Add(ShapeRenderer& shape);
    void Remove(ShapeRenderer& shape);
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);
    void Add(PoseRig& rig);
    void Remove(PoseRig& rig);

    std::span<ShapeRenderer* const> shapes() const { return shapes_; }
    std::span<ParticleSystem* const> particles() const { return particles_; }
    std::span<PoseRig* const> rigs() const { return rigs_; }

private:
    std::vector<ShapeRenderer*> shapes_;
    std::vector<ParticleSystem*> particles_;
    std::vector<PoseRig*> rigs_;
};

}  // namespace engine
