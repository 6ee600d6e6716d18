// GunPickUp: a skill pad. The cat stepping on the gun pad (tag "GunShoks") is offered a random skill,
// on the punch pad (tag "Punch") the punch; each offer shows once per visit: leaving clears the mark.
// The cat's trigger contacts call these operations.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace GrannyCat {

class GunPickUp : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GunPickUp";
    static void Reflect(engine::TypeBuilder<GunPickUp>& t);

    static constexpr int kPunchSkill = 3;

    bool isShowPanel = false;  // the offer has been shown during the current visit

    void EnterPlayer();
    void EnterPunchPlayer();
    void ExitPlayer();
};

}  // namespace GrannyCat
