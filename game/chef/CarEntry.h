// CarEntry: what the mouse's enter-car button reaches. The vehicle trigger of the chef scenes'
// extras implements it (this folder may not include the extras); the scene's first one claims
// `Instance` when it wakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ChefMouse {

class CarEntry : public engine::Component {
public:
    // The first vehicle trigger of the scene.
    static inline engine::Ref<CarEntry> Instance;

    // Asks for a rewarded video; the reward puts the player in the car of "vehicles".
    virtual void rewardAdCar() = 0;
};

}  // namespace ChefMouse
