#include "game/cat/ItemCat.h"

namespace GrannyCat {

void ItemCat::Reflect(engine::TypeBuilder<ItemCat>& b) {
    b.Property("ItemPicked", &ItemCat::ItemPickedField, &ItemCat::SetItemPickedField);
    b.Field("t", &ItemCat::t);
    b.Field("speed", &ItemCat::speed);
    b.Field("attack", &ItemCat::attack);
    b.Field("hit", &ItemCat::hit);
    b.Field("target", &ItemCat::target);
    b.Field("isDart", &ItemCat::isDart);
    b.Field("ItemPieces", &ItemCat::ItemPieces);
    b.Field("rotate", &ItemCat::rotate);
    b.Field("rotate_Angle", &ItemCat::rotate_Angle);
    b.Field("isSpecial", &ItemCat::isSpecial);
    b.Field("SpecialParticles", &ItemCat::SpecialParticles);
    b.Field("isFootball", &ItemCat::isFootball);
    b.Op("PikBox", &ItemCat::PikBoxOp);
    b.Op("ThrowBox", &ItemCat::ThrowBoxOp);
    b.Op("RandomThrow", &ItemCat::RandomThrow);
    b.Op("SpecialPartclesOn", &ItemCat::SpecialPartclesOn);
    b.Op("DestroyItem", &ItemCat::DestroyItem);
    b.Op("HitItem", &ItemCat::HitItem);
}

void ItemCat::PikBox(engine::Transform&) {}
void ItemCat::ThrowBox(const glm::vec3&) {}
void ItemCat::RandomThrow() {}
void ItemCat::SpecialPartclesOn() {}
void ItemCat::DestroyItem() {}
void ItemCat::HitItem() {}
void ItemCat::OnEnable() {}
void ItemCat::Start() {}
void ItemCat::Update() {}
void ItemCat::OnCollisionEnter(const engine::Collision&) {}
void ItemCat::OnTriggerEnter(engine::Collider&) {}
bool ItemCat::IsFlyingIn() const {
    return false;
}
void ItemCat::PikBoxOp(engine::GameObject* parent) {
    if (parent) PikBox(parent->transform());
}
void ItemCat::ThrowBoxOp(float x, float y, float z) {
    ThrowBox({x, y, z});
}

}  // namespace GrannyCat
