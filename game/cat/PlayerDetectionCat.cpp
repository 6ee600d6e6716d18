#include "game/cat/PlayerDetectionCat.h"

namespace GrannyCat {

void PlayerDetectionCat::Reflect(engine::TypeBuilder<PlayerDetectionCat>& t) {
    t.Field("mediation", &PlayerDetectionCat::mediation);
    t.Property("ray", &PlayerDetectionCat::RayField, &PlayerDetectionCat::SetRayField);
    t.Property("hit", &PlayerDetectionCat::HitField, &PlayerDetectionCat::SetHitField);
    t.Field("detectRange", &PlayerDetectionCat::detectRange);
    t.Field("hitPoint", &PlayerDetectionCat::hitPoint);
    t.Field("Crosshair", &PlayerDetectionCat::Crosshair);
    t.Field("grandma", &PlayerDetectionCat::grandma);
    t.Field("ItemPikPos", &PlayerDetectionCat::ItemPikPos);
    t.Field("ItemPikBtn", &PlayerDetectionCat::ItemPikBtn);
    t.Field("SpecialPikBtn", &PlayerDetectionCat::SpecialPikBtn);
    t.Field("ItemThrowBtn", &PlayerDetectionCat::ItemThrowBtn);
    t.Field("Grab_Hand", &PlayerDetectionCat::Grab_Hand);
    t.Field("Attack_Hand", &PlayerDetectionCat::Attack_Hand);
    t.Field("gun_Hand", &PlayerDetectionCat::gun_Hand);
    t.Field("Punch_Hand", &PlayerDetectionCat::Punch_Hand);
    t.Field("CatFoot", &PlayerDetectionCat::CatFoot);
    t.Field("CatBody", &PlayerDetectionCat::CatBody);
    t.Field("Fire_gun", &PlayerDetectionCat::Fire_gun);
    t.Field("GunBtn", &PlayerDetectionCat::GunBtn);
    t.Field("PunchBtn", &PlayerDetectionCat::PunchBtn);
    t.Field("punch", &PlayerDetectionCat::punch);
    t.Field("spawnPoint", &PlayerDetectionCat::spawnPoint);
    t.Field("yellowBall", &PlayerDetectionCat::yellowBall);
    t.Field("greenBall", &PlayerDetectionCat::greenBall);
    t.Field("blueBall", &PlayerDetectionCat::blueBall);
    t.Field("ItemPiked", &PlayerDetectionCat::ItemPiked);
    t.Field("Mousemachine", &PlayerDetectionCat::Mousemachine);
    t.Field("fireball", &PlayerDetectionCat::fireball);
    t.Field("setOutline", &PlayerDetectionCat::setOutline);
    t.Field("isdetect", &PlayerDetectionCat::isdetect);
    t.Field("ispikItem", &PlayerDetectionCat::ispikItem);
    t.Field("isGetPunch", &PlayerDetectionCat::isGetPunch);
    t.Field("ishitGranny", &PlayerDetectionCat::ishitGranny);
    t.Field("isPunch", &PlayerDetectionCat::isPunch);
    t.Field("curr_skill", &PlayerDetectionCat::curr_skill);
    t.Op("PikBox", &PlayerDetectionCat::PikBox);
    t.Op("PikSpecialItem", &PlayerDetectionCat::PikSpecialItem);
    t.Op("ThrowBox", &PlayerDetectionCat::ThrowBox);
    t.Op("ThrowItemRandom", &PlayerDetectionCat::ThrowItemRandom);
    t.Op("FireGun", &PlayerDetectionCat::FireGun);
    t.Op("AttackPunchBtn", &PlayerDetectionCat::AttackPunchBtn);
    t.Op("AttackCat", &PlayerDetectionCat::AttackCat);
    t.Op("CatWalk", &PlayerDetectionCat::CatWalk);
    t.Op("CatJump", &PlayerDetectionCat::CatJump);
    t.Op("GrantReward", &PlayerDetectionCat::GrantReward);
    t.Op("GetPunch", &PlayerDetectionCat::GetPunch);
    t.Op("DieCat", &PlayerDetectionCat::DieCat);
    t.Op("ItemPikBtnStatus", &PlayerDetectionCat::ItemPikBtnStatus);
    t.Op("ItemThrowBtnStatus", &PlayerDetectionCat::ItemThrowBtnStatus);
    t.Op("ResetJump", &PlayerDetectionCat::ResetJump);
    t.Op("ResetPunch", &PlayerDetectionCat::ResetPunch);
    t.Op("HideGun", &PlayerDetectionCat::HideGun);
}

void PlayerDetectionCat::PikBox() {}
void PlayerDetectionCat::PikSpecialItem() {}
void PlayerDetectionCat::ThrowBox() {}
void PlayerDetectionCat::ThrowItemRandom() {}
void PlayerDetectionCat::FireGun() {}
void PlayerDetectionCat::AttackPunchBtn() {}
void PlayerDetectionCat::AttackCat() {}
void PlayerDetectionCat::CatWalk(bool) {}
void PlayerDetectionCat::CatJump(bool) {}
void PlayerDetectionCat::GrantReward(int) {}
void PlayerDetectionCat::GetPunch() {}
void PlayerDetectionCat::DieCat() {}
void PlayerDetectionCat::ItemPikBtnStatus(bool) {}
void PlayerDetectionCat::ItemThrowBtnStatus(bool) {}
void PlayerDetectionCat::ResetJump() {}
void PlayerDetectionCat::ResetPunch() {}
void PlayerDetectionCat::HideGun() {}
game::RewardUserDelegate PlayerDetectionCat::MakeSpecialPickReward() {
    return {};
}
void PlayerDetectionCat::Awake() {
    engine::ClaimFirstInstance(instance, this);
}
void PlayerDetectionCat::Start() {}
void PlayerDetectionCat::LateUpdate() {}
void PlayerDetectionCat::OnTriggerEnter(engine::Collider&) {}
void PlayerDetectionCat::OnTriggerExit(engine::Collider&) {}
void PlayerDetectionCat::SetRayField(const std::vector<glm::vec3>& v) {
    if (v.size() == 2) ray = {v[0], v[1]};
}
engine::Ref<engine::GameObject> PlayerDetectionCat::HitField() const {
    return {};
}
void PlayerDetectionCat::SetHitField(const engine::Ref<engine::GameObject>&) {}

}  // namespace GrannyCat
