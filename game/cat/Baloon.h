// Baloon: a balloon stand. One of its balloon models is shown at a time; a dart (or a scene event)
// pops it with confetti, and a new random balloon comes back 5 s later. Popping counts no quest.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class ParticleSystem;
}

namespace GrannyCat {

class Baloon : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Baloon";
    static void Reflect(engine::TypeBuilder<Baloon>& t);

    static constexpr float kRefillDelay = 5;  // [Units: s] from a pop to the next balloon

    std::vector<engine::Ref<engine::GameObject>> Baloons;  // balloon models, one shown at a time
    engine::Ref<engine::GameObject> baloonObject;          // the balloon as a whole
    engine::Ref<engine::ParticleSystem> confettiFx;        // played on every pop
    bool isPos = false;                                    // popped

    void EnableBallonObject();
    void BaloonPop();
    void Effect();

    void Start() override;
};

}  // namespace GrannyCat
