// The HUD's poop and pee stocks in the home scene: what a stored count shows at start, the guards on
// a bad full stock or drain speed, where a poop lands, and a refill arriving during the last action.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Ui.h"
#include "game/chef_extras/PoopSystem.h"
#include "game/chef_extras/SusuManager.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

// Loads the home scene and checks the poop and pee stocks side by side, because both keep a count
// in prefs, run a timed action per press and offer a refill at zero. Order matters: prefs are
// written first, LoadUnstarted follows, component fields are changed next, and Start then runs the
// first frame, by which the count is clamped and bad settings are replaced. From there the tests
// press HUD buttons, let time run, and compare fields, saved counts, fill bars and button
// visibility.
constexpr const char* kHomeScene = "Cat Cheff Game";
constexpr const char* kButtons = "Canvas/PlayerControlls/PoopPee";

class PoopPeeTest : public ChefSceneTest {
protected:
    // Loads the home without running its first frame, so a test can change the scene's values first.
    void LoadUnstarted() {
        prefs().SetInt("GameTut", 1);
        world().LoadScene(kHomeScene);
        // An ASSERT in a helper leaves only the helper, so the calling test goes on after a
        // failure here.
        ASSERT_EQ(world().activeSceneName(), kHomeScene);
    }
    void Start() { world().Step(kFrame); }
    // Looked up on each call rather than kept, and dereferenced unchecked, so the scene must be
    // loaded first.
    PoopSystem& Poop() { return *Object("PoopAndPee").GetComponent<PoopSystem>(); }
    SusuManager& Pee() { return *Object("PoopAndPee").GetComponent<SusuManager>(); }
    void Press(const std::string& button) {
        ASSERT_TRUE(Object(std::string(kButtons) + "/" + button).GetComponent<engine::Button>()->Press());
    }
    std::string Btn(const std::string& name) { return std::string(kButtons) + "/" + name; }
};

// One number is stored for both stocks. For example, 7 shows as 3 with a warning, while -2 shows
// as 0 with a warning and the refill buttons.
struct StoredCase {
    int stored;  // kNone: nothing stored (a fresh install)
    int shown;
    bool video;
    bool warned;
    static constexpr int kNone = -99;
};

class PoopPeeStoredTest : public PoopPeeTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(PoopPeeStoredTest, AStoredCountShowsAtStartClampedIntoTheStock) {
    const StoredCase& c = GetParam();
    // Leaving the keys unwritten is a different case from storing 0: the first gives a full stock
    // of 3, the second an empty one.
    if (c.stored != StoredCase::kNone) {
        prefs().SetInt("PoopCount", c.stored);
        prefs().SetInt("PeeCount", c.stored);
    }
    LoadUnstarted();
    Start();
    EXPECT_EQ(Poop().currentPoops, c.shown);
    EXPECT_EQ(Pee().currentPees, c.shown);
    EXPECT_EQ(Text(Btn("PoopCount")), std::to_string(c.shown));
    EXPECT_NEAR(Fill(Btn("PoopBar/Fill")), c.shown / 3.0f, 1e-5f);
    // The pee bar is full in every row, even at a count of 0, so unlike the poop bar it does not
    // follow the stock.
    EXPECT_EQ(Fill(Btn("PeeBar/Fill")), 1.0f);
    EXPECT_EQ(Shown(Btn("PoopAdBtn")), c.video);
    EXPECT_EQ(Shown(Btn("PeeAdBtn")), c.video);
    EXPECT_TRUE(Shown(Btn("PoopBtn"))) << "the action button is left as the scene has it";
    EXPECT_EQ(log_.Contains("is outside 0..3"), c.warned);
}

INSTANTIATE_TEST_SUITE_P(Stocks, PoopPeeStoredTest,
                         ::testing::Values(StoredCase{StoredCase::kNone, 3, false, false},
                                           StoredCase{0, 0, true, false}, StoredCase{2, 2, false, false},
                                           StoredCase{7, 3, false, true}, StoredCase{-2, 0, true, true}));

