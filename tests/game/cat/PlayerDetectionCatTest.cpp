// The cat's interactions: the aim, pick-ups and quest boxes, hint hands, the push, the pick after a
// rewarded video, skills and the caught look.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Outline.h"
#include "game/chef_extras/SetOutline.h"
#include "game/shell/GrannyHitRandomSound.h"
#include "tests/game/cat/CatPlayerFixture.h"

namespace GrannyCat::testing {
namespace {

// Adds trigger pick-ups to the cat fixture. The aim tests follow one pattern: place an item, point
// the camera with AimAt, call Step so the cat reads the new aim, then call the button methods such
// as PikBox and check the cat, the saved flags and the buttons. Without the Step the cat would
// still act on the previous target.
class PlayerDetectionCatTest : public CatPlayerTest {
protected:
    // A trigger volume the cat stands in (it reports on the next physics step).
    engine::GameObject* PickUp(const std::string& name, const std::string& tag, glm::vec3 at = {0, 0.5f, 0}) {
        return Box(name, at, glm::vec3(0.4f), true, tag);
    }
};

TEST_F(PlayerDetectionCatTest, AimKeepsTheLastItemOnAMissAndDropsItForAWallInRange) {
    StartInQuest(1);
    ItemCat* cup = Item("Cup", {0, kAimHeight, 1.5f}, false);
    // The wall stands 3 m to the side, out of the first line of sight, so the cup is found first
    // and the wall is hit later by turning the aim.
    Box("Wall", {3, kAimHeight, 1.5f}, {0.2f, 2, 4});
    Step();
    ASSERT_EQ(cat_->ItemPiked.Get(), &cup->transform());
    ASSERT_TRUE(Shown(cat_->ItemPikBtn));

    AimAt({0, 30, -2});  // straight up: nothing within range
    Step();
    // A ray that hits nothing leaves the target as it was, while a hit on something that is not an
    // item clears it, as the wall shows next.
    EXPECT_EQ(cat_->ItemPiked.Get(), &cup->transform());
    EXPECT_TRUE(Shown(cat_->ItemPikBtn));
    EXPECT_EQ(cat_->Crosshair->color, glm::vec4(0, 1, 0, 1));

    AimAt({3, kAimHeight, 1.5f});
    Step();
    EXPECT_EQ(cat_->ItemPiked.Get(), nullptr);
    EXPECT_FALSE(Shown(cat_->ItemPikBtn));
    EXPECT_EQ(cat_->Crosshair->color, glm::vec4(1, 1, 1, 1));
}

TEST_F(PlayerDetectionCatTest, AimLooksPastTheCatsOwnBody) {
    StartInQuest(1);
    // Camera, cat and cup now share one line, so a ray that stopped at the cat's own colliders
    // would not reach the cup.
    camera_->transform().SetPosition({0, 0.5f, -2});  // the view runs through the cat
    ItemCat* cup = Item("Cup", {0, 0.5f, 1.5f}, false);
    Step();
    EXPECT_EQ(cat_->ItemPiked.Get(), &cup->transform());
}

TEST_F(PlayerDetectionCatTest, FirstPickShowsAndRetiresTheGrabHintAndStartsTheGranny) {
    StartInQuest(1);
    ItemCat* cup = Item("Cup", {0, kAimHeight, 1.5f}, false);
    Step();
    EXPECT_TRUE(Shown(cat_->Grab_Hand));
    EXPECT_FALSE(granny_->StartMove);
    cat_->PikBox();
    EXPECT_FALSE(Shown(cat_->Grab_Hand));
    // The saved flag is what retires the hint, so a later pick no longer shows the hand; throwing
    // sets FirtsAttack in the same way.
    EXPECT_EQ(prefs().GetInt("FirtsGrab"), 1);
    EXPECT_EQ(prefs().GetInt("StartCut"), 1) << "the first pick arms the in-game notice";
    EXPECT_TRUE(granny_->StartMove);
    EXPECT_EQ(cat_->catAnim->CountTimeline(engine::AnimTimelineKind::TriggerSet, "grab"), 1);
    EXPECT_TRUE(Shown(cat_->Attack_Hand));

    Run(0.6f);
    cat_->ThrowBox();
    EXPECT_FALSE(Shown(cat_->Attack_Hand));
    EXPECT_FALSE(Shown(cat_->ItemThrowBtn));
    EXPECT_EQ(prefs().GetInt("FirtsAttack"), 1);

    // Later picks show no hints.
    ItemCat* mug = Item("Mug", {0, kAimHeight, 1.5f}, false);
    AimAt(mug->transform().position());
    Step();
    EXPECT_TRUE(Shown(cat_->ItemPikBtn));
    EXPECT_FALSE(Shown(cat_->Grab_Hand));
    (void)cup;
}

TEST_F(PlayerDetectionCatTest, PickWithNothingAimedChangesNothing) {
    StartInQuest(1);
    Step();
    cat_->PikBox();
    EXPECT_TRUE(cat_->isdetect);
    EXPECT_FALSE(cat_->ispikItem);
    // An empty pick must not use up the flag, or the grab hint would be lost before the first real
    // pick.
    EXPECT_EQ(prefs().GetInt("FirtsGrab"), 0);
}

// Gems pay a coin in every quest and count only in the gem quests.
class GemByQuest : public PlayerDetectionCatTest, public ::testing::WithParamInterface<int> {};

TEST_P(GemByQuest, PaysEverywhereCountsInQuestsTwoAndSeven) {
    const int quest = GetParam();
    StartInQuest(quest);
    engine::GameObject* gem = PickUp("Gem", "Gem");
    Step(3);
    EXPECT_FALSE(gem->activeSelf());
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(manager_->CoinsCounter->text, "1");
    // Quest 5, for example, expects one coin but a target count of 0, while quest 7 expects one
    // coin and a count of 1.
    bool gemQuest = quest == 2 || quest == 7;
    EXPECT_EQ(manager_->TargetAchived, gemQuest ? 1.0f : 0.0f);
}

// The upper end is excluded, so this runs quests 0 to 9.
INSTANTIATE_TEST_SUITE_P(AllQuests, GemByQuest, ::testing::Range(0, 10));

TEST_F(PlayerDetectionCatTest, FourthQuestKeyThenQuestBox) {
    StartInQuest(4);
    ASSERT_EQ(Targets(), "0 / 2");

    // The box first: no key, nothing happens and it stays closed for later.
    engine::GameObject* box = PickUp("QuestBox", "ChestBox");
    // The lid animator sits on the box's first child, which is where the box looks for it; the
    // next quest box test leaves it out.
    engine::GameObject* lidObject = world().CreateObject("Lid", &box->transform());
    auto* lid = lidObject->AddComponent<engine::Animator>();
    lid->SetController(Controller(R"({"name": "openChest", "type": "trigger"})"));
    Step(3);
    // The tag is kept on a visit without a key, and that is what lets the box open on a later one.
    EXPECT_EQ(box->tag(), "ChestBox");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Targets(), "0 / 2");

