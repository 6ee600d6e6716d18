// SpecialEffect (SkillOffer.h): the skill offer panel. Shown by the manager when the cat steps on a skill
// pad, it presents one skill (0 fire ball, 1 bee ball, 2 electric ball, 3 punch, 4 message offer with no
// skill) with its picture, title, description and claim button picture; claiming plays a rewarded
// video whose reward arms the cat and closes the panel. The message-offer variant walks through the
// skills 4, 0, 1, 2, 3 over the whole run, offering a full-screen ad at 4.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace GrannyCat {

class PlayerDetectionCat;

class SpecialEffect : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SpecialEffect";
    static void Reflect(engine::TypeBuilder<SpecialEffect>& t);

    static constexpr int kRandomSkills = 3;  // the gun pad draws 0, 1 or 2
    static constexpr int kMessageSkill = 4;  // the message offer with no skill: the ad button
    static constexpr int kOfferSkills = 5;   // the message offers cycle through 0..4

    // Next skill of the message offer, shared by every panel for the whole run.
    static inline int offerCounter = kMessageSkill;

    engine::Ref<PlayerDetectionCat> detection;  // the cat; found when the panel starts
    bool isMsgOffer = false;                    // the message-offer variant
    bool RandomSkill = true;                    // draw the skill when shown
    int curr_Skill = 0;                         // the skill offered

    engine::Ref<engine::Image> Skill_Img;
    engine::Ref<engine::Image> Btn_Img;
    engine::Ref<engine::Text> SkillTitle;
    engine::Ref<engine::Text> SkillDescription;
    // Per skill: picture and claim button picture (sprite paths), title and description.
    std::vector<std::string> skills;
    std::vector<std::string> Btns;
    std::vector<std::string> TitleTxt;
    std::vector<std::string> DesTxt;
    std::vector<engine::Ref<engine::GameObject>> SkillVideos;  // preview clips, hidden when shown
    engine::Ref<engine::GameObject> claimBtn;
    engine::Ref<engine::GameObject> adsBtn;  // the message offer's ad button

    // buttons
    void ClaimSkill();
    void NoThanksBtn();
    void ShowInterstitial();
    // the video's reward
    void GrantReward();
    // scene events: the offered skill's effect on the granny at once
    void FireGun();

    void OnEnable() override;
    void Start() override;

private:
    int OfferCounterGet() const { return offerCounter; }
    void OfferCounterSet(int value) { offerCounter = value; }
    PlayerDetectionCat* Cat();
    void Close();
};

}  // namespace GrannyCat
