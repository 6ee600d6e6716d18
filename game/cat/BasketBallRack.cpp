#include "game/cat/BasketBallRack.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/cat/CatView.h"

namespace GrannyCat {

void BasketBallRack::Reflect(engine::TypeBuilder<BasketBallRack>& t) {
    t.Field("ConfettiFx", &BasketBallRack::ConfettiFx);
    t.Op("PlayParticles", &BasketBallRack::PlayParticles);
}

void BasketBallRack::PlayParticles() {
    catview::PlayParticles(ConfettiFx);
}

void BasketBallRack::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Ball")) PlayParticles();
}

}  // namespace GrannyCat
