// CatAnim: a decorative cat that plays its pose, the state "Cat_" followed by `state`, whenever it is
// shown.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
}

namespace GrannyCat {

class CatAnim : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CatAnim";
    static void Reflect(engine::TypeBuilder<CatAnim>& t);

    engine::Ref<engine::Animator> anim;  // its own animator when unset
    std::string state = "Idle";          // the pose: state "Cat_<state>"

    void Awake() override;
    void OnEnable() override;
};

}  // namespace GrannyCat
