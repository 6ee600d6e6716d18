// Small view helpers of the cat's components: showing and hiding scene objects that may be unset, and
// the main camera's aim. An unset reference skips its step and is reported once, never a crash.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"

namespace engine {
class ParticleSystem;
class World;
}  // namespace engine

namespace GrannyCat::catview {

// Shows or hides the object; an unset reference does nothing.
void Show(const engine::Ref<engine::GameObject>& object, bool shown);
void Show(const engine::Ref<engine::Button>& button, bool shown);

// Plays the effect from its start; an unset reference does nothing.
void PlayParticles(const engine::Ref<engine::ParticleSystem>& effect);

// The ray through the centre of the camera's view (where the crosshair sits): from its near plane
// along its forward axis.
engine::Ray CentreRay(const engine::Camera& camera);
// The main camera's forward axis; +Z (reported once) without a main camera.
glm::vec3 MainCameraForward(engine::World& world);

}  // namespace GrannyCat::catview
