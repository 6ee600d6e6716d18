/*
 * Checks UI components through direct calls, with nothing drawn: when a button accepts a press,
 * how a press outlives its own button, and how fill amounts are bounded. The later tests go
 * through the scene loader: they write a small JSON scene into a temporary directory, load it into
 * a World rooted there, and work the button in code. Bindings in the JSON name a component type
 * and an op, so the type is registered before the load, and the recorded calls show which ops ran
 * and in what order.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

TEST(Ui, ButtonPressesOnlyWhileInteractableEnabledAndActive) {
    LogCapture log;
    World world;
    Button* b = world.CreateObject("B")->AddComponent<Button>();
    int presses = 0;
    b->AddListener([&] { ++presses; });
    EXPECT_TRUE(b->Press());
    b->interactable = false;
    EXPECT_FALSE(b->Press());
    b->interactable = true;
    b->gameObject().SetActive(false);
    EXPECT_FALSE(b->Press());
    EXPECT_EQ(presses, 1);
}

// A press whose listener destroys the button (as a scene load does) runs its listeners to the end and
// leaves nothing of the gone button touched; a button that stays can be pressed again.
TEST(Ui, APressThatDestroysItsButtonFinishes) {
    World world;
    GameObject* object = world.CreateObject("B");
    Button* b = object->AddComponent<Button>();
    int after = 0;
    // DestroyImmediate leaves b dangling while Press is still running, so the test does not use b
    // after that call. The second listener shows that the rest of the list still runs once the
    // button is gone.
    b->AddListener([&] { world.DestroyImmediate(object); });
    b->AddListener([&] { ++after; });
    EXPECT_TRUE(b->Press());
    EXPECT_EQ(after, 1);
    Button* kept = world.CreateObject("Kept")->AddComponent<Button>();
    int presses = 0;
    kept->AddListener([&] { ++presses; });
    EXPECT_TRUE(kept->Press());
    EXPECT_TRUE(kept->Press());
    EXPECT_EQ(presses, 2);
}

TEST(Ui, FillAmountIsClamped) {
    World world;
    Image* i = world.CreateObject("I")->AddComponent<Image>();
    i->SetFillAmount(1.5f);
    EXPECT_EQ(i->fillAmount(), 1.0f);
    i->SetFillAmount(-1);
    EXPECT_EQ(i->fillAmount(), 0.0f);
    // NaN compares false with both bounds, so a clamp made only of comparisons could let it
    // through; here it has to come out as 0.
    i->SetFillAmount(std::nanf(""));
    EXPECT_EQ(i->fillAmount(), 0.0f);
}

// Records the states a hold button reports, with the bound argument before it.
class Thruster : public Component {
public:
    static constexpr std::string_view kTypeName = "UiTest.Thruster";
    std::vector<std::string> calls;
    void Fire(bool on) { calls.push_back(on ? "on" : "off"); }
    // The bound argument comes first and the button's state last: a binding with args ["left"]
    // calls FireSide("left", true) on a press and records "left on".
    void FireSide(std::string side, bool on) { calls.push_back(side + (on ? " on" : " off")); }
    static void Reflect(TypeBuilder<Thruster>& t) {
        t.Op("Fire", &Thruster::Fire).Op("FireSide", &Thruster::FireSide);
    }
};

class HoldButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        RegisterComponent<Thruster>();
        // The process id keeps test processes that run at the same time out of each other's
        // directory; within one process, TearDown removes it before the next test's SetUp.
        dir = std::filesystem::temp_directory_path() / ("prank-hold-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // onHold is pasted into the scene as raw JSON, so it must be a whole array of bindings. The
    // ofstream is a temporary that closes at the end of its statement, which gets the text written
    // out before the load reads it.
    LoadStatus Load(World& world, const std::string& onHold) {
        std::ofstream(dir / "s.json")
            << R"({"objects": [{"name": "Ship", "components": [{"type": "UiTest.Thruster"}]},
            {"name": "Btn", "components": [{"type": "HoldButton", "fields": {"onHold": )" +
                   onHold + "}}]}]}";
        return world.LoadSceneFile(dir / "s.json");
    }
    std::filesystem::path dir;
};

TEST_F(HoldButtonTest, ReportsPressWithTrueAndReleaseWithFalseAfterTheBoundArguments) {
    LogCapture log;
    WorldOptions o;
    o.contentDir = dir;
    World world(std::move(o));
    ASSERT_TRUE(Load(world, R"([{"target": "Ship", "component": "UiTest.Thruster", "op": "Fire"},
        {"target": "Ship", "component": "UiTest.Thruster", "op": "FireSide", "args": ["left"]}])")
                    .ok);
    auto* ship = world.Find("Ship")->GetComponent<Thruster>();
    auto* button = world.Find("Btn")->GetComponent<HoldButton>();
    EXPECT_TRUE(button->SetHeld(true));
    EXPECT_TRUE(button->SetHeld(true)) << "a second press while held reports nothing";
    EXPECT_TRUE(button->held());
    button->OnEndDrag({});
    EXPECT_EQ(ship->calls, (std::vector<std::string>{"on", "left on", "off", "left off"}));

    ship->calls.clear();
    button->OnPointerDown({});
    button->gameObject().SetActive(false);
    EXPECT_EQ(ship->calls, (std::vector<std::string>{"on", "left on", "off", "left off"}))
        << "hiding a held button lets go";
    EXPECT_FALSE(button->SetHeld(true)) << "a hidden button cannot be pressed";
    button->gameObject().SetActive(true);
    button->interactable = false;
    EXPECT_FALSE(button->SetHeld(true));
    // Still the four calls from the press and the hiding: the two refused presses reported
    // nothing.
    EXPECT_EQ(ship->calls.size(), 4u);
}

// A target of "*" is whichever component of the type is alive when the button is pressed, such as
// one on an object that survives scene loads; none alive skips the call.
TEST_F(HoldButtonTest, AnyTargetIsFoundWhenPressed) {
    LogCapture log;
    WorldOptions o;
    o.contentDir = dir;
    World world(std::move(o));
    // A plain Button adds no state of its own, so args has to fill Fire's one parameter.
    std::ofstream(dir / "b.json")
        << R"({"objects": [{"name": "Btn", "components": [{"type": "Button", "fields":
        {"onClick": [{"target": "*", "component": "UiTest.Thruster", "op": "Fire", "args": [true]}]}}]}]})";
    ASSERT_TRUE(world.LoadSceneFile(dir / "b.json").ok);
    auto* button = world.Find("Btn")->GetComponent<Button>();
    EXPECT_TRUE(button->Press());  // nothing to call yet: skipped
    GameObject* ship = world.CreateObject("Ship");
    world.DontDestroyOnLoad(ship);
    auto* thruster = ship->AddComponent<Thruster>();
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(thruster->calls, (std::vector<std::string>{"on"}));
}

TEST_F(HoldButtonTest, BindingWithoutRoomForTheStateFailsTheLoad) {
    LogCapture log;
    WorldOptions o;
    o.contentDir = dir;
    World world(std::move(o));
    // Fire has one parameter and args already fills it, so the button's state would be a second
    // argument. The mismatch is reported by the load, not left until the first press.
    LoadStatus status =
        Load(world, R"([{"target": "Ship", "component": "UiTest.Thruster", "op": "Fire", "args": [true]}])");
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find("Fire takes 1 argument(s), the call gives 1 and the button's state"),
              std::string::npos)
        << status.message;
}

}  // namespace
}  // namespace engine
