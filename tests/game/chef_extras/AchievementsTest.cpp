// Achievements: unlocking by id in list order with the not-found warning, claims that pay once, rows
// that refresh only when enabled, and authored records read from scene data with clear errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/chef_extras/Achievements.h"

namespace ChefMouse::testing {
namespace {

// Builds a bare world instead of loading a scene: a star label, and a manager holding three
// records and 3 stars. Two records share the id "twin", which lets the tests see which one a
// lookup picks. The log capture is a member, so it already listens during SetUp.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        world_ = std::make_unique<engine::World>();
        engine::GameObject* stars = world_->CreateObject("Stars");
        starsText_ = stars->AddComponent<engine::Text>();
        engine::GameObject* o = world_->CreateObject("Achievements");
        o->SetActive(false);  // the records are authored before the manager wakes
        manager_ = o->AddComponent<AchievementManager>();
        manager_->allAchievements = {{"0", "First Steps", 5}, {"twin", "Twin A", 1}, {"twin", "Twin B", 2}};
        manager_->totalStars = 3;
        manager_->starstext.Reset(starsText_);
        o->SetActive(true);
    }

    // The row is built inactive because enabling it triggers its refresh, which needs the record
    // index and the button already in place. The index is not checked here, so a test can also
    // build a row that names no record.
    AchievementUI& Row(int index) {
        engine::GameObject* row = world_->CreateObject("Row" + std::to_string(index));
        row->SetActive(false);
        auto* ui = row->AddComponent<AchievementUI>();
        ui->data = index;
        ui->claimButton.Reset(row->AddComponent<engine::Button>());
        row->SetActive(true);
        return *ui;
    }

    // The world owns the objects; the raw pointers below only refer into it and are valid as long
    // as it lives.
    std::unique_ptr<engine::World> world_;
    AchievementManager* manager_ = nullptr;
    engine::Text* starsText_ = nullptr;
    engine::LogCapture log_;
};

// The two twins sit at indexes 1 and 2. The first call unlocks index 1, the second passes over it
// and unlocks index 2, and the third finds no locked match and warns just as an unknown id does.
TEST_F(AchievementsTest, UnlockingWalksTheListInOrderAndWarnsWhenNothingIsLeft) {
    EXPECT_EQ(starsText_->text, "3");  // shown when the scene loads
    manager_->UnlockByID("twin");
    EXPECT_TRUE(manager_->allAchievements[1].isUnlocked);
    EXPECT_FALSE(manager_->allAchievements[2].isUnlocked);
    manager_->UnlockByID("twin");
    EXPECT_TRUE(manager_->allAchievements[2].isUnlocked);
    // The log line carries the record's name, not its id, so this prefix matches both "Twin A" and
    // "Twin B".
    EXPECT_EQ(log_.Count("Unlocked: Twin"), 2);
    manager_->UnlockByID("twin");
    manager_->UnlockByID("Twin");  // ids compare exactly
    EXPECT_TRUE(log_.Contains("Achievement ID not found: twin"));
    EXPECT_TRUE(log_.Contains("Achievement ID not found: Twin"));
    EXPECT_FALSE(manager_->allAchievements[0].isUnlocked);
}

// The total starts at 3 and the record is worth 5, so one payment gives 8 and a repeated one would
// give 13. The locked claim comes first and must leave isClaimed false, or the later valid claim
// would be refused.
TEST_F(AchievementsTest, OnlyAnUnlockedUnclaimedRecordPaysAndOnlyOnce) {
    AchievementData& first = manager_->allAchievements[0];
    manager_->Claim(first);  // locked
    EXPECT_EQ(manager_->totalStars, 3);
    EXPECT_FALSE(first.isClaimed);
    manager_->UnlockByID("0");
    manager_->Claim(first);
    manager_->Claim(first);
    EXPECT_EQ(manager_->totalStars, 8);
    EXPECT_EQ(starsText_->text, "8");
    EXPECT_EQ(log_.Count("Claimed: "), 1);
    EXPECT_TRUE(log_.Contains("Claimed: First Steps | Stars = 8"));
}

// Unlocking changes the record but does not notify an open row, so the button stays off until the
// row is disabled and enabled again. The claim then updates the row itself, and 3 + 5 stars gives
// 8.
TEST_F(AchievementsTest, ARowRefreshesWhenEnabledAndAfterItsClaimOnly) {
    AchievementUI& row = Row(0);
    engine::Button& claim = *row.claimButton;
    EXPECT_FALSE(claim.interactable);
    manager_->UnlockByID("0");  // while the panel is open
    EXPECT_FALSE(claim.interactable);
    row.gameObject().SetActive(false);
    row.gameObject().SetActive(true);
    EXPECT_TRUE(claim.interactable);
    row.OnClaimClicked();
    EXPECT_FALSE(claim.interactable);
    EXPECT_EQ(manager_->totalStars, 8);
    // A row naming no record stays as it is, with one warning.
    AchievementUI& stray = Row(7);
    // Index 7 is past the three records, so the click has to stop before it reaches the list, and
    // the total stays at 8.
    stray.OnClaimClicked();
    EXPECT_TRUE(log_.Contains("no record 7"));
    EXPECT_EQ(manager_->totalStars, 8);
}

// The smallest load context that reading a record needs. Object lookups give null because these
// records hold plain values and no references to scene objects. It keeps a reference to the world,
// which must outlive it.
class Ctx : public engine::LoadContext {
public:
    explicit Ctx(engine::World& w) : world_(w) {}
    engine::GameObject* FindObject(std::string_view) override { return nullptr; }
    engine::World& world() override { return world_; }

private:
    engine::World& world_;
};

TEST_F(AchievementsTest, AuthoredRecordsReadWithDefaultsAndRefuseWhatDoesNotFit) {
    using Traits = engine::FieldTraits<AchievementData>;
    Ctx ctx(*world_);
    // The name and the flags are left out on purpose: the read must succeed without them and leave
    // isUnlocked false.
    engine::Value::Object ok{{"achievementID", engine::Value("CompleteTutorial")},
                             {"starsReward", engine::Value(10)}};
    AchievementData read;
    std::string error;
    ASSERT_TRUE(Traits::FromValue(engine::Value(ok), read, ctx, error)) << error;
    EXPECT_EQ(read.achievementID, "CompleteTutorial");
    EXPECT_EQ(read.starsReward, 10);
    EXPECT_FALSE(read.isUnlocked);

    struct Case {
        engine::Value::Object record;
        const char* error;
    };
    // One row for each kind of refusal: a missing required key, an unknown key, and a value of the
    // wrong type. The expected text is a fragment, so the rest of the message may change freely.
    const Case cases[] = {
        {{{"achievementName", engine::Value("No id")}}, "needs its \"achievementID\""},
        {{{"achievementID", engine::Value("a")}, {"stars", engine::Value(1)}},
         "unknown achievement key \"stars\""},
        {{{"achievementID", engine::Value("a")}, {"starsReward", engine::Value("ten")}}, "\"starsReward\""},
    };
    for (const Case& c : cases) {
        // Text left by the previous row could otherwise satisfy the search below.
        error.clear();
        EXPECT_FALSE(Traits::FromValue(engine::Value(c.record), read, ctx, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(read.achievementID, "CompleteTutorial");  // a refused record leaves the field as it was
}

}  // namespace
}  // namespace ChefMouse::testing
