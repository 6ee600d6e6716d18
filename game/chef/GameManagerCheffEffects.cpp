// GameManagerCheff, special effects: a prank item sets the chef on fire, shocks it, spins it in a
// tornado, makes it dance or sends bees; the first pending reset ends every running effect and lets
// the chef react angrily.
#include <array>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/chef/GameManagerCheff.h"
#include "game/shell/Required.h"

namespace ChefMouse {

using game::Required;
using game::SetShown;

namespace {

// One row per effect that freezes the chef: its object, the chef's trigger and how long it lasts.
struct CheffEffectInfo {
    engine::Ref<engine::GameObject> GameManagerCheff::*object;
    std::string_view field;
    std::string_view trigger;
    float seconds;
};

}  // namespace

void GameManagerCheff::GrantReward(int curr_Skill) {
    using G = GameManagerCheff;
    static const std::array<CheffEffectInfo, 5> kEffects{{
        {&G::fireEffect, "fireEffect", "FireAttack", kFireSeconds},
        {nullptr, "", "", kBeesSeconds},  // bees: their own row below
        {&G::electricEffect, "electricEffect", "ElectricShok", kEffectSeconds},
        {&G::tornadoEffect, "tornadoEffect", "Tornado", kEffectSeconds},
        {&G::discoEffects, "discoEffects", "Disco", kEffectSeconds},
    }};
    if (curr_Skill < 0 || curr_Skill >= int(kEffects.size())) return;
    const CheffEffectInfo& effect = kEffects[size_t(curr_Skill)];

    if (curr_Skill == 1) {
        // Bees leave the chef free to move and are not hidden by the reset.
        SetShown(BeeParticles, *this, "BeeParticles", true);
        SetShown(BeeSounds, *this, "BeeSounds", true);
        if (engine::Animator* anim = Required(grannyAnim, *this, "grannyAnim")) anim->Play("BeesAttack");
    } else {
        SetShown(this->*effect.object, *this, effect.field, true);
        TeacherShowEffect(true);
        if (engine::Animator* anim = Required(grannyAnim, *this, "grannyAnim")) {
            anim->SetTrigger(effect.trigger);
            engine::Log::Info("grannyAnim; " + anim->gameObject().name());
        }
    }
    // An earlier pending reset is kept: the first one to run ends every running effect.
    Invoke("ResetAllEffects", effect.seconds);
}

void GameManagerCheff::FireEffect() {
    GrantReward(0);
}
void GameManagerCheff::ElectricEffect() {
    GrantReward(2);
}
void GameManagerCheff::TornadoEffect() {
    GrantReward(3);
}
void GameManagerCheff::DiscoEffect() {
    GrantReward(4);
}

void GameManagerCheff::ResetAllEffects() {
    SetShown(fireEffect, *this, "fireEffect", false);
    SetShown(electricEffect, *this, "electricEffect", false);
    TeacherShowEffect(false);
    SetShown(tornadoEffect, *this, "tornadoEffect", false);
    SetShown(discoEffects, *this, "discoEffects", false);
    CancelInvoke("ResetAllEffects");
}

void GameManagerCheff::ReflectEffects(engine::TypeBuilder<GameManagerCheff>& t) {
    using G = GameManagerCheff;
    t.Field("grannyAnim", &G::grannyAnim)
        .Field("fireEffect", &G::fireEffect)
        .Field("BeeParticles", &G::BeeParticles)
        .Field("BeeSounds", &G::BeeSounds)
        .Field("electricEffect", &G::electricEffect)
        .Field("tornadoEffect", &G::tornadoEffect)
        .Field("discoEffects", &G::discoEffects);
    t.Op("GrantReward", &G::GrantReward)
        .Op("FireEffect", &G::FireEffect)
        .Op("ElectricEffect", &G::ElectricEffect)
        .Op("TornadoEffect", &G::TornadoEffect)
        .Op("DiscoEffect", &G::DiscoEffect)
        .Op("ResetAllEffects", &G::ResetAllEffects);
}

}  // namespace ChefMouse
