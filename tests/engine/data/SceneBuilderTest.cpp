/*
 * Writes small scene and prefab files into a temporary content folder, loads them through a world
 * and checks the objects that result. A reflected component with numbers, text and references
 * receives the JSON values, and its static counters show when components woke and started. The
 * tests go from a good scene, through a table of malformed ones that must leave the running scene
 * alone, to prefabs and to switching scenes by name or index.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/data/TempContentDir.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

class Holder : public Component {
public:
    static constexpr std::string_view kTypeName = "Holder";
    // The defaults of count and label differ from the values in the good scene, so a loaded field
    // can be told from one left unset.
    int count = 3;
    float speed = 1.5f;
    std::string label = "x";
    Ref<GameObject> other;
    Ref<Text> text;
    std::vector<Ref<GameObject>> list;
    // Shared by all instances and by the tests of one process, so SetUp has to zero them.
    static inline int awakes = 0;
    static inline int starts = 0;
    void Awake() override { ++awakes; }
    void Start() override {
        ++starts;
        // Two is the number of Holders on active objects in kGood, those of A and C; the third
        // sits under the inactive B. A test that steps a scene with another number of active
        // Holders would fail here.
        EXPECT_EQ(awakes, 2) << "every component of a loaded scene wakes before any starts";
    }
    static void Reflect(TypeBuilder<Holder>& t) {
        // These names are the keys accepted under "fields"; an unlisted one is refused, as "cnt"
        // is in the table of bad files.
        t.Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("label", &Holder::label)
            .Field("other", &Holder::other)
            .Field("text", &Holder::text)
            .Field("list", &Holder::list);
    }
};

class SceneFiles : public TempContentDir {
protected:
    void SetUp() override {
        // Text and Holder appear by name in the JSON, so both registrations must come before a
        // load.
        RegisterUiComponents();
        RegisterComponent<Holder>();
        Holder::awakes = Holder::starts = 0;
        MakeDir("scene", std::filesystem::path("prefabs") / "Group");
    }
};

// "generated" is the content generator's note on the files it writes; readers accept and ignore it.
constexpr const char* kGood = R"({"generated": "by a tool", "objects": [
  {"name": "A", "tag": "Player", "layer": "Item", "position": [1, 2, 3], "components": [
    {"type": "Holder", "fields": {"count": 7, "label": "hi", "other": "B/Child", "text": "B/Child", "list": ["A", "B"]}}]},
  {"name": "C", "components": [{"type": "Holder"}]},
  {"name": "B", "active": false, "children": [
    {"name": "Child", "components": [{"type": "Text", "fields": {"text": "hello"}},
                                     {"type": "Holder", "enabled": false}]}]}
]})";

TEST_F(SceneFiles, LoadsObjectsFieldsAndReferences) {
    World world(Options());
    // A refers to B/Child, which comes later in the file, so the reference cannot be resolved
    // until that object exists.
    ASSERT_TRUE(world.LoadSceneFile(Write("s.json", kGood)).ok);
    GameObject* a = world.Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), Layers::NameToLayer("Item"));
    EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
    Holder* h = a->GetComponent<Holder>();
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 1.5f) << "unset fields keep their defaults";
    // The path B/Child stands for two things: a Ref to Text receives the Text component on that
    // object, while the field "other" receives the object itself.
    EXPECT_EQ(h->text->text, "hello");
    EXPECT_EQ(h->other->name(), "Child");
    EXPECT_EQ(h->list.size(), 2u);
    EXPECT_EQ(world.Find("Child"), nullptr) << "Find skips inactive objects";
    // A full path also reaches objects under an inactive parent, which Find does not.
    EXPECT_NE(world.FindPath("B/Child"), nullptr);
    EXPECT_EQ(Holder::awakes, 2) << "components of inactive objects wake only when first activated";
    // Start waits for the first frame. This step runs it for A and C, and each of them also checks
    // the wake count.
    world.Step(0.01f);
    EXPECT_EQ(Holder::starts, 2);
}

TEST_F(SceneFiles, BadFilesAreRejectedWithOneMessageAndTheRunningSceneStays) {
    // Some rows hold numbers that would change silently if narrowed: 4294967297 is 2^32 + 1 and
    // would become 1 in 32 bits, and 18446744073709551615 is 2^64 - 1 and would become -1 if read
    // as signed. 1e400 overflows a double, while 1e300 and -1e39 fit a double but not a float, so
    // they are refused with a different message.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"{\"objects\": [", "syntax error"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
         "object \"X\": unknown component type \"Nope\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "fields": {"cnt": 1}}]}]})",
         "component Holder: unknown field \"cnt\""},
        {R"({"objects": [{"name": "X", "children": [{"name": "Y", "components": [{"type": "Holder", "fields": {"count": "many"}}]}]}]})",
         "object \"X/Y\": component Holder: field \"count\": expected an integer"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "fields": {"other": "Missing/Path"}}]}]})",
         "dangling reference: no object at path \"Missing/Path\""},
        {R"({"objects": [{"name": "X", "position": [1, 2]}]})", "\"position\": expected 3 numbers"},
        // Malformed numbers and shapes end in a message naming the file, never in an exception.
        {R"({"objects": [{"name": "X", "position": [1e400, 0, 0]}]})", "number overflow"},
        {R"({"objects": [{"name": "X", "position": [1e300, 0, 0]}]})", "a 32-bit float can hold"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "fields": {"count": 99999999999}}]}]})",
         "field \"count\": expected an integer from -2147483648 to 2147483647, got 99999999999"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "fields": {"count": 18446744073709551615}}]}]})",
         "field \"count\": expected an integer"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Holder", "fields": {"speed": -1e39}}]}]})",
         "field \"speed\": expected a number a 32-bit float can hold, got -1e+39"},
        {R"({"objects": [{"name": "X", "layer": 4294967297}]})", "no such layer 4294967297"},
        {R"({"objects": [{"name": 5}]})", "an object: \"name\" must be a string, not 5"},
        {R"({"objects": [{"name": "X", "children": [{"name": ["Y"]}]}]})",
         "a child of \"X\": \"name\" must be a string"},
        {R"({"objects": [{"prefab": "Group/Gem", "components": [7]}]})",
         "over prefab \"Group/Gem\": every component needs a \"type\" name"},
        {R"({"objects": [{"prefab": "Group/Gem", "components": [{"type": "Holder", "fields": [1]}]}]})",
         "over prefab \"Group/Gem\": component Holder: \"fields\" must be an object"},
        {R"({"objects": [{"prefab": "Group/Gem", "components": {"type": "Holder"}}]})",
         "over prefab \"Group/Gem\": \"components\" must be a list"},
        {R"({"objects": [{"prefab": "Group/Gem", "children": 3}]})",
         "over prefab \"Group/Gem\": \"children\" must be a list"},
        {R"({"objects": [{"prefab": "../Group/Gem"}]})", "prefab \"../Group/Gem\" leaves the content folder"},
        {R"({"objects": [{"prefab": "/tmp/Gem"}]})",
         "prefab \"/tmp/Gem\" must be relative to the content folder"},
    };
    // A valid prefab, so the rows that build on Group/Gem fail for what they put over it and not
    // for the prefab. Its root is named X, the name looked for after each failure.
    Write("prefabs/Group/Gem.json", R"({"objects": [{"name": "X", "components": [{"type": "Holder"}]}]})");
    World world(Options());
    // A good scene has to be running first, or nothing could show that a failed load leaves it in
    // place.
    ASSERT_TRUE(world.LoadSceneFile(Write("good.json", kGood)).ok);
    for (const Case& c : cases) {
        LogCapture log;
        auto file = Write("bad.json", c.json);
        LoadStatus s = world.LoadSceneFile(file);
        EXPECT_FALSE(s.ok) << c.json;
        // The message has to name both the file and the reason, so a content author can find the
        // place.
        EXPECT_NE(s.message.find(file.string()), std::string::npos) << s.message;
        EXPECT_NE(s.message.find(c.message), std::string::npos) << s.message;
        EXPECT_NE(world.Find("A"), nullptr) << "the running scene stays";
        EXPECT_EQ(world.FindPath("X"), nullptr) << "nothing of the bad file stays";
    }
    // Runs Start on the surviving Holders, whose check of the wake count would fail if a bad file
    // had woken another one.
    world.Step(0.01f);
}

TEST_F(SceneFiles, PrefabsInstantiateAsChildrenWithZeroLocalPose) {
    Write(
        "prefabs/Group/Gem.json",
        R"({"generated": "by a tool", "objects": [{"name": "Gem", "position": [5, 5, 5], "children": [{"name": "Shine"}]}]})");
    World world(Options());
    GameObject* holder = world.CreateObject("Holder");
    // Placed away from the origin to separate the outcomes: a kept prefab offset would put the gem
    // at (6,5,5), while a zero local pose puts it at (1,0,0).
    holder->transform().SetPosition({1, 0, 0});
    GameObject* gem = world.Instantiate("Group/Gem", &holder->transform());
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->transform().parent(), &holder->transform());
    EXPECT_EQ(gem->transform().position(), glm::vec3(1, 0, 0));
    EXPECT_NE(gem->transform().Find("Shine"), nullptr);
    LogCapture log;
    // A missing prefab gives null and a log line that names it.
    EXPECT_EQ(world.Instantiate("Group/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Group/Missing"));
}

TEST_F(SceneFiles, SceneLoadUnloadsOldObjectsKeepsPersistentOnesAndReportsUnknownNames) {
    Write("one.json", R"({"objects": [{"name": "One"}, {"name": "Keep"}]})");
    Write("two.json", R"({"objects": [{"name": "Two"}]})");
    World world(Options());
    // The position in this list is the build index: One is 0 and Two is 1.
    world.SetBuildList({{"One", "one.json"}, {"Two", "two.json"}});
    world.LoadScene("One");
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // Has to come before the next load, which destroys the objects of scene One that are not
    // marked.
    world.DontDestroyOnLoad(world.Find("Keep"));
    // A Ref and not a plain pointer, since the object is about to be destroyed and a plain pointer
    // could not tell.
    Ref<GameObject> one(world.Find("One"));
    world.LoadScene(1);
    EXPECT_EQ(world.activeSceneName(), "Two");
    EXPECT_FALSE(one);
    EXPECT_NE(world.Find("Keep"), nullptr);
    // Started after the good loads, so it holds only the two bad requests. Each is logged, and Two
    // stays the active scene.
    LogCapture log;
    world.LoadScene("Three");
    world.LoadScene(5);
    EXPECT_TRUE(log.Contains("no scene named \"Three\""));
    EXPECT_TRUE(log.Contains("build index 5 is out of range"));
    EXPECT_EQ(world.activeSceneName(), "Two");
}

}  // namespace
}  // namespace engine
