// Camera: a perspective view of the scene from its object's transform (left-handed: +Z is the view
// direction, +Y up, +X right). The main camera is the first enabled camera on an active object tagged
// "MainCamera", like the usual engine's Camera.main. Screen points are pixels from the bottom-left
// corner of a screen of `screenSize`.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    static constexpr std::string_view kTypeName = "Camera";
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;     // [Units: degrees] vertical [Limit: 1..179]
    float nearClipPlane = 0.3f;    // [Units: m] [Limit: > 0]
    float farClipPlane = 1000.0f;  // [Units: m] [Limit: > nearClipPlane]
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    int depth = 0;                          // cameras draw in ascending depth
    glm::vec2 screenSize{1280.0f, 720.0f};  // [Units: px] the desktop app sets the window size

    // The main camera of `world`, or null.
    static Camera* Main(World& world);
    bool isMain() const;

    // The ray from the camera through a screen point: its origin lies on the near plane.
    Ray ScreenPointToRay(glm::vec2 point) const { return ScreenPointToRay(point, screenSize); }
    Ray ScreenPointToRay(glm::vec2 point, glm::vec2 screen) const;
    // Pixel x, y and, in z, the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const {
        return WorldToScreenPoint(worldPoint, screenSize);
    }
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint, glm::vec2 screen) const;

    // For the renderer: world to view (left-handed, scale ignored) and view to clip space (depth -1..1).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    float aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
