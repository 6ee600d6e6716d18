// Football: the football stand of a scene. Its two goalkeepers move only while the football is held.
// GoalKeeper: a goalkeeper's own movement, side to side across the goal around where it stands.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace GrannyCat {

class GoalKeeper : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GoalKeeper";
    static void Reflect(engine::TypeBuilder<GoalKeeper>& t);

    float range = 1.5f;  // [Units: m] [Limit: >= 0] reach to each side of the start point
    float speed = 2;     // [Units: m/s] [Limit: >= 0]

    void Start() override;
    void Update() override;

private:
    float startX_ = 0;
    float phase_ = 0;  // [Units: m] distance travelled along the back-and-forth path
};

class Football : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Football";
    static void Reflect(engine::TypeBuilder<Football>& t);

    // The scene's stand: the last to start wins.
    static inline engine::Ref<Football> instance;

    engine::Ref<GoalKeeper> goalKeeper1;  // the two goalkeepers' movement
    engine::Ref<GoalKeeper> goalKeeper2;

    void EnableGoalKeeper();
    void DisableGoalKeeper();

    void Start() override;
};

}  // namespace GrannyCat