    engine::GameObject* key = PickUp("Key", "Key");
    Step(3);
    EXPECT_FALSE(key->activeSelf());
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(Targets(), "1 / 2");

    // Walk out of the box and back in.
    box->SetActive(false);
    // Switching the box off and on gives a new entry without moving the cat; the steps in between
    // let the physics notice that the contact has ended.
    Step(2);
    box->SetActive(true);
    Step(3);
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(manager_->KeysCounter->text, "0");
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Targets(), "2 / 2");
    // Clearing the tag marks the box as opened, so a later entry no longer matches ChestBox.
    EXPECT_EQ(box->tag(), "Untagged");
    EXPECT_EQ(lid->CountTimeline(engine::AnimTimelineKind::TriggerSet, "openChest"), 1);

    // Opened once: a further visit pays nothing.
    prefs().SetInt("CatKeys", 3);
    // With three keys in hand, a lack of keys cannot be the reason that this visit pays nothing.
    box->SetActive(false);
    Step(2);
    box->SetActive(true);
    Step(3);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Keys(), 3);
}

TEST_F(PlayerDetectionCatTest, QuestBoxWithTwoKeysLeavesOneAndOpensWithoutALidWhenItHasNoChild) {
    StartInQuest(1);
    prefs().SetInt("CatKeys", 2);
    engine::GameObject* box = PickUp("QuestBox", "ChestBox");
    Step(3);
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(manager_->KeysCounter->text, "1");
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(box->tag(), "Untagged");
    EXPECT_EQ(manager_->TargetAchived, 0) << "quest boxes count only in quests 4 and 8";
    // The missing lid is logged and skipped; the key, the coins and the tag are handled all the
    // same.
    EXPECT_TRUE(log_.Contains("has no animated first child"));
}

