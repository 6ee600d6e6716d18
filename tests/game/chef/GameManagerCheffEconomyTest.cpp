// The chef manager's economy in the restaurant scene: hit pay, coin and key credits with their effects,
// the feed rewards and the rewarded-video coin grants.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

using EconomyTest = ChefSceneTest;

TEST_F(EconomyTest, AHitOnTheChefPaysTenCoinsInTwoCreditsEachWithSoundAndEffect) {
    GameManagerCheff& m = Load();
    // Play counts add up over the life of the world, so the test compares with a count taken after
    // the load.
    const int plays = Plays("gem_pickup");
    m.AddHit(5);
    m.AddHit(5);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Text(std::string(kHud) + "/Coins/Count"), "10");
    EXPECT_EQ(Plays("gem_pickup") - plays, 2);
    EXPECT_TRUE(log_.Contains("Coins: 10"));
    // 4.9 pays 4, taking 10 to 14; rounding would give 15.
    m.AddHit(4.9f);  // truncated towards zero
    EXPECT_EQ(Coins(), 14);

    // The coin effect does not switch itself off; only DisableGemParticle does.
    EXPECT_TRUE(Shown("Canvas/GemsParticles"));
    RunFor(10);
    EXPECT_TRUE(Shown("Canvas/GemsParticles"));
    m.DisableGemParticle();
    EXPECT_FALSE(Shown("Canvas/GemsParticles"));
}

TEST_F(EconomyTest, KeysAreCreditedWithTheirEffectForTwoSeconds) {
    GameManagerCheff& m = Load();
    const int plays = Plays("key_pickup");
    m.AddKeys(2);
    EXPECT_EQ(prefs().GetInt("CatKeys"), 2);
    EXPECT_EQ(m.Keys, 2);
    EXPECT_EQ(Plays("key_pickup") - plays, 1);
    EXPECT_TRUE(Shown("Canvas/KeyParticle"));
    // The two runs add up, so the effect is seen at about 1.9 s and gone by about 2.1 s, either
    // side of the two seconds.
    RunFor(1.9);
    EXPECT_TRUE(Shown("Canvas/KeyParticle"));
    RunFor(0.2);
    EXPECT_FALSE(Shown("Canvas/KeyParticle"));
}

TEST_F(EconomyTest, EachSoundOperationPlaysItsClip) {
    struct OneShot {
        void (GameManagerCheff::*op)();
        const char* clip;
    };
    // CatPunchSound shares its clip with PunchSound; that works because a row measures only the
    // increase since its own start.
    const std::vector<OneShot> table = {
        {&GameManagerCheff::PlayPopSound, "button_pop"}, {&GameManagerCheff::PunchSound, "punch"},
        {&GameManagerCheff::LaughSound, "laugh"},        {&GameManagerCheff::CAtJumpSound, "cat_jump"},
        {&GameManagerCheff::ItemDropSound, "item_drop"}, {&GameManagerCheff::CatPunchSound, "punch"},
        {&GameManagerCheff::SlapSound, "slap"},          {&GameManagerCheff::CatDieSound, "cat_die"},
        {&GameManagerCheff::ItemThrowSound, "whoosh"},
    };
    GameManagerCheff& m = Load();
    for (const OneShot& one : table) {
        SCOPED_TRACE(one.clip);
        const int before = Plays(one.clip);
        (m.*one.op)();
        RunFor(kFrame);
        EXPECT_EQ(Plays(one.clip) - before, 1);
    }
    // The grab sound may be any one of three clips, so their counts are summed and the sum must
    // rise by one.
    const int grabs = Plays("item_grab_1") + Plays("item_grab_2") + Plays("item_grab_3");
    m.ItemGrabSound();
    RunFor(kFrame);
    EXPECT_EQ(Plays("item_grab_1") + Plays("item_grab_2") + Plays("item_grab_3") - grabs, 1);

    m.FootStepsSound();
    // Footsteps have their own source and last until DisableSteps, so the state of the source is
    // checked and not a play count.
    EXPECT_TRUE(m.FootStepsAudioSource->isPlaying());
    m.DisableSteps();
    EXPECT_FALSE(m.FootStepsAudioSource->isPlaying());

    m.AngryFemaleSound();
    RunFor(kFrame);
    int cries = 0;
    // No earlier count is subtracted, so this also requires that none of the six cries played
    // before the call.
    for (int i = 1; i <= 6; ++i) cries += Plays("chef_angry_" + std::to_string(i));
    EXPECT_EQ(cries, 1);
}

