// Drawables: the world's flat list of what a renderer may draw, kept up to date as components are
// enabled and disabled: every ShapeRenderer and ParticleSystem that is enabled on an active object,
// every PoseRig that may pose the parts below it and every Outline that may rim them. A renderer walks these
// lists instead of the object tree; each entry still says for itself whether it draws now
// (ShapeRenderer::Draws, a playing ParticleSystem). The order is not the tree's: removal swaps the last entry
// into the gap.
#pragma once

#include <span>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class ShapeRenderer;
class ParticleSystem;
class PoseRig;
class Outline;

class Drawables : public WorldSystem {
public:
    explicit Drawables(World& world);

    void Add(ShapeRenderer& shape);
    void Remove(ShapeRenderer& shape);
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);
    void Add(PoseRig& rig);
    void Remove(PoseRig& rig);
    void Add(Outline& outline);
    void Remove(Outline& outline);

    std::span<ShapeRenderer* const> shapes() const { return shapes_; }
    std::span<ParticleSystem* const> particles() const { return particles_; }
    std::span<PoseRig* const> rigs() const { return rigs_; }
    std::span<Outline* const> outlines() const { return outlines_; }

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);

    std::vector<ShapeRenderer*> shapes_;
    std::vector<ParticleSystem*> particles_;
    std::vector<PoseRig*> rigs_;
    std::vector<Outline*> outlines_;
};

}  // namespace engine
