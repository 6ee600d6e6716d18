/*
 * Converts between world space and the screen for a perspective camera, and tracks the enabled
 * cameras of each world. Enabling and disabling keep a per-world list up to date, which the main
 * camera lookup scans for the tag. Rays and screen points use the same clamped angle and screen
 * size, so one undoes the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"

namespace engine {

namespace {

// The enabled cameras of a world, so Main() needs no walk of the scene.
class CameraList : public WorldSystem {
public:
    using WorldSystem::WorldSystem;
    std::vector<Camera*> cameras;
};

// The clamp keeps the tangent finite and above zero, as it is used as a divisor. For 60 degrees
// the result is tan(30), about 0.577.
float TanHalfFov(float fieldOfView) {
    return std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
}

glm::vec2 SafeScreen(glm::vec2 screen) {
    return glm::max(screen, glm::vec2(1.0f));
}

}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth);
}

void Camera::OnEnable() {
    world().GetSystem<CameraList>().cameras.push_back(this);
}

void Camera::OnDisable() {
    auto& list = world().GetSystem<CameraList>().cameras;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::Main(World& world) {
    CameraList* list = world.FindSystem<CameraList>();
    if (!list) return nullptr;
    for (Camera* c : list->cameras)
        if (c->isMain()) return c;
    return nullptr;
}

bool Camera::isMain() const {
    return gameObject().CompareTag(kMainCameraTag);
}

Ray Camera::ScreenPointToRay(glm::vec2 point, glm::vec2 screen) const {
    screen = SafeScreen(screen);
    // On a 1280x720 screen the point (960, 360) gives (0.5, 0); at 60 degrees local.x is then 0.5
    // * 0.577 * 1.778, about 0.513.
    glm::vec2 ndc = point / screen * 2.0f - 1.0f;
    float tanHalf = TanHalfFov(fieldOfView);
    glm::vec3 local(ndc.x * tanHalf * (screen.x / screen.y), ndc.y * tanHalf, 1.0f);
    const Transform& t = transform();
    glm::quat rotation = t.rotation();
    Ray ray;
    // local.z is 1, so scaling by the near distance puts the origin on the near plane. This needs
    // `local` before it is normalized.
    ray.origin = t.position() + rotation * (local * nearClipPlane);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint, glm::vec2 screen) const {
    screen = SafeScreen(screen);
    const Transform& t = transform();
    glm::vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    float depthAlong = local.z;
    // A point in the camera's own plane has no screen position; keep the numbers finite.
    float z = std::abs(depthAlong) < 1e-6f ? (depthAlong < 0 ? -1e-6f : 1e-6f) : depthAlong;
    float tanHalf = TanHalfFov(fieldOfView);
    // Behind the camera z is negative, which mirrors x and y, so callers must check the returned z
    // before using the pixels.
    glm::vec2 ndc(local.x / (z * tanHalf * (screen.x / screen.y)), local.y / (z * tanHalf));
    glm::vec2 pixels = (ndc + 1.0f) * 0.5f * screen;
    return glm::vec3(pixels, depthAlong);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
    float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the planes apart, since equal ones would divide by zero in the projection: near 0.3
    // with far 0.1 gives a far plane of 0.3003.
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, std::max(aspectRatio, 1e-4f), nearPlane, farPlane);
}

}  // namespace engine
