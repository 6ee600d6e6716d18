// The scenario commands of the ad networks and the remote configuration, and the shipped rewarded
// scenario.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scenario/Scenario.h"
#include "game/GameRegistry.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/ConsentPrefs.h"

namespace game {
namespace {

// Feeds command text to a scenario runner tied to a fresh world, then judges it by the number of
// failures returned, the text written out and the state of the simulated servers. The constructor
// registers the components before anything loads, makes sure the Startup scene can be loaded by
// name, and stores the consent value the networks wait for. The runner works on this same world,
// so tests can prepare it in code beforehand and inspect it afterwards.
struct AdScenarioFixture : ::testing::Test {
    AdScenarioFixture() {
        RegisterGameComponents();
        EXPECT_TRUE(world.LoadBuildList(world.contentDir() / "scenes" / "build.json").ok);
        std::vector<engine::SceneEntry> scenes = world.buildList();
        // Startup is added only if the loaded list lacks it, so the name never gets a second entry
        // from here.
        bool listed = false;
        for (const engine::SceneEntry& e : scenes) listed |= e.name == "Startup";
        if (!listed) scenes.push_back({"Startup", "scenes/Startup.json"});
        world.SetBuildList(scenes);
        world.prefs().SetInt(kConsentAdPref, 1);  // the consent panel was accepted: the networks start
    }
    // Returns the number of failed lines. The file name given here is the one that appears in the
    // messages, as in "test.scn:1: ".
    int Run(const std::string& text) { return runner.Run(text, "test.scn"); }

    engine::LogCapture log;
    engine::World world;
    std::ostringstream out;
    // Declared after world and out because it is constructed from both, and members are built in
    // the order they are declared.
    engine::ScenarioRunner runner{world, out};
};

TEST_F(AdScenarioFixture, TheRewardedScenarioPasses) {
    EXPECT_EQ(runner.RunFile(world.contentDir() / "scenarios" / "ads_rewarded.scn"), 0) << out.str();
    // A lower bound on the passed checks, so that a script cut down to almost nothing cannot
    // succeed just by having no failures.
    EXPECT_GE(runner.passed(), 25);
}

TEST_F(AdScenarioFixture, CommandsSetTheServers) {
    // The escaped quotes make "Internal error" one argument in spite of its space.
    ASSERT_EQ(Run("ads M rewarded error NetworkTimeout\n"
                  "ads A interstitial error \"Internal error\"\n"
                  "ads A rewarded nofill\n"
                  "ads M delay 2.5\n"
                  "ads M init-mode manual\n"),
              0)
        << out.str();
    engine::AdServerSim& server = world.GetSystem<AdServices>().server();
    const engine::AdBehaviour& m = server.Behaviour(engine::AdNetwork::M, engine::AdFormat::Rewarded);
    EXPECT_EQ(m.answer, engine::LoadAnswer::Error);
    EXPECT_EQ(m.errorName, "NetworkTimeout");
    EXPECT_DOUBLE_EQ(m.loadDelay, 2.5);
    // The delay command names no format, so it must reach the banner as well as the rewarded ad
    // checked above.
    EXPECT_DOUBLE_EQ(server.Behaviour(engine::AdNetwork::M, engine::AdFormat::Banner).loadDelay, 2.5);
    EXPECT_EQ(server.Behaviour(engine::AdNetwork::A, engine::AdFormat::Interstitial).errorMessage,
              "Internal error");
    EXPECT_EQ(server.Behaviour(engine::AdNetwork::A, engine::AdFormat::Rewarded).answer,
              engine::LoadAnswer::NoFill);
}

TEST_F(AdScenarioFixture, AFailedConfigFetchGivesDefaults) {
    // The failure is set before the scene loads, since the fetch it affects belongs to start-up.
    EXPECT_EQ(Run("config fail \"server down\"\n"
                  "scene \"Startup\"\n"
                  "wait 0.2\n"
                  "expect log \"Using default configuration values.\"\n"
                  "expect field AdsManager RemoteConfigurationSetting.InGameAds == false\n"),
              0)
        << out.str();
}

TEST_F(AdScenarioFixture, OfflineConfigAnswersFromTheCacheOfAnEarlierFetch) {
    engine::RemoteConfigService& config = world.GetSystem<AdServices>().remoteConfig();
    // This fetch fills the cache, and the two frames after it let the answer arrive. Only then
    // does the script go offline, so start-up has earlier values to fall back on.
    config.FetchConfigs({}, {});
    world.StepFrames(2);
    EXPECT_EQ(Run("config offline\n"
                  "scene \"Startup\"\n"
                  "wait 0.2\n"
                  "expect log \"Using cached configuration values.\"\n"
                  "expect field AdsManager RemoteConfigurationSetting.InGameADTime == 60\n"),
              0)
        << out.str();
}

// Each bad line is one failure naming what is wrong; none of them changes anything.
TEST_F(AdScenarioFixture, BadLinesFailWithTheirUsage) {
    const char* bad[] = {
        "ads",
        "ads X rewarded fill",
        "ads M banner sometimes",
        "ads M app-open revenue -1",
        "ads click-view M",
        "ads click-view M no-such-unit",
        "expect ads view M sim-m-banner maybe",
        "expect attribution network",
        "ads M rewarded error NoSuchCode",
        "ads M rewarded error",
        "ads M delay -1",
        "ads M delay soon",
        "ads finish",
        "ads close",
        "ads M init-mode later",
        "config",
        "config fail",
        "expect ads showing M banner",
        "expect ads maybe",
    };
    for (const char* line : bad) {
        std::ostringstream trace;
        // A new runner for each line starts its failure count at zero and writes to its own trace,
        // so one bad line cannot hide or add to another.
        engine::ScenarioRunner fresh(world, trace);
        // Exactly one: a line that was accepted would give 0.
        EXPECT_EQ(fresh.Run(line, "test.scn"), 1) << line << "\n" << trace.str();
        EXPECT_NE(trace.str().find("test.scn:1: "), std::string::npos) << line << "\n" << trace.str();
    }
}

TEST_F(AdScenarioFixture, ExpectAdsReportsWhatIsShowing) {
    // The first expectation holds because no ad is up yet. The last names network A while M is
    // showing, so it is the one failure counted, and its message must state what was really on
    // screen.
    EXPECT_EQ(Run("scene \"Startup\"\n"
                  "wait 0.2\n"
                  "expect ads none\n"
                  "ads show-rewarded \"Reward\"\n"
                  "expect ads showing A rewarded\n"),
              1);
    EXPECT_NE(out.str().find("actual:   showing M rewarded"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace game
