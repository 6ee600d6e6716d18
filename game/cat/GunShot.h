// GunShot: the skill ball of the gun. Armed, it sits on the gun; fired, it leaves the gun and homes on
// the granny at `speed`, never past her, and stays with her. Its contact with her plays the skill's
// effect (the manager's GrantReward); both a collision and a trigger contact may fire for one hit,
// which simply restarts the effect.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace GrannyCat {

class GunShot : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GunShot";
    static void Reflect(engine::TypeBuilder<GunShot>& t);

    float speed = 30;        // [Units: m/s] [Limit: >= 0]
    glm::vec3 target{0.0f};  // the aimed point; the flight homes on the granny whatever it is
    bool attack = false;     // flying (or arrived at the granny)
    int curr_skill = 0;      // the skill it carries

    void ThrowBox(const glm::vec3& hitPoint, int skill);

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ThrowBoxOp(float x, float y, float z, int skill) { ThrowBox({x, y, z}, skill); }
    void HitGranny();

    bool warnedNoGranny_ = false;  // reported once without building the message every frame
};

}  // namespace GrannyCat
