#include "game/cat/Football.h"

namespace GrannyCat {

void GoalKeeper::Reflect(engine::TypeBuilder<GoalKeeper>& t) {
    t.Field("range", &GoalKeeper::range);
    t.Field("speed", &GoalKeeper::speed);
}

void GoalKeeper::Start() {}
void GoalKeeper::Update() {}

void Football::Reflect(engine::TypeBuilder<Football>& t) {
    t.Field("goalKeeper1", &Football::goalKeeper1);
    t.Field("goalKeeper2", &Football::goalKeeper2);
    t.Op("EnableGoalKeeper", &Football::EnableGoalKeeper);
    t.Op("DisableGoalKeeper", &Football::DisableGoalKeeper);
}

void Football::EnableGoalKeeper() {}
void Football::DisableGoalKeeper() {}
void Football::Start() {
    engine::ClaimNewestInstance(instance, this);
}

}  // namespace GrannyCat
