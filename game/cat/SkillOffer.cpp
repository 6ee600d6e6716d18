/*
 * Picks a skill each time the panel is enabled, dresses the panel from lists indexed by that
 * skill, and later hands the same index to whoever applies it. curr_Skill is the link between
 * these steps: OnEnable sets it or leaves it as it was, and GrantReward and FireGun read it. The
 * claim path runs from ClaimSkill through the rewarded video to GrantReward, which passes the
 * skill to the cat and closes the panel. The message variant takes its skill from a counter shared
 * by all panels instead of a draw.
 */
#include "game/cat/SkillOffer.h"

#include "engine/core/World.h"
#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RewardUserDelegate.h"
#include "game/shell/Required.h"

namespace GrannyCat {

void SpecialEffect::Reflect(engine::TypeBuilder<SpecialEffect>& t) {
    // offerCounter is static, so it has no pointer to member for Field to take; it goes through a
    // getter and setter pair instead.
    t.Field("detection", &SpecialEffect::detection)
        .Field("isMsgOffer", &SpecialEffect::isMsgOffer)
        .Property("offerCounter", &SpecialEffect::OfferCounterGet, &SpecialEffect::OfferCounterSet)
        .Field("RandomSkill", &SpecialEffect::RandomSkill)
        .Field("curr_Skill", &SpecialEffect::curr_Skill)
        .Field("Skill_Img", &SpecialEffect::Skill_Img)
        .Field("Btn_Img", &SpecialEffect::Btn_Img)
        .Field("SkillTitle", &SpecialEffect::SkillTitle)
        .Field("SkillDescription", &SpecialEffect::SkillDescription)
        .Field("skills", &SpecialEffect::skills)
        .Field("Btns", &SpecialEffect::Btns)
        .Field("TitleTxt", &SpecialEffect::TitleTxt)
        .Field("DesTxt", &SpecialEffect::DesTxt)
        .Field("SkillVideos", &SpecialEffect::SkillVideos)
        .Field("claimBtn", &SpecialEffect::claimBtn)
        .Field("adsBtn", &SpecialEffect::adsBtn);
    t.Op("ClaimSkill", &SpecialEffect::ClaimSkill)
        .Op("GrantReward", &SpecialEffect::GrantReward)
        .Op("NoThanksBtn", &SpecialEffect::NoThanksBtn)
        .Op("ShowInterstitial", &SpecialEffect::ShowInterstitial)
        .Op("FireGun", &SpecialEffect::FireGun);
}

void SpecialEffect::Start() {
    // Looks the cat up early for its side effect of filling detection, so a scene without a cat is
    // reported at start and not first at the reward.
    Cat();
}

// The panel is shown: choose the skill and dress the panel for it.
void SpecialEffect::OnEnable() {
    if (isMsgOffer) {
        const bool adOffer = offerCounter == kMessageSkill;
        game::SetShown(claimBtn, *this, "claimBtn", !adOffer);
        game::SetShown(adsBtn, *this, "adsBtn", adOffer);
        // The counter is read before it advances. In a fresh run the first offer takes 4 and shows
        // the ad button, then (4 + 1) % 5 leaves 0, so the second offers skill 0 with the claim
        // button.
        curr_Skill = offerCounter;
        offerCounter = (offerCounter + 1) % kOfferSkills;
    } else {
        // With RandomSkill off, curr_Skill keeps the value it already has, so it must be set
        // before the panel is shown.
        if (RandomSkill) curr_Skill = world().random().Range(0, kRandomSkills);
        if (const std::string* picture = extras::Entry(Btns, curr_Skill, kTypeName, "Btns")) {
            if (engine::Image* image = Btn_Img.Get()) image->sprite = *picture;
        }
    }
    // Each list is looked up on its own, so one that is too short for the skill leaves just its
    // own picture or text as it was.
    if (const std::string* picture = extras::Entry(skills, curr_Skill, kTypeName, "skills")) {
        if (engine::Image* image = Skill_Img.Get()) image->sprite = *picture;
    }
    if (const std::string* title = extras::Entry(TitleTxt, curr_Skill, kTypeName, "TitleTxt"))
        game::SetText(SkillTitle, *this, "SkillTitle", *title);
    if (const std::string* description = extras::Entry(DesTxt, curr_Skill, kTypeName, "DesTxt"))
        game::SetText(SkillDescription, *this, "SkillDescription", *description);
    for (const engine::Ref<engine::GameObject>& video : SkillVideos)
        game::SetShown(video, *this, "SkillVideos", false);
}

void SpecialEffect::ClaimSkill() {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    if (!ads) {
        extras::WarnOnce(kTypeName, "ads", "no ad manager; the skill cannot be claimed");
        return;
    }
    // Paid only when the video is watched to the end; otherwise the panel stays open.
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { GrantReward(); }));
}

void SpecialEffect::GrantReward() {
    // The skill is read when the reward arrives, not when the button was pressed. The panel closes
    // even if no cat is found.
    if (PlayerDetectionCat* cat = Cat()) cat->GrantReward(curr_Skill);
    Close();
}

void SpecialEffect::NoThanksBtn() {
    Close();
}

// Grants no skill and leaves the panel open; closing it is left to the other buttons.
void SpecialEffect::ShowInterstitial() {
    if (game::Ads_Manager* ads = game::Ads_Manager::instance.Get())
        ads->ShowMaxInterstitial();
    else
        extras::WarnOnce(kTypeName, "ads", "no ad manager; the skill cannot be claimed");
}

void SpecialEffect::FireGun() {
    // Goes to the manager and not to the cat, with no video and without closing the panel.
    if (GameManagerCat* manager = extras::Manager(world(), kTypeName)) manager->GrantReward(curr_Skill);
}

PlayerDetectionCat* SpecialEffect::Cat() {
    // Tries the scene's reference, then the shared instance, then a search of the world. The first
    // one found is kept, so the search is repeated only while there is no cat.
    if (!detection) detection = PlayerDetectionCat::instance;
    if (!detection) detection.Reset(world().FindObjectOfType<PlayerDetectionCat>());
    if (!detection)
        extras::WarnOnce(kTypeName, "detection", "no PlayerDetectionCat in the scene; no skill is granted");
    return detection.Get();
}

void SpecialEffect::Close() {
    // Hiding the whole object means the next showing runs OnEnable again and chooses afresh.
    gameObject().SetActive(false);
}

}  // namespace GrannyCat
