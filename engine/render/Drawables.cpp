/*
 * Keeps one list per kind of drawable for a world, with adding and removing in constant time. Each
 * item remembers its own position, so removal needs no search, but it moves the last item into the
 * gap and list order is not kept.
 */
#include "engine/render/Drawables.h"

#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

// Each component keeps its index in its list (`drawableSlot_`, -1 while it is in none).
template <class T>
void Drawables::AddTo(std::vector<T*>& list, T& item) {
    if (item.drawableSlot_ >= 0) return;
    item.drawableSlot_ = int(list.size());
    list.push_back(&item);
}

template <class T>
void Drawables::RemoveFrom(std::vector<T*>& list, T& item) {
    const int slot = item.drawableSlot_;
    // An item that is in no list, or whose slot holds another item, is left alone, so removing
    // twice does nothing.
    if (slot < 0 || size_t(slot) >= list.size() || list[size_t(slot)] != &item) return;
    // Removing B from [A, B, C] moves C to slot 1 and leaves [A, C]. When the item is itself the
    // last, it is copied onto itself, and its slot still ends as -1 because that is set last.
    list[size_t(slot)] = list.back();
    list[size_t(slot)]->drawableSlot_ = slot;
    list.pop_back();
    item.drawableSlot_ = -1;
}

Drawables::Drawables(World& world) : WorldSystem(world) {
    shapes_.reserve(1024);
    particles_.reserve(64);
    rigs_.reserve(16);
    outlines_.reserve(64);
}

void Drawables::Add(ShapeRenderer& shape) {
    AddTo(shapes_, shape);
}
void Drawables::Remove(ShapeRenderer& shape) {
    RemoveFrom(shapes_, shape);
}
void Drawables::Add(ParticleSystem& particles) {
    AddTo(particles_, particles);
}
void Drawables::Remove(ParticleSystem& particles) {
    RemoveFrom(particles_, particles);
}
void Drawables::Add(PoseRig& rig) {
    AddTo(rigs_, rig);
}
void Drawables::Remove(PoseRig& rig) {
    RemoveFrom(rigs_, rig);
}
void Drawables::Add(Outline& outline) {
    AddTo(outlines_, outline);
}
void Drawables::Remove(Outline& outline) {
    RemoveFrom(outlines_, outline);
}

}  // namespace engine
