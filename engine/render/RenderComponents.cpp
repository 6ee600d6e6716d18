/*
 * Registers the module's component types and holds the enable hooks of Outline and PoseRig, whose
 * headers define the rest of them inline.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawables.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

void Outline::OnEnable() {
    world().GetSystem<Drawables>().Add(*this);
}

// Drawables keeps plain pointers, so each Add needs this Remove before the component goes away.
void Outline::OnDisable() {
    world().GetSystem<Drawables>().Remove(*this);
}

void PoseRig::OnEnable() {
    world().GetSystem<Drawables>().Add(*this);
}

void PoseRig::OnDisable() {
    world().GetSystem<Drawables>().Remove(*this);
}

void RegisterRenderComponents() {
    RegisterComponent<Camera>();
    RegisterComponent<ShapeRenderer>();
    RegisterComponent<ParticleSystem>();
    RegisterComponent<PoseRig>();
    RegisterComponent<Outline>();
}

}  // namespace engine
