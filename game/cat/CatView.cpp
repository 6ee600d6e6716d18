/*
 * Resolves each reference at the moment of use and passes over an empty one silently. The camera
 * helpers supply an aim, with a fixed direction when there is no main camera.
 */
#include "game/cat/CatView.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace GrannyCat::catview {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    // The button's whole object is switched, so it disappears instead of merely ignoring presses.
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

void PlayParticles(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* particles = effect.Get()) particles->Play();
}

engine::Ray CentreRay(const engine::Camera& camera) {
    // A screenSize of 1920 x 1080 gives the point (960, 540).
    return camera.ScreenPointToRay(camera.screenSize * 0.5f);
}

glm::vec3 MainCameraForward(engine::World& world) {
    if (engine::Camera* camera = engine::Camera::Main(world)) return camera->transform().forward();
    engine::Log::WarnOnce("GrannyCat.MainCamera",
                          "GrannyCat: the scene has no main camera; throws fly along +Z");
    return {0, 0, 1};
}

}  // namespace GrannyCat::catview
