#include "engine/scenario/ScenarioCommands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

bool Nothing(ScenarioRunner&, const ScenarioLine&, std::string&) {
    return true;
}

TEST(ScenarioCommands, TheCoreSetIsInTheTable) {
    RegisterCoreScenarioCommands();
    RegisterCoreScenarioCommands();  // once, however often it is asked for
    for (const char* name : {"wait", "call", "expect field", "expect log", "expect nolog", "expect noevent"})
        EXPECT_NE(ScenarioCommands::Find(name), nullptr) << name;
    EXPECT_EQ(ScenarioCommands::Find("expect"), nullptr);
    std::ostringstream listing;
    ScenarioCommands::Print(listing);
    EXPECT_EQ(listing.str().rfind("### Commands\n\n```\nstore FILE | store memory ", 0), 0u) << listing.str();
    EXPECT_NE(listing.str().find("\nexpect noevent \"NAME\" "), std::string::npos);
}

TEST(ScenarioCommandsDeathTest, ANameTakenTwiceIsAProgrammingError) {
    ScenarioCommands::Add({"twice-test", "twice-test", "", 0, 0, Nothing, "Test"});
    EXPECT_DEATH(ScenarioCommands::Add({"twice-test", "twice-test", "", 0, 0, Nothing, "Test"}),
                 "\"twice-test\" is already a scenario command");
    RegisterCoreScenarioCommands();
    EXPECT_DEATH(ScenarioCommands::Add({"wait", "wait", "", 0, 0, Nothing, "Test"}), "already");
}

TEST(ScenarioCommands, TheTableChecksHowManyArgumentsACommandTakes) {
    World world;
    std::ostringstream out;
    ScenarioRunner runner(world, out);
    runner.SetQuiet(true);
    EXPECT_EQ(runner.Run("wait\nwait 1 2\nteleport A 1 2\nexpect scene\nexpect\n", "args.scn"), 5);
    const std::string o = out.str();
    EXPECT_NE(o.find("args.scn:1: usage: wait SECONDS"), std::string::npos) << o;
    EXPECT_NE(o.find("args.scn:2: usage: wait SECONDS"), std::string::npos) << o;
    EXPECT_NE(o.find("args.scn:3: usage: teleport PATH X Y Z"), std::string::npos) << o;
    EXPECT_NE(o.find("args.scn:4: usage: expect scene \"NAME\""), std::string::npos) << o;
    EXPECT_NE(o.find("args.scn:5: usage: expect WHAT ..."), std::string::npos) << o;
}

TEST(ScenarioCommands, BadNumbersNameTheFileTheLineAndTheWord) {
    World world;
    std::ostringstream out;
    ScenarioRunner runner(world, out);
    runner.SetQuiet(true);
    EXPECT_EQ(runner.Run("wait soon\nwait -1\nframes 2.5\ndt 0\nmemory 99999999999\nseed 1e400\n", "num.scn"),
              6);
    const std::string o = out.str();
    EXPECT_NE(o.find("num.scn:1: 'soon' is not a number (SECONDS)"), std::string::npos) << o;
    EXPECT_NE(o.find("num.scn:2: '-1' is below 0 (SECONDS)"), std::string::npos) << o;
    EXPECT_NE(o.find("num.scn:3: '2.5' is not an integer (N)"), std::string::npos) << o;
    EXPECT_NE(o.find("num.scn:4: usage: dt SECONDS (a positive number)"), std::string::npos) << o;
    EXPECT_NE(o.find("num.scn:5: '99999999999' is above 2147483647 (MB)"), std::string::npos) << o;
    EXPECT_NE(o.find("num.scn:6: '1e400' is not an integer (N)"), std::string::npos) << o;
}

}  // namespace
}  // namespace engine
