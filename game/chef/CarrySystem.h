// CarrySystem: the player character's carrying ("Hands") and throwing ("Gulati") animation layers,
// and the throw itself (the throw button lowers the carrying layer, which throws). A missing layer is
// skipped silently in every step.
//
// AIFollowMouse: a scene character that walks after the player while it is within range.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace ChefMouse {

class CarrySystem : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CarrySystem";
    static void Reflect(engine::TypeBuilder<CarrySystem>& t);
    static inline engine::Ref<CarrySystem> instance;  // first wins

    static constexpr float kThrowPoseSeconds = 1;  // [Units: s] "Gulati" raised by throw_

    engine::Ref<engine::Animator> animator;  // on its own object, taken when the scene starts

    void EnableCarryLayer();
    void DisableCarryLayer();
    void therow();
    void throw_();
    void done();

    void Awake() override;
    void Start() override;

private:
    void SetLayer(std::string_view layer, float weight);
};

class AIFollowMouse : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AIFollowMouse";
    static void Reflect(engine::TypeBuilder<AIFollowMouse>& t);

    float detectionRange = 5;         // [Units: m] [Limit: >= 0] follows while the target is this near
    std::string mouseTag = "Player";  // tag of the followed object
    engine::Ref<engine::NavMeshAgent> agent;        // its own, taken when the scene starts
    engine::Ref<engine::Transform> mouseTransform;  // the followed object, or empty

    void Start() override;
    void Update() override;
};

}  // namespace ChefMouse
