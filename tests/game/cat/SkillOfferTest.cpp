// The skill offer panel (what it offers and how it dresses itself, the message offers' cycle, claiming
// and declining) and the skills' effects on the granny run by the manager.
#include "game/cat/SkillOffer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/game/cat/CatExtrasFixture.h"

namespace GrannyCat::testing {
namespace {

using engine::AnimTimelineKind;

class SpecialEffectTest : public CatExtrasTest {
protected:
    void SetUp() override {
        // The base must be set up first, because the lines below use its manager and cat.
        CatExtrasTest::SetUp();
        panel_ = SkillPanel();
        manager_->SpecialEffect.Reset(&panel_->gameObject());
        // The gun has to start inactive, since the tests read its active flag as the sign that the
        // cat was armed.
        gun_ = Hidden("Gun", &cat_->transform());
        cat_->Fire_gun.Reset(gun_);
        cat_->spawnPoint.Reset(&gun_->transform());
        // The three colours share one prefab path, so a test can't tell the skills apart by the
        // ball; it reads curr_skill for that.
        cat_->yellowBall = cat_->greenBall = cat_->blueBall = "CatExtras/SkillBalls/YellowBall";
    }

    bool PanelShown() { return panel_->gameObject().activeSelf(); }
    // The panel shows entry `skill` of every list.
    void ExpectDressedFor(SpecialEffect& offer, int skill, bool buttonPicture) {
        // The expected texts carry the entry's index, so skill 3 must show ui/skill3.png, Title 3
        // and Description 3. A list read at the wrong index is caught at once.
        const std::string n = std::to_string(skill);
        EXPECT_EQ(offer.curr_Skill, skill);
        EXPECT_EQ(offer.Skill_Img->sprite, "ui/skill" + n + ".png");
        EXPECT_EQ(offer.SkillTitle->text, "Title " + n);
        EXPECT_EQ(offer.SkillDescription->text, "Description " + n);
        if (buttonPicture) {
            EXPECT_EQ(offer.Btn_Img->sprite, "ui/claim" + n + ".png");
        }
        for (const engine::Ref<engine::GameObject>& video : offer.SkillVideos)
            EXPECT_FALSE(video->activeSelf());
    }

