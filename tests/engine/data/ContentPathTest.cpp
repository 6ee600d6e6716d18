// Every path a content file names stays inside the content folder: prefabs, sounds, animation
// controllers, materials, textures and build-list scenes are refused the same way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TempContentDir.h"

namespace engine {
namespace {

// Paths are judged by their parts: dots..in.name passes because the dots are inside a name, and
// a/./b.json passes because a single dot stays in place. In a/../../x the second step up goes
// above the start. a/.. is refused too, although it only gets back to the folder itself.
TEST(ContentPath, RelativePathsInsideTheFolderPassOthersSayWhy) {
    struct Case {
        const char* path;
        const char* message;  // empty when the path is fine
    } cases[] = {
        {"audio/ok.wav", ""},
        {"a/./b.json", ""},
        {"dots..in.name", ""},
        {"", "empty path"},
        {"../x", "\"../x\" leaves the content folder"},
        {"a/../../x", "\"a/../../x\" leaves the content folder"},
        {"a/..", "\"a/..\" leaves the content folder"},
        {"/etc/passwd", "\"/etc/passwd\" must be relative to the content folder"},
    };
    for (const Case& c : cases) {
        Status s = CheckContentPath(c.path);
        // An empty expected message stands for success, so the flag and the text are both checked
        // against the same column.
        EXPECT_EQ(s.ok, *c.message == 0) << c.path;
        EXPECT_EQ(s.message, c.message) << c.path;
    }
}

class ContentPaths : public TempContentDir {
protected:
    // The scene files below name AudioSource and Animator, so these types have to be registered
    // before a load.
    void SetUp() override {
        RegisterAudioComponents();
        RegisterAnimComponents();
        MakeDir("paths", "scenes");
    }
};

TEST_F(ContentPaths, SceneFieldsThatLeaveTheContentFolderFailTheLoad) {
    // A file outside the content folder that the paths below would reach.
    Write("../prank-paths-outside.wav", "RIFF");
    // Each row holds a raw JSON member to paste into a scene and the part of the reason that the
    // load must give.
    struct Case {
        const char* component;
        const char* field;
        const char* message;
    } cases[] = {
        {"AudioSource", R"("clip": "../prank-paths-outside.wav")",
         "sound \"../prank-paths-outside.wav\" leaves the content folder"},
        {"AudioSource", R"("clip": "/tmp/x.wav")", "sound \"/tmp/x.wav\" must be relative"},
        {"Animator", R"("controller": "anim/../../x.anim.json")",
         "animation controller \"anim/../../x.anim.json\" leaves"},
        {"Animator", R"("controller": "/x.anim.json")",
         "animation controller \"/x.anim.json\" must be relative"},
    };
    // One world serves all rows, so a refused load must leave it able to take the next file.
    World world(Options());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        LogCapture log;
        // The same file is rewritten for each row with one object, one component and one field,
        // which ties the failure to that field.
        auto file =
            Write("scenes/bad.json", std::string(R"({"objects": [{"name": "X", "components": [{"type": ")") +
                                         c.component + R"(", "fields": {)" + c.field + "}}]}]}");
        LoadStatus s = world.LoadSceneFile(file);
        EXPECT_FALSE(s.ok);
        // The message is checked in two parts: where the path was found, and why it was refused.
        EXPECT_NE(s.message.find("object \"X\": component " + std::string(c.component)), std::string::npos)
            << s.message;
        EXPECT_NE(s.message.find(c.message), std::string::npos) << s.message;
    }
    // This file sits beside the fixture's folder and not in it, so the test removes it by itself.
    std::filesystem::remove(dir / "../prank-paths-outside.wav");
}

TEST_F(ContentPaths, CodeAndBuildListsAreHeldToTheSameRule) {
    World world(Options());
    LogCapture log;
    // Instantiate returns an object pointer and no status, so a refusal shows as null plus a log
    // line with the reason.
    EXPECT_EQ(world.Instantiate("../prefabs/Gem"), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate: prefab \"../prefabs/Gem\" leaves the content folder"));
    EXPECT_EQ(world.Instantiate("/tmp/Gem"), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate: prefab \"/tmp/Gem\" must be relative"));

    std::vector<SceneEntry> scenes;
    // Entry A has an acceptable path, so the failure must come from the second entry, which the
    // message counts from zero as scene 1.
    auto list = Write("scenes/build.json", R"({"scenes": [{"name": "A", "file": "scenes/a.json"},
                                                            {"name": "B", "file": "../b.json"}]})");
    LoadStatus s = SceneBuilder::ReadBuildList(list, scenes);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.message.find("build.json: scene 1: \"../b.json\" leaves the content folder"),
              std::string::npos)
        << s.message;
}

TEST_F(ContentPaths, NumbersTooLargeAndNestingTooDeepAreErrorsNotCrashes) {
    std::vector<SceneEntry> scenes;
    // 1e400 is beyond the range of a double, about 1.8e308. It sits in a member beside an empty
    // scene list, so the failure comes from parsing the number and not from a scene entry.
    LoadStatus s =
        SceneBuilder::ReadBuildList(Write("scenes/huge.json", R"({"scenes": [], "n": 1e400})"), scenes);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.message.find("huge.json: [json.exception.out_of_range.406] number overflow"),
              std::string::npos)
        << s.message;

    World world(Options());
    // Far more than the 256 levels named in the message. The brackets are balanced and the object
    // list is valid, so depth is the only objection.
    const int depth = 5000;
    auto deep = Write("scenes/deep.json",
                      R"({"objects": [], "x": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
    s = world.LoadSceneFile(deep);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.message.find("deep.json: nested deeper than 256 levels"), std::string::npos) << s.message;
}

}  // namespace
}  // namespace engine
