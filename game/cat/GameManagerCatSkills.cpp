// GameManagerCat, skills: the skill offer panel the pads open, the effect of a skill ball on the
// granny (she stands in fire, bees or lightning, then flies into a rage) and the environment bar.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/SkillOffer.h"
#include "game/shell/Required.h"

namespace GrannyCat {

namespace {

// One row per skill ball: what it shows on the granny, her pose and how long it lasts.
struct SkillEffectInfo {
    std::string_view state;
    float seconds;
};

}  // namespace

void GameManagerCat::ReflectSkills(engine::TypeBuilder<GameManagerCat>& t) {
    using G = GameManagerCat;
    t.Field("SpecialEffect", &G::SpecialEffect)
        .Field("grannyAnim", &G::grannyAnim)
        .Field("BeeParticles", &G::BeeParticles)
        .Field("BeeSounds", &G::BeeSounds)
        .Field("fireEffect", &G::fireEffect)
        .Field("electricEffect", &G::electricEffect)
        .Field("Toogle", &G::Toogle)
        .Field("EnvBar", &G::EnvBar);
    t.Op("ShowSpecialPanel", &G::ShowSpecialPanel)
        .Op("ShowSpecialSkill", &G::ShowSpecialSkill)
        .Op("GrantReward", &G::GrantReward)
        .Op("ResetAllEffects", &G::ResetAllEffects)
        .Op("ToogleEnvBar", &G::ToogleEnvBar);
}

void GameManagerCat::ShowSpecialPanel() {
    if (!SpecialEffect) {
        game::ReportMissing(*this, "SpecialEffect");
        return;
    }
    if (auto* panel = SpecialEffect->GetComponent<::GrannyCat::SpecialEffect>())
        panel->RandomSkill = true;
    else
        game::ReportMissing(*this, "SpecialEffect's SpecialEffect component");
    SpecialEffect->SetActive(true);
}

void GameManagerCat::ShowSpecialSkill(int skill) {
    if (!SpecialEffect) {
        game::ReportMissing(*this, "SpecialEffect");
        return;
    }
    if (auto* panel = SpecialEffect->GetComponent<::GrannyCat::SpecialEffect>()) {
        panel->RandomSkill = false;
        panel->curr_Skill = skill;
    } else {
        game::ReportMissing(*this, "SpecialEffect's SpecialEffect component");
    }
    SpecialEffect->SetActive(true);
}

void GameManagerCat::GrantReward(int curr_Skill) {
    SkillEffectInfo effect;
    switch (curr_Skill) {
        case 0:
            game::SetShown(fireEffect, *this, "fireEffect", true);
            effect = {"FireAttack", kFireSeconds};
            break;
        case 1:
            game::SetShown(BeeParticles, *this, "BeeParticles", true);
            game::SetShown(BeeSounds, *this, "BeeSounds", true);
            effect = {"BeesAttack", kBeesSeconds};
            break;
        case 2:
            game::SetShown(electricEffect, *this, "electricEffect", true);
            effect = {"ElectricShok", kElectricSeconds};
            break;
        default:
            return;  // the punch and the message offer have no effect here
    }
    Granny* g = granny ? granny.Get() : Granny::instance.Get();
    if (g)
        g->ShowEffect(true);
    else
        game::ReportMissing(*this, "granny");
    engine::Animator* anim = grannyAnim.Get();
    if (!anim && g) {
        anim = g->animator.Get();
        if (anim) game::ReportMissing(*this, "grannyAnim (the granny's own animator is used)");
    }
    if (anim)
        anim->Play(effect.state);
    else
        game::ReportMissing(*this, "grannyAnim");
    // A second ball during an effect adds a reset; the first one to run cancels the others.
    Invoke("ResetAllEffects", effect.seconds);
}

void GameManagerCat::ResetAllEffects() {
    game::SetShown(BeeSounds, *this, "BeeSounds", false);
    game::SetShown(BeeParticles, *this, "BeeParticles", false);
    game::SetShown(fireEffect, *this, "fireEffect", false);
    game::SetShown(electricEffect, *this, "electricEffect", false);
    if (Granny* g = granny ? granny.Get() : Granny::instance.Get())
        g->ShowEffect(false);
    else
        game::ReportMissing(*this, "granny");
    CancelInvoke("ResetAllEffects");
}

void GameManagerCat::ToogleEnvBar() {
    Toogle = !Toogle;
    game::SetShown(EnvBar, *this, "EnvBar", Toogle);
}

}  // namespace GrannyCat
