#include "game/cat/CatMovement.h"

namespace GrannyCat {

void CatMovement::Reflect(engine::TypeBuilder<CatMovement>& t) {
    t.Field("moveSpeed", &CatMovement::moveSpeed);
    t.Field("turnSpeed", &CatMovement::turnSpeed);
    t.Field("jumpHeight", &CatMovement::jumpHeight);
    t.Field("gravity", &CatMovement::gravity);
    t.Field("deadZone", &CatMovement::deadZone);
    t.Field("isWalking", &CatMovement::isWalking);
    t.Field("verticalSpeed", &CatMovement::verticalSpeed);
    t.Op("Jump", &CatMovement::Jump);
}

void CatMovement::Jump() {}
void CatMovement::Awake() {}
void CatMovement::Update() {}
void CatMovement::OnDisable() {}

}  // namespace GrannyCat