TEST_F(EconomyTest, SoundsOffCreditsSilently) {
    // Despite the key's name, 1 is the silent setting. It is stored before the load, so the
    // manager starts with it.
    prefs().SetInt("CanPlaySounds", 1);
    GameManagerCheff& m = Load();
    const int plays = Plays("");
    m.AddCoins(3);
    m.LaughSound();
    m.ItemGrabSound();
    m.FootStepsSound();
    EXPECT_EQ(Plays("") - plays, 0);
    EXPECT_EQ(Coins(), 3);
}

TEST_F(EconomyTest, FeedRewardsPayTwentyFiveToThirtyNineOrTwiceThatEvenAmount) {
    GameManagerCheff& m = Load();
    std::set<int> plain, doubled;
    // If the 15 amounts are equally likely, 300 draws miss a given one about once in a billion
    // runs, so the checks on the full range below are stable.
    for (int i = 0; i < 300; ++i) {
        int before = Coins();
        m.givefeedreward();
        EXPECT_EQ(Coins() - before, m.a);
        plain.insert(m.a);
        before = Coins();
        m.rewardedfeeddouble();
        EXPECT_EQ(Coins() - before, m.a);
        doubled.insert(m.a);
    }
    EXPECT_EQ(plain.size(), 15u);
    EXPECT_EQ(*plain.begin(), 25);
    EXPECT_EQ(*plain.rbegin(), 39);
    // These are 25 and 39 doubled. The test does not ask that a doubled amount be twice the plain
    // one paid just before it.
    EXPECT_EQ(*doubled.begin(), 50);
    EXPECT_EQ(*doubled.rbegin(), 78);
    for (int v : doubled) EXPECT_EQ(v % 2, 0) << v;
}

struct VideoGrant {
    const char* name;
    void (*ask)(GameManagerCheff&);
    int coins;
};

// The rows with 35 and 45 pass their amount in the call; the other four take none, so the sum
// comes from the manager.
const std::vector<VideoGrant> kGrants = {
    {"getfreecoins", [](GameManagerCheff& m) { m.getfreecoins(); }, 50},
    {"getfreecoins100", [](GameManagerCheff& m) { m.getfreecoins100(); }, 100},
    {"ShowRewardedCoins", [](GameManagerCheff& m) { m.ShowRewardedCoins(); }, 50},
    {"showAdsBonusReward", [](GameManagerCheff& m) { m.showAdsBonusReward(35); }, 35},
    {"showRewardAdsCoins", [](GameManagerCheff& m) { m.showRewardAdsCoins(45); }, 45},
    {"showrewardedrankdouble", [](GameManagerCheff& m) { m.showrewardedrankdouble(); }, 200},
};

TEST_F(EconomyTest, EachVideoGrantPaysOnlyWhenTheVideoIsWatched) {
    StartAds();
    GameManagerCheff& m = Load();
    for (const VideoGrant& grant : kGrants) {
        SCOPED_TRACE(grant.name);
        int before = Coins();
        grant.ask(m);
        // A video given up early must pay nothing. The assert stops the test if no video could be
        // ended, since the coin check would then prove nothing.
        ASSERT_TRUE(EndVideo(false));
        EXPECT_EQ(Coins(), before);
        RunFor(1);  // the next video loads
        grant.ask(m);
        ASSERT_TRUE(EndVideo(true));
        EXPECT_EQ(Coins() - before, grant.coins);
        RunFor(1);
    }
    // The bonus video also re-armed the in-game notice.
    EXPECT_TRUE(m.IsInvoking("ShowInterMsg"));
}

TEST_F(EconomyTest, TwoBonusRequestsPayTheLatestAmount) {
    StartAds();
    GameManagerCheff& m = Load();
    m.showRewardAdsCoins(30);
    // Both requests wait on one video, and the second amount replaces the first: 80 is paid, not
    // 30 or 110.
    m.showRewardAdsCoins(80);
    int before = Coins();
    ASSERT_TRUE(EndVideo(true));
    EXPECT_EQ(Coins() - before, 80);
}

TEST_F(EconomyTest, WithoutAnAdManagerTheOffersShowNothingAndSaySoOnce) {
    GameManagerCheff& m = Load();
    // Eight offers are made in all, the six grants and the two below, so a count of 1 shows that
    // each message is logged once and not per offer.
    for (const VideoGrant& grant : kGrants) grant.ask(m);
    m.showrewardedAdFeed();
    m.ScratchWinPanelClaim2X();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(log_.Count("GameManagerCheff: no ad manager; the video offer is skipped"), 1);
    EXPECT_EQ(log_.Count("GameManagerCheff: mediation is not set; the video offer is skipped"), 1);
}

}  // namespace
}  // namespace ChefMouse::testing