    SpecialEffect* panel_ = nullptr;
    engine::GameObject* gun_ = nullptr;
};

// The offer may differ from one opening to the next, so the test collects what it sees over 30
// openings. If the three balls are equally likely, a run misses one of them about 1.6 times in
// 100,000.
TEST_F(SpecialEffectTest, TheGunPadPanelOffersABallWithItsPictureTitleDescriptionAndButton) {
    StartInQuest(1);
    std::set<int> offered;
    for (int i = 0; i < 30; ++i) {
        // Switched on before each opening, so finding the videos off afterwards proves that the
        // panel turned them off.
        for (const engine::Ref<engine::GameObject>& video : panel_->SkillVideos) video->SetActive(true);
        manager_->ShowSpecialPanel();
        ASSERT_TRUE(PanelShown());
        ASSERT_GE(panel_->curr_Skill, 0);
        ASSERT_LE(panel_->curr_Skill, 2);
        ExpectDressedFor(*panel_, panel_->curr_Skill, true);
        offered.insert(panel_->curr_Skill);
        panel_->NoThanksBtn();
        EXPECT_FALSE(PanelShown());
    }
    EXPECT_EQ(offered, (std::set<int>{0, 1, 2}));
}

TEST_F(SpecialEffectTest, ThePunchPadPanelOffersThePunch) {
    StartInQuest(1);
    // A ball offer is shown and declined first, so the panel already holds another entry's
    // pictures and texts, which the punch offer must replace.
    manager_->ShowSpecialPanel();
    panel_->NoThanksBtn();
    manager_->ShowSpecialSkill(3);
    ExpectDressedFor(*panel_, 3, true);
}

TEST_F(SpecialEffectTest, MessageOffersRunFourZeroOneTwoThreeOverTheWholeRun) {
    SpecialEffect* offer = SkillPanel(true);
    StartInQuest(1);
    // Seven offers cover the cycle of five and the first two steps of the next round, which proves
    // that it wraps from 3 back to 4.
    const std::vector<int> expected{4, 0, 1, 2, 3, 4, 0};
    for (int skill : expected) {
        // Activating the object is enough to pick and dress the next offer; no manager call is
        // involved.
        offer->gameObject().SetActive(true);
        ExpectDressedFor(*offer, skill, false);
        EXPECT_EQ(offer->adsBtn->activeSelf(), skill == 4) << skill;
        EXPECT_EQ(offer->claimBtn->activeSelf(), skill != 4) << skill;
        offer->NoThanksBtn();
    }
    // The counter is static, so it outlives a single panel. After the seventh offer, which was 0,
    // it stands at 1, the next entry in the cycle.
    EXPECT_EQ(SpecialEffect::offerCounter, 1);
}

TEST_F(SpecialEffectTest, WithoutAnAdManagerClaimingDoesNothingAndThePanelStaysOpen) {
    StartInQuest(1);
    ASSERT_EQ(game::Ads_Manager::instance.Get(), nullptr);
    manager_->ShowSpecialPanel();
    panel_->ClaimSkill();
    panel_->ShowInterstitial();
    Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(cat_->fireball.Get(), nullptr);
    EXPECT_FALSE(gun_->activeSelf());
    // Both calls together must leave a single line in the log.
    EXPECT_EQ(LogCount("no ad manager"), 1);
}

TEST_F(SpecialEffectTest, TheRewardArmsTheCatAndClosesThePanel) {
    StartInQuest(1);
    manager_->ShowSpecialSkill(1);
    panel_->curr_Skill = 1;
    // Called directly, because claiming needs an ad manager and does nothing without one.
    panel_->GrantReward();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(cat_->curr_skill, 1);
    EXPECT_TRUE(gun_->activeSelf()) << "the cat holds the gun";
    EXPECT_NE(cat_->fireball.Get(), nullptr);
    EXPECT_FALSE(Shown(manager_->EnvVideoPickups));
}

TEST_F(SpecialEffectTest, TheMessageOffersSkillArmsNothing) {
    StartInQuest(1);
    manager_->ShowSpecialSkill(4);
    panel_->GrantReward();
    // The skill number is still stored on the cat; only the gun, the ball and the punch are
    // withheld.
    EXPECT_EQ(cat_->curr_skill, 4);
    EXPECT_FALSE(gun_->activeSelf());
    EXPECT_EQ(cat_->fireball.Get(), nullptr);
    EXPECT_FALSE(cat_->isGetPunch);
}

// One row for each ball: the effect objects that must be on, the animator state the granny must be
// in, and the seconds from the reward until the effect is reset.
struct SkillEffectCase {
    int skill;
    std::vector<const char*> shown;  // manager fields
    const char* state;
    double seconds;
};

// The base fixture is already a gtest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second test base.
class SkillEffectTest : public SpecialEffectTest, public ::testing::WithParamInterface<SkillEffectCase> {
protected:
    engine::GameObject* Effect(const std::string& field) {
        if (field == "fireEffect") return manager_->fireEffect.Get();
        if (field == "BeeParticles") return manager_->BeeParticles.Get();
        if (field == "BeeSounds") return manager_->BeeSounds.Get();
        // Other names end up here, so a new effect field needs its own line above or its case
        // would check the electric effect.
        return manager_->electricEffect.Get();
    }
    int Gestures() {
        // Counts in the recorded timeline, so a gesture that has already finished is still seen.
        return grannyAnim_->CountTimeline(AnimTimelineKind::TriggerSet, "AngryPointingGesture");
    }
};

TEST_P(SkillEffectTest, TheGrannyStandsInTheEffectThenPointsAndChasesHalfASecondLater) {
    const SkillEffectCase& c = GetParam();
    StartInQuest(1);
    // She is set moving first, so the stopped agent and zero speed below are caused by the effect.
    granny_->GrannyMoveStart();
    Step();
    const double hit = Now();
    manager_->GrantReward(c.skill);
    for (const char* field : c.shown) EXPECT_TRUE(Effect(field)->activeSelf()) << field;
    EXPECT_TRUE(grannyAnim_->IsInState(c.state));
    EXPECT_TRUE(grannyAgent_->isStopped);
    EXPECT_FLOAT_EQ(grannyAnim_->GetFloat("MoveSpeed"), 0);

    // The end is pinned between one frame before and one frame after the due time. For the bees
    // that means still on at about 4.083 s and off at about 4.117 s.
    RunTo(hit + c.seconds - kFrame);
    for (const char* field : c.shown) EXPECT_TRUE(Effect(field)->activeSelf()) << field << " still on";
    EXPECT_EQ(Gestures(), 0);
    RunTo(hit + c.seconds + kFrame);
    for (const char* field : c.shown) EXPECT_FALSE(Effect(field)->activeSelf()) << field << " off";
    EXPECT_EQ(Gestures(), 1) << "she points angrily";
    EXPECT_EQ(Plays("cry"), 1);
    // The end of the effect also starts the survival phase, with its 20 s clock and message,
    // before the chase begins.
    EXPECT_TRUE(manager_->survival);
    EXPECT_EQ(manager_->SurvivalTxt->text, "00:20");
    EXPECT_EQ(tutorial_->TutorialTxt->text, "Ran Away From Granny and Hide To Survive");
    EXPECT_FALSE(granny_->FollowPlayer);
    // Two frames of slack, because the reset and the delayed chase can each fall up to one frame
    // late. For fire this is about 4.533 s after the hit.
    RunTo(hit + c.seconds + 0.5 + 2 * kFrame);
    EXPECT_TRUE(granny_->FollowPlayer) << "the chase starts 0.5 s after the effect";
    EXPECT_FALSE(grannyAgent_->isStopped);
}

// The state name doubles as the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillEffectTest,
    ::testing::Values(SkillEffectCase{0, {"fireEffect"}, "FireAttack", 4.0},
                      SkillEffectCase{1, {"BeeParticles", "BeeSounds"}, "BeesAttack", 4.1},
                      SkillEffectCase{2, {"electricEffect"}, "ElectricShok", 5.0}),
    [](const ::testing::TestParamInfo<SkillEffectCase>& info) { return std::string(info.param.state); });

TEST_F(SpecialEffectTest, SkillsWithoutABallPlayNothingOnTheGranny) {
    StartInQuest(1);
    granny_->GrannyMoveStart();
    Step();
    // 3 and 4 are real offers without a ball, while -1 and 7 lie outside the list. The same granny
    // is used throughout, so each value must leave her untouched for the next.
    for (int skill : {3, 4, -1, 7}) {
        manager_->GrantReward(skill);
        EXPECT_FALSE(grannyAgent_->isStopped) << skill;
        EXPECT_FALSE(manager_->IsInvoking("ResetAllEffects")) << skill;
        EXPECT_TRUE(grannyAnim_->IsInState("Idle")) << skill;
    }
}

// The electric effect is due to end at 5 s. The fire starts at 2 s and would end at 6 s, but the
// reset at 5 s clears both.
TEST_F(SpecialEffectTest, AFireBallDuringAnElectricEffectEndsWithTheFirstReset) {
    StartInQuest(1);
    const double electric = Now();
    manager_->GrantReward(2);
    RunTo(electric + 2);
    manager_->GrantReward(0);
    EXPECT_TRUE(manager_->fireEffect->activeSelf());
    EXPECT_TRUE(manager_->electricEffect->activeSelf());
    EXPECT_TRUE(grannyAnim_->IsInState("FireAttack"));

    RunTo(electric + 5 + kFrame);
    EXPECT_FALSE(manager_->fireEffect->activeSelf());
    EXPECT_FALSE(manager_->electricEffect->activeSelf());
    EXPECT_EQ(grannyAnim_->CountTimeline(AnimTimelineKind::TriggerSet, "AngryPointingGesture"), 1);
    EXPECT_FALSE(manager_->IsInvoking("ResetAllEffects")) << "the fire's own reset is cancelled";
    // Runs past 6 s, when the fire's own reset would have come, so a leftover call would show up
    // as a second gesture.
    RunTo(electric + 7);
    EXPECT_EQ(grannyAnim_->CountTimeline(AnimTimelineKind::TriggerSet, "AngryPointingGesture"), 1);
}

TEST_F(SpecialEffectTest, FireGunPlaysTheOfferedSkillAtOnce) {
    StartInQuest(1);
    manager_->ShowSpecialSkill(1);
    // Plays the skill of the current offer without a claim or a reward first.
    panel_->FireGun();
    EXPECT_TRUE(manager_->BeeParticles->activeSelf());
    EXPECT_TRUE(grannyAnim_->IsInState("BeesAttack"));
}

TEST_F(SpecialEffectTest, TheEnvironmentBarTogglesOnEachPress) {
    engine::GameObject* bar = Hidden("EnvBar");
    manager_->EnvBar.Reset(bar);
    StartInQuest(1);
    // The third press shows that the bar can come back, so one switch on and one off wouldn't
    // pass.
    for (bool shown : {true, false, true}) {
        manager_->ToogleEnvBar();
        EXPECT_EQ(manager_->Toogle, shown);
        EXPECT_EQ(bar->activeSelf(), shown);
    }
}

TEST_F(SpecialEffectTest, AShortPictureListSkipsItsStepAndLogsOnce) {
    // Entries 0 and 1 remain, so entry 3 is out of range for the pictures, and the title list has
    // none at all.
    panel_->skills.resize(2);
    panel_->TitleTxt.clear();
    StartInQuest(1);
    for (int i = 0; i < 3; ++i) {
        manager_->ShowSpecialSkill(3);
        EXPECT_EQ(panel_->curr_Skill, 3);
        EXPECT_EQ(panel_->SkillDescription->text, "Description 3") << "the lists that hold it still apply";
        panel_->NoThanksBtn();
    }
    // Three openings give one line per short list, and the line states the list's actual size.
    EXPECT_EQ(LogCount("skills has 2 entries"), 1);
    EXPECT_EQ(LogCount("TitleTxt has 0 entries"), 1);
}

}  // namespace
}  // namespace GrannyCat::testing
