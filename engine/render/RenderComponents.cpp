#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    RegisterComponent<Camera>();
    RegisterComponent<ShapeRenderer>();
    RegisterComponent<ParticleSystem>();
    RegisterComponent<PoseRig>();
    RegisterComponent<Outline>();
}

}  // namespace engine
