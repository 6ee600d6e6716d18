/*
 * Plays the confetti when a collider whose object is tagged "Ball" enters the trigger. The same
 * play step is registered as an operation, so it can also be started without a ball.
 */
#include "game/cat/BasketBallRack.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/shell/Required.h"

namespace GrannyCat {

void BasketBallRack::Reflect(engine::TypeBuilder<BasketBallRack>& t) {
    t.Field("ConfettiFx", &BasketBallRack::ConfettiFx);
    t.Op("PlayParticles", &BasketBallRack::PlayParticles);
}

void BasketBallRack::PlayParticles() {
    if (auto* particles = game::Required(ConfettiFx, *this, "ConfettiFx")) particles->Play();
}

void BasketBallRack::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Ball")) PlayParticles();
}

}  // namespace GrannyCat