// The push reaches the granny up to 1.1 m, inclusive.
class PushRange : public PlayerDetectionCatTest,
                  public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(PushRange, GrannyReactsOnlyWithinReach) {
    auto [distance, reacts] = GetParam();
    engine::GameObject* voiceObject = world().CreateObject("Voice");
    auto* source = voiceObject->AddComponent<engine::AudioSource>();
    // The source starts silent and without a clip, so a clip found on it after the push comes from
    // the granny's cry.
    source->playOnAwake = false;
    auto* voice = voiceObject->AddComponent<game::GrannyHitRandomSound>();
    voice->audioClips.push_back(
        engine::AudioClip::FromSamples("cry", 22050, 1, std::vector<int16_t>(22050, 100)));
    StartInQuest(1);
    granny_->transform().SetPosition(cat_->transform().position() + glm::vec3(distance, 0, 0));
    cat_->AttackCat();
    EXPECT_TRUE(cat_->isPunch);
    EXPECT_EQ(source->clip != nullptr, reacts);
    // The cat makes the push gesture in reach or not; the distance decides the granny's reaction
    // alone.
    EXPECT_EQ(cat_->catAnim->CountTimeline(engine::AnimTimelineKind::TriggerSet, "push"), 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, PushRange,
                         ::testing::Values(std::pair{1.0f, true}, std::pair{1.1f, true},
                                           std::pair{1.2f, false}));

TEST_F(PlayerDetectionCatTest, PushWindowClosesHalfASecondAfterTheLastPush) {
    StartInQuest(1);
    cat_->AttackCat();
    Run(0.3f);
    cat_->AttackCat();
    // This is 0.6 s after the first push but 0.3 s after the second. Had the second not restarted
    // the 0.5 s window, isPunch would be false by now; the next 0.25 s brings it to 0.55 s.
    Run(0.3f);
    EXPECT_TRUE(cat_->isPunch) << "the second push restarts the window";
    Run(0.25f);
    EXPECT_FALSE(cat_->isPunch);
}

TEST_F(PlayerDetectionCatTest, SpecialPickRewardPicksTheItemAimedAtWhenAsked) {
    StartInQuest(1);
    ItemCat* gift = Item("Gift", {0, kAimHeight, 1.5f}, false);
    gift->isSpecial = true;
    Step();
    // The reward remembers the item aimed at when it is made, because the aim can move to
    // something else while the video plays.
    game::RewardUserDelegate reward = cat_->MakeSpecialPickReward();
    ItemCat* other = Item("Other", {1, kAimHeight, 1.5f}, false);
    AimAt(other->transform().position());
    Step();
    ASSERT_EQ(cat_->ItemPiked.Get(), &other->transform());
    EXPECT_TRUE(reward.Invoke());
    EXPECT_TRUE(cat_->ispikItem);
    EXPECT_EQ(gift->transform().parent(), holdPoint_);
    EXPECT_EQ(other->transform().parent(), nullptr);
}

TEST_F(PlayerDetectionCatTest, SpecialPickRewardAfterTheItemIsGoneDoesNothing) {
    StartInQuest(1);
    ItemCat* gift = Item("Gift", {0, kAimHeight, 1.5f}, true);
    gift->isSpecial = true;
    ItemCat* vase = Item("Vase", {1, kAimHeight, 1.5f}, true);
    Step();
    game::RewardUserDelegate brokenReward = cat_->MakeSpecialPickReward();
    gift->DestroyItem();
    // True tells the caller that the cat was there to take the reward, even if nothing was picked;
    // false is returned once the cat itself is gone, as a later test checks.
    EXPECT_TRUE(brokenReward.Invoke());
    EXPECT_FALSE(cat_->ispikItem);
    EXPECT_TRUE(cat_->isdetect);

    AimAt(vase->transform().position());
    Step();
    game::RewardUserDelegate goneReward = cat_->MakeSpecialPickReward();
    // Destroying the object is a different case from breaking the item: the reference held by the
    // reward no longer leads to anything, and the Step lets the removal take effect.
    world().Destroy(&vase->gameObject());
    Step();
    EXPECT_TRUE(goneReward.Invoke());
    EXPECT_FALSE(cat_->ispikItem);
}

TEST_F(PlayerDetectionCatTest, SpecialPickRewardWhileHoldingAnotherItemDoesNothing) {
    StartInQuest(1);
    ItemCat* gift = Item("Gift", {0, kAimHeight, 1.5f}, false);
    gift->isSpecial = true;
    Step();
    game::RewardUserDelegate reward = cat_->MakeSpecialPickReward();
    ItemCat* cup = Item("Cup", {1, kAimHeight, 1.5f}, false);
    AimAt(cup->transform().position());
    Step();
    // The cup is taken before the reward arrives, so the hold point is occupied and the gift has
    // to stay where it is.
    cat_->PikBox();
    EXPECT_TRUE(reward.Invoke());
    EXPECT_EQ(gift->transform().parent(), nullptr);
    EXPECT_EQ(cup->transform().parent(), holdPoint_);
}

TEST_F(PlayerDetectionCatTest, SpecialPickRewardAfterTheCatIsGoneDoesNothing) {
    StartInQuest(1);
    Item("Gift", {0, kAimHeight, 1.5f}, false)->isSpecial = true;
    Step();
    game::RewardUserDelegate reward = cat_->MakeSpecialPickReward();
    world().Destroy(&cat_->gameObject());
    Step();
    EXPECT_FALSE(reward.Invoke());
}

TEST_F(PlayerDetectionCatTest, PikSpecialItemWithoutAnAdManagerDoesNothing) {
    StartInQuest(1);
    Item("Gift", {0, kAimHeight, 1.5f}, false)->isSpecial = true;
    Step();
    cat_->PikSpecialItem();
    EXPECT_FALSE(cat_->ispikItem);
}

TEST_F(PlayerDetectionCatTest, PunchGrantedWhileHoldingDropsTheItemAndLandsOnTheGrannyOnlyIfAimedBefore) {
    StartInQuest(1);
    engine::GameObject* glove = world().CreateObject("Glove");
    glove->SetActive(false);
    cat_->punch.Reset(glove);
    ItemCat* cup = Item("Cup", {0, kAimHeight, 1.5f}, false);
    Step();
    cat_->PikBox();
    Run(0.6f);
    // The same aim that finds the granny in the next test, used here to show that she is ignored
    // while ispikItem is set.
    AimAt({0, kAimHeight, 6});
    Step();

    // Reward 3 is the punch and reward 1, used further down, is the skill ball.
    cat_->GrantReward(3);
    EXPECT_EQ(cup->transform().parent(), nullptr) << "the held item drops";
    EXPECT_TRUE(cup->rb->useGravity);
    EXPECT_TRUE(cat_->isGetPunch);
    EXPECT_TRUE(cat_->ispikItem) << "punch mode over a dropped item";
    EXPECT_TRUE(glove->activeSelf());
    EXPECT_TRUE(Shown(cat_->PunchBtn));
    EXPECT_TRUE(Shown(cat_->Punch_Hand));
    EXPECT_FALSE(manager_->EnvVideoPickups->activeSelf());
    Step();
    EXPECT_FALSE(cat_->ishitGranny) << "over a dropped item the aim follows the holding rules";

    cat_->AttackPunchBtn();
    EXPECT_FALSE(cat_->isGetPunch);
    EXPECT_TRUE(cat_->isdetect);
    EXPECT_FALSE(cat_->ispikItem);
    EXPECT_FALSE(Shown(cat_->PunchBtn));
    EXPECT_FALSE(Shown(cat_->Punch_Hand));
    EXPECT_EQ(prefs().GetInt("FirtsPunch"), 1);
}

TEST_F(PlayerDetectionCatTest, PunchModeAimTurnsRedOnTheGranny) {
    StartInQuest(1);
    Step();
    cat_->GrantReward(3);
    AimAt({0, kAimHeight, 6});
    Step();
    EXPECT_TRUE(cat_->ishitGranny);
    EXPECT_EQ(cat_->Crosshair->color, glm::vec4(1, 0, 0, 1));
    AimAt({0, 30, -2});
    Step();
    EXPECT_TRUE(cat_->ishitGranny) << "a miss leaves it as it was";
}

TEST_F(PlayerDetectionCatTest, SkillBallShowsTheGunUntilAShotAndHidesIt1Point5sLater) {
    StartInQuest(1);
    engine::GameObject* gun = world().CreateObject("Gun");
    gun->SetActive(false);
    cat_->Fire_gun.Reset(gun);
    Step();
    cat_->GrantReward(1);
    EXPECT_EQ(cat_->curr_skill, 1);
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_TRUE(Shown(cat_->GunBtn));
    EXPECT_TRUE(Shown(cat_->gun_Hand));
    cat_->FireGun();
    EXPECT_FALSE(Shown(cat_->GunBtn));
    EXPECT_FALSE(Shown(cat_->gun_Hand));
    EXPECT_EQ(prefs().GetInt("FirtsGun"), 1);
    // 1.4 s and then 1.6 s after the shot, one check on either side of the 1.5 s delay.
    Run(1.4f);
    EXPECT_TRUE(gun->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(gun->activeSelf());
}

TEST_F(PlayerDetectionCatTest, CaughtLookAndJumpAnimation) {
    StartInQuest(1);
    cat_->DieCat();
    EXPECT_FALSE(cat_->CatFoot->activeSelf());
    EXPECT_TRUE(cat_->CatBody->activeSelf());

    cat_->CatJump(true);
    EXPECT_TRUE(cat_->catAnim->GetBool("isJumping"));
    // The flag is still set at 0.9 s and cleared by 1.1 s, which brackets a delay of about 1 s.
    Run(0.9f);
    EXPECT_TRUE(cat_->catAnim->GetBool("isJumping"));
    Run(0.2f);
    EXPECT_FALSE(cat_->catAnim->GetBool("isJumping"));
}

TEST_F(PlayerDetectionCatTest, TheAimedItemsOutlineIsLitUntilTheAimMovesOffOrTheItemIsHeld) {
    StartInQuest(1);
    ItemCat* cup = Item("Cup", {0, kAimHeight, 1.5f}, false);
    auto* outline = cup->gameObject().AddComponent<engine::Outline>();
    // Switched off before the first Step, so a lit outline can come from the aim alone.
    outline->SetEnabled(false);
    cup->gameObject().AddComponent<ChefMouse::SetOutline>();
    Box("Wall", {3, kAimHeight, 1.5f}, {0.2f, 2, 4});
    Step();
    EXPECT_TRUE(outline->enabled());
    AimAt({3, kAimHeight, 1.5f});
    Step();
    EXPECT_FALSE(outline->enabled());
    EXPECT_EQ(cat_->setOutline.Get(), nullptr);

    AimAt(cup->transform().position());
    Step();
    ASSERT_TRUE(outline->enabled());
    cat_->PikBox();
    Step();
    EXPECT_FALSE(outline->enabled()) << "holding it switches the highlight off";
}

}  // namespace
}  // namespace GrannyCat::testing
