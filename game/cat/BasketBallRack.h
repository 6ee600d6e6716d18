// BasketBallRack: confetti when a ball goes through the hoop's trigger volume.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class ParticleSystem;
}

namespace GrannyCat {

class BasketBallRack : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BasketBallRack";
    static void Reflect(engine::TypeBuilder<BasketBallRack>& t);

    engine::Ref<engine::ParticleSystem> ConfettiFx;  // played when a ball goes in

    void PlayParticles();

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace GrannyCat
