#include "game/cat/Baloon.h"

namespace GrannyCat {

void Baloon::Reflect(engine::TypeBuilder<Baloon>& t) {
    t.Field("Baloons", &Baloon::Baloons);
    t.Field("baloonObject", &Baloon::baloonObject);
    t.Field("isPos", &Baloon::isPos);
    t.Op("EnableBallonObject", &Baloon::EnableBallonObject);
    t.Op("BaloonPop", &Baloon::BaloonPop);
    t.Op("Effect", &Baloon::Effect);
}

void Baloon::EnableBallonObject() {}
void Baloon::BaloonPop() {}
void Baloon::Effect() {}
void Baloon::Start() {}

}  // namespace GrannyCat