TEST_F(PoopPeeTest, AStockOfZeroIsOneAndADrainOfZeroEndsTheActionAtOnce) {
    LoadUnstarted();
    Poop().maxPoops = 0;
    Poop().drainSpeed = 0;
    Pee().maxPees = -4;
    Pee().drainSpeed = -1;
    Start();
    EXPECT_TRUE(log_.Contains("PoopSystem: maxPoops is 0; a stock of 1 is used"));
    EXPECT_TRUE(log_.Contains("SusuManager: maxPees is -4; a stock of 1 is used"));
    EXPECT_EQ(Poop().currentPoops, 1);

    Press("PoopBtn");
    Press("PeeBtn");
    // No frame has run since the press, so the count of 1 must already be spent and saved as 0.
    EXPECT_EQ(prefs().GetInt("PoopCount"), 0) << "no drain: the poop is done within the press";
    EXPECT_EQ(prefs().GetInt("PeeCount"), 0);
    EXPECT_FALSE(Poop().isPooping);
    EXPECT_FALSE(Pee().isPeeing);
    EXPECT_FALSE(Shown("Mouse/PeePuddle"));
    EXPECT_EQ(Fill(Btn("PoopBar/Fill")), 0.0f);
    EXPECT_TRUE(Shown(Btn("PoopAdBtn")));
    EXPECT_FALSE(Shown(Btn("PoopBtn")));
    // No ad manager in this world: the video button does nothing.
    Press("PoopAdBtn");
    RunFor(0.2);
    EXPECT_EQ(Poop().currentPoops, 0);
}

TEST_F(PoopPeeTest, APoopLandsOneOffsetBehindThePlayerAndIsCountedWithoutATemplate) {
    LoadUnstarted();
    Start();
    engine::Transform& mouse = Object("Mouse").transform();
    mouse.SetPositionAndRotation({2, 0.02f, -3}, engine::Transform::Euler({0, 90, 0}));  // facing +X
    Press("PoopBtn");
    RunFor(0.8);
    engine::GameObject* poop = world().FindPath("Poop");
    ASSERT_NE(poop, nullptr);
    // Facing +X, behind is -X: the poop belongs at x = 2 - 0.3 = 1.7, with z unchanged.
    EXPECT_NEAR(poop->transform().position().x, 2 - 0.3f, 0.02f);
    EXPECT_NEAR(poop->transform().position().z, -3, 0.02f);

    Poop().poopTemplate.clear();
    // The first poop has to go, or the lookup by name below would find it instead of a new one.
    world().Destroy(poop);
    Press("PoopBtn");
    RunFor(0.8);
    EXPECT_EQ(world().FindPath("Poop"), nullptr);
    EXPECT_EQ(prefs().GetInt("PoopCount"), 1) << "counted and drained all the same";
}

TEST_F(PoopPeeTest, ARefillDuringTheLastActionIsKept) {
    prefs().SetInt("PoopCount", 1);
    prefs().SetInt("PeeCount", 1);
    LoadUnstarted();
    Start();
    Press("PoopBtn");
    Press("PeeBtn");
    // Both actions are still running at 0.3 s, so the refill to 3 comes before their charge is
    // taken: 3 - 1 leaves 2.
    RunFor(0.3);
    Poop().rewardpoop();
    Pee().rewardpees();
    RunFor(2.0);
    // One charge of the refilled stock is used; the buttons stay as the refill left them.
    EXPECT_EQ(prefs().GetInt("PoopCount"), 2);
    EXPECT_EQ(prefs().GetInt("PeeCount"), 2);
    EXPECT_NEAR(Fill(Btn("PoopBar/Fill")), 2 / 3.0f, 1e-5f);
    EXPECT_EQ(Fill(Btn("PeeBar/Fill")), 0.0f);
    EXPECT_TRUE(Shown(Btn("PoopBtn")));
    EXPECT_FALSE(Shown(Btn("PoopAdBtn")));
    EXPECT_TRUE(Shown(Btn("PeeBtn")));
    EXPECT_FALSE(Shown(Btn("PeeAdBtn")));
}

TEST_F(PoopPeeTest, AnActionCutShortUsesNoChargeAndLeavesTheButtonsWorking) {
    LoadUnstarted();
    Start();
    Press("PoopBtn");
    Press("PeeBtn");
    RunFor(0.3);
    ASSERT_TRUE(Shown("Mouse/PeePuddle"));
    // Deactivating the object must end the action and hide the puddle at once, with no frame in
    // between.
    Object("PoopAndPee").SetActive(false);
    EXPECT_FALSE(Shown("Mouse/PeePuddle"));
    Object("PoopAndPee").SetActive(true);
    EXPECT_FALSE(Poop().isPooping);
    EXPECT_FALSE(Pee().isPeeing);
    EXPECT_EQ(Pee().currentPees, 3);
    // A fresh press must run to its end and take the count from 3 to 2, which shows the
    // interrupted one left nothing blocking.
    Press("PeeBtn");
    RunFor(2.1);
    EXPECT_EQ(prefs().GetInt("PeeCount"), 2);
}

}  // namespace
}  // namespace ChefMouse::testing
