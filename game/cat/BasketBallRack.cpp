#include "game/cat/BasketBallRack.h"

namespace GrannyCat {

void BasketBallRack::Reflect(engine::TypeBuilder<BasketBallRack>& t) {
    t.Op("PlayParticles", &BasketBallRack::PlayParticles);
}

void BasketBallRack::PlayParticles() {}
void BasketBallRack::OnTriggerEnter(engine::Collider&) {}

}  // namespace GrannyCat
