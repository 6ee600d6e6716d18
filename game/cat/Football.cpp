/*
 * GoalKeeper turns distance travelled into an offset along local x, and Football switches two such
 * components on and off. Disabling a keeper leaves its phase_ untouched, so it resumes from where
 * it stopped.
 */
#include "game/cat/Football.h"

#include <cmath>

#include "engine/core/World.h"

namespace GrannyCat {

void GoalKeeper::Reflect(engine::TypeBuilder<GoalKeeper>& t) {
    t.Field("range", &GoalKeeper::range);
    t.Field("speed", &GoalKeeper::speed);
}

void GoalKeeper::Start() {
    startX_ = transform().localPosition().x;
}

// Back and forth across the goal: a triangle wave of amplitude `range` around the start point.
void GoalKeeper::Update() {
    // A range of 0 would make the period 0, and fmod by 0 gives NaN, which would end up in the
    // position.
    if (range <= 0) return;
    float period = 4 * range;
    phase_ = std::fmod(phase_ + speed * world().time().deltaTime, period);
    // With range 1.5 the period is 6: phase 0 gives -1.5, phase 3 gives 1.5 and phase 4.5 gives 0
    // on the way back.
    float offset = phase_ < 2 * range ? phase_ - range : 3 * range - phase_;
    glm::vec3 p = transform().localPosition();
    p.x = startX_ + offset;
    transform().SetLocalPosition(p);
}

void Football::Reflect(engine::TypeBuilder<Football>& t) {
    t.Field("goalKeeper1", &Football::goalKeeper1);
    t.Field("goalKeeper2", &Football::goalKeeper2);
    t.Op("EnableGoalKeeper", &Football::EnableGoalKeeper);
    t.Op("DisableGoalKeeper", &Football::DisableGoalKeeper);
}

void Football::Start() {
    engine::ClaimNewestInstance(instance, this);
}

void Football::EnableGoalKeeper() {
    if (goalKeeper1) goalKeeper1->SetEnabled(true);
    if (goalKeeper2) goalKeeper2->SetEnabled(true);
}

void Football::DisableGoalKeeper() {
    if (goalKeeper1) goalKeeper1->SetEnabled(false);
    if (goalKeeper2) goalKeeper2->SetEnabled(false);
}

}  // namespace GrannyCat
