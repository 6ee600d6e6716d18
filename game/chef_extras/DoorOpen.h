// DoorOpen: a door that swings open while the player is near. Walking in enables its animator and
// plays "DoorAnimation"; walking out plays "DoorCloseAnimation" and switches the animator off half
// a second later (an exit followed by a quick return still switches it off at that time).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
}

namespace ChefMouse {

class DoorOpen : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DoorOpen";
    static void Reflect(engine::TypeBuilder<DoorOpen>& t);
    static constexpr float kSwitchOffDelay = 0.5f;  // [Units: s]

    engine::Ref<engine::Animator> animator;

    void animatoroff();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace ChefMouse
