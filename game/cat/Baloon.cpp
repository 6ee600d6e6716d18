/*
 * Cycles a balloon between shown and popped. Effect is the guarded way in: it sets isPos and calls
 * BaloonPop, which hides the balloon, plays sound and confetti, and schedules EnableBallonObject.
 * That call clears isPos and shows a randomly picked model.
 */
#include "game/cat/Baloon.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/cat/GameManagerCat.h"
#include "game/shell/Required.h"

namespace GrannyCat {

void Baloon::Reflect(engine::TypeBuilder<Baloon>& t) {
    t.Field("Baloons", &Baloon::Baloons);
    t.Field("baloonObject", &Baloon::baloonObject);
    t.Field("confettiFx", &Baloon::confettiFx);
    t.Field("isPos", &Baloon::isPos);
    t.Op("EnableBallonObject", &Baloon::EnableBallonObject);
    t.Op("BaloonPop", &Baloon::BaloonPop);
    t.Op("Effect", &Baloon::Effect);
}

void Baloon::Start() {
    EnableBallonObject();
}

void Baloon::EnableBallonObject() {
    isPos = false;
    // All models are hidden first, so the previous pick does not stay visible beside the new one.
    for (const auto& model : Baloons) game::SetShown(model, *this, "Baloons", false);
    if (Baloons.empty())
        engine::Log::WarnOnce("Baloon.Baloons." + gameObject().Path(),
                              "Baloon: \"" + gameObject().Path() + "\" has no balloon models; none shown");
    else
        game::SetShown(Baloons[size_t(world().random().Range(0, int(Baloons.size())))], *this, "Baloons",
                       true);
    game::SetShown(baloonObject, *this, "baloonObject", true);
}

void Baloon::BaloonPop() {
    game::SetShown(baloonObject, *this, "baloonObject", false);
    if (GameManagerCat::instance) GameManagerCat::instance->PlayPopSound();
    if (auto* particles = game::Required(confettiFx, *this, "confettiFx")) particles->Play();
    // The refill is queued even if the sound or confetti is missing, so the balloon still comes
    // back.
    Invoke("EnableBallonObject", kRefillDelay);
}

void Baloon::Effect() {
    // Further hits before the refill are ignored, which avoids a second pop and a second queued
    // refill.
    if (isPos) return;
    isPos = true;
    BaloonPop();
}

}  // namespace GrannyCat
