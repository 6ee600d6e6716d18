#include "engine/render/Drawables.h"

#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

namespace {

// Each component keeps its index in its list (`drawableSlot_`, -1 while it is in none).
template <class T>
void AddTo(std::vector<T*>& list, T& item, int& slot) {
    if (slot >= 0) return;
    slot = int(list.size());
    list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item, int& slot, int& (*slotOf)(T&)) {
    if (slot < 0 || size_t(slot) >= list.size() || list[size_t(slot)] != &item) return;
    list[size_t(slot)] = list.back();
    slotOf(*list[size_t(slot)]) = slot;
    list.pop_back();
    slot = -1;
}

}  // namespace

Drawables::Drawables(World& world) : WorldSystem(world) {
    shapes_.reserve(1024);
    particles_.reserve(64);
    rigs_.reserve(16);
    outlines_.reserve(64);
}

void Drawables::Add(ShapeRenderer& shape) {
    AddTo(shapes_, shape, shape.drawableSlot_);
}
void Drawables::Remove(ShapeRenderer& shape) {
    RemoveFrom<ShapeRenderer>(shapes_, shape, shape.drawableSlot_,
                              [](ShapeRenderer& s) -> int& { return s.drawableSlot_; });
}
void Drawables::Add(ParticleSystem& particles) {
    AddTo(particles_, particles, particles.drawableSlot_);
}
void Drawables::Remove(ParticleSystem& particles) {
    RemoveFrom<ParticleSystem>(particles_, particles, particles.drawableSlot_,
                               [](ParticleSystem& p) -> int& { return p.drawableSlot_; });
}
void Drawables::Add(PoseRig& rig) {
    AddTo(rigs_, rig, rig.drawableSlot_);
}
void Drawables::Remove(PoseRig& rig) {
    RemoveFrom<PoseRig>(rigs_, rig, rig.drawableSlot_, [](PoseRig& r) -> int& { return r.drawableSlot_; });
}

void Drawables::Add(Outline& outline) {
    AddTo(outlines_, outline, outline.drawableSlot_);
}
void Drawables::Remove(Outline& outline) {
    RemoveFrom<Outline>(outlines_, outline, outline.drawableSlot_,
                        [](Outline& o) -> int& { return o.drawableSlot_; });
}

}  // namespace engine
