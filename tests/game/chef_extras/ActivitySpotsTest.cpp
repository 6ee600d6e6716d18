// The activity spots' guards in the home scene: a stored car index outside the car list, a gift box
// with nothing to give, and the accept buttons with no ad manager.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "game/chef_extras/ActivitySpots.h"
#include "game/chef_extras/VehicleTrigger.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

// The tutorial flag is stored before the load, so the scene already finds it set when it starts.
class ActivitySpotsTest : public ChefSceneTest {
protected:
    void SetUp() override {
        ChefSceneTest::SetUp();
        prefs().SetInt("GameTut", 1);
        Load("Cat Cheff Game");
    }
    // The component is dereferenced without a check, so the path must name an object that carries
    // a T.
    template <class T>
    T& Spot(const std::string& path) {
        return *Object(path).GetComponent<T>();
    }
};

TEST_F(ActivitySpotsTest, AStoredCarIndexOutsideTheCarsDrivesNothing) {
    ASSERT_EQ(CarEntry::Instance.Get(), &Spot<VehicleTrigger>("Vehicles/Station0")) << "the first one wins";
    // The values cover one below the list, the index just past its end and one further out, so
    // both bounds are exercised.
    for (int stored : {-1, 3, 5}) {
        SCOPED_TRACE(stored);
        prefs().SetInt("vehicles", stored);
        // Called on the second station while CarEntry::Instance is the first, so the guard has to
        // hold for a station that is not the shared instance.
        Spot<VehicleTrigger>("Vehicles/Station1").getRewardCar();
        EXPECT_TRUE(log_.Contains("VehicleTrigger: \"vehicles\" is " + std::to_string(stored)));
        EXPECT_TRUE(Shown("Mouse")) << "the player keeps walking";
        EXPECT_TRUE(Shown("Main Camera"));
        EXPECT_FALSE(Shown("Vehicles/CarCamera"));
        EXPECT_FALSE(Shown("Canvas/CarControls"));
    }
}

// The empty list must be noticed before the box is used up. Box, lid and collider stay on, and no
// "backagain" call is pending because there is nothing to bring back.
TEST_F(ActivitySpotsTest, AGiftBoxWithNothingToGiveStaysAvailable) {
    GiftBoxTrigger& box = Spot<GiftBoxTrigger>("GiftBoxes/GiftBox1");
    box.Food.clear();
    box.getgift();
    EXPECT_TRUE(log_.Contains("GiftBoxTrigger: the Food list of \"GiftBoxes/GiftBox1\" is empty"));
    EXPECT_TRUE(Shown("GiftBoxes/GiftBox1/Box"));
    EXPECT_TRUE(Shown("GiftBoxes/GiftBox1/Lid"));
    EXPECT_TRUE(Object("GiftBoxes/GiftBox1").GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(box.InvokeCount("backagain"), 0);
}

// StartAds is not called here. The panels are opened by hand so that closing them can be seen.
TEST_F(ActivitySpotsTest, WithoutAnAdManagerTheAcceptButtonsOnlyClosePanels) {
    for (const char* panel :
         {"Canvas/DrumPanel", "Canvas/ConcertPanel", "Canvas/CardioPanel", "Canvas/GiftPanel0"})
        Object(panel).SetActive(true);
    Spot<DrumTrigger>("DrumKit").yes();
    Spot<StageTrigger>("Stage").yes();
    Spot<TreadmilTrigger>("Treadmill").yes();
    Spot<GiftBoxTrigger>("GiftBoxes/GiftBox0").showrewardedgift();
    // Half a second lets any delayed start happen before the checks. The arrow, the quiet stage
    // and the walking mouse show that no activity began.
    RunFor(0.5);
    EXPECT_FALSE(Shown("Canvas/DrumPanel"));
    EXPECT_FALSE(Shown("Canvas/ConcertPanel"));
    EXPECT_FALSE(Shown("Canvas/CardioPanel"));
    EXPECT_TRUE(Shown("Canvas/GiftPanel0")) << "the gift box's stays open";
    EXPECT_TRUE(Shown("DrumKit/Arrow"));
    EXPECT_TRUE(Shown("Stage/Quiet"));
    EXPECT_TRUE(Shown("Mouse"));
    EXPECT_TRUE(Shown("GiftBoxes/GiftBox0/Box"));
}

}  // namespace
}  // namespace ChefMouse::testing
