#include "engine/render/RenderComponents.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawables.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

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
}

}  // namespace engine
