/*
 * Drives the table that scenario scripts find their commands in, and the argument checks made
 * before a command acts. The table is shared by the whole process, so a name added in one test
 * stays for later tests of the same run. The other tests give a quiet ScenarioRunner a short
 * script over a fresh World, compare the failure count that Run returns, and search the captured
 * stream for messages prefixed with script name and line number. One script holds several bad
 * lines, which also shows that a failed line does not stop the ones after it.
 */
#include "engine/scenario/ScenarioCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace engine {
namespace {

// Handler that succeeds without touching anything, for entries where only the name matters.
bool Nothing(ScenarioRunner&, const ScenarioLine&, std::string&) {
    return true;
}

TEST(ScenarioCommands, TheCoreSetIsInTheTable) {
    RegisterCoreScenarioCommands();
    RegisterCoreScenarioCommands();  // once, however often it is asked for
    for (const char* name : {"wait", "call", "expect field", "expect log", "expect nolog", "expect noevent"})
        EXPECT_NE(ScenarioCommands::Find(name), nullptr) << name;
    // Two-word names are keys of their own, so the bare first word finds nothing; a script line
    // with just "expect" gets its own usage message.
    EXPECT_EQ(ScenarioCommands::Find("expect"), nullptr);
    std::ostringstream listing;
    ScenarioCommands::Print(listing);
    // A search backwards from position 0 can match only at index 0, so this pins the heading and
    // the first entry together.
    EXPECT_EQ(listing.str().rfind("### Commands\n\n```\nstore FILE | store memory ", 0), 0u) << listing.str();
    EXPECT_NE(listing.str().find("\nexpect noevent \"NAME\" "), std::string::npos);
}

TEST(ScenarioCommandsDeathTest, ANameTakenTwiceIsAProgrammingError) {
    ScenarioCommands::Add({"twice-test", "twice-test", "", 0, 0, Nothing, "Test"});
    // EXPECT_DEATH runs the statement in a child process, so the abort happens there and this
    // process goes on.
    EXPECT_DEATH(ScenarioCommands::Add({"twice-test", "twice-test", "", 0, 0, Nothing, "Test"}),
                 "\"twice-test\" is already a scenario command");
    // Needed when this test runs alone or first: without it "wait" would still be free and the Add
    // below would succeed.
    RegisterCoreScenarioCommands();
    EXPECT_DEATH(ScenarioCommands::Add({"wait", "wait", "", 0, 0, Nothing, "Test"}), "already");
}

TEST(ScenarioCommands, TheTableChecksHowManyArgumentsACommandTakes) {
    World world;
    std::ostringstream out;
    ScenarioRunner runner(world, out);
    runner.SetQuiet(true);
    // In order: too few arguments, too many, two coordinates where three are needed, no scene
    // name, and no kind of expectation.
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
    // The checks differ by argument: 0 is a readable number for dt but not a positive one, so it
    // gets the usage text, while 1e400 is refused for its form, since a seed has to be an integer.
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

TEST(ScenarioCommands, NumbersPastWhatTheGameCanHoldAreRefusedNotConverted) {
    World world;
    std::ostringstream out;
    ScenarioRunner runner(world, out);
    runner.SetQuiet(true);
    // 1e39 is beyond a float's largest value. 5e7 fits, but passes 2147483647 frames for a dt
    // below about 0.023 s. 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits.
    EXPECT_EQ(
        runner.Run("wait 1e39\nwait 5e7\ndt 1e-44\npref setf Meter 1e39\nframes 4294967297\n", "big.scn"), 5);
    const std::string o = out.str();
    EXPECT_NE(o.find("big.scn:1: '1e39' seconds are more than 2147483647 frames of dt"), std::string::npos)
        << o;
    EXPECT_NE(o.find("big.scn:2: '5e7' seconds are more than 2147483647 frames of dt"), std::string::npos)
        << o;
    EXPECT_NE(o.find("big.scn:3: '1e-44' is below 0.000001 (SECONDS, a frame time)"), std::string::npos) << o;
    EXPECT_NE(o.find("big.scn:4: '1e39' is above 3.4028235e+38 (FLOAT)"), std::string::npos) << o;
    EXPECT_NE(o.find("big.scn:5: '4294967297' is above 2147483647 (N)"), std::string::npos) << o;
    EXPECT_EQ(world.time().frameCount, 0u) << "nothing ran";
    EXPECT_FALSE(world.prefs().HasKey("Meter"));
}

TEST(ScenarioCommands, AFolderIsNoScenario) {
    World world;
    std::ostringstream out;
    ScenarioRunner runner(world, out);
    runner.SetQuiet(true);
    // This folder exists without any setup. The result 1 counts the refused path itself, as no
    // script line was read.
    const auto folder = std::filesystem::temp_directory_path();
    EXPECT_EQ(runner.RunFile(folder), 1);
    EXPECT_NE(out.str().find(folder.string() + ": is a folder, not a scenario file"), std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace engine
