#include "game/cat/CatExtras.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/ui/Ui.h"
#include "game/cat/GameManagerCat.h"

namespace GrannyCat::extras {

void WarnOnce(std::string_view who, std::string_view key, const std::string& what) {
    engine::Log::WarnOnce(std::string(who) + "." + std::string(key), std::string(who) + ": " + what);
}

GameManagerCat* Manager(engine::World& world, std::string_view who) {
    GameManagerCat* manager = GameManagerCat::instance.Get();
    if (!manager) manager = world.FindObjectOfType<GameManagerCat>();
    if (!manager)
        WarnOnce(who, "gameManager", "no GameManagerCat in the scene; its sounds and panels are skipped");
    return manager;
}

engine::Ray CentreRay(const engine::Camera& camera) {
    return camera.ScreenPointToRay(camera.screenSize * 0.5f);
}

glm::vec3 MainCameraForward(engine::World& world) {
    if (engine::Camera* camera = engine::Camera::Main(world)) return camera->transform().forward();
    engine::Log::WarnOnce("GrannyCat.MainCamera",
                          "GrannyCat: the scene has no main camera; throws fly along +Z");
    return {0, 0, 1};
}

bool SampleWanderPoint(engine::World& world, const glm::vec3& from, float radius, glm::vec3& point) {
    if (!(radius > 0)) return false;
    const glm::vec3 around = from + world.random().InsideUnitSphere() * radius;
    engine::NavMeshHit hit;
    if (!engine::NavSystem::Of(world).SamplePosition(around, radius, hit)) return false;
    point = hit.position;
    return true;
}

void TurnTowards(engine::Transform& transform, const glm::vec3& point, float fraction) {
    glm::vec3 direction = point - transform.position();
    direction.y = 0;
    if (glm::dot(direction, direction) < 1e-12f) return;
    const glm::quat heading = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
    transform.SetRotation(glm::slerp(transform.rotation(), heading, std::clamp(fraction, 0.0f, 1.0f)));
}

}  // namespace GrannyCat::extras
