// The tutorial's message panel, which quests, items and the granny use for transient messages.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/cat/Tutorial.h"

namespace GrannyCat {
namespace {

// Builds a one-panel world by hand and checks when the tutorial shows, replaces and hides a
// message. The panel starts hidden, so finding it active means ShowMsg opened it, and the
// references are set before the first step. The timing tests note the world time, call ShowMsg and
// step frames up to chosen moments counted from that time.
struct MessagePanel {
    engine::World world;
    Tutorial* tutorial = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Text* text = nullptr;

    MessagePanel() {
        panel = world.CreateObject("Message");
        text = world.CreateObject("Text", &panel->transform())->AddComponent<engine::Text>();
        panel->SetActive(false);
        tutorial = world.CreateObject("Tutorial")->AddComponent<Tutorial>();
        tutorial->TutorialPanel.Reset(panel);
        tutorial->TutorialTxt.Reset(text);
        world.Step(1.0f / 60.0f);
    }
    // Counts from a fixed start, not from now: after 3.45, asking for 3.55 runs about 6 more
    // frames. The small tolerance keeps rounding in the summed frame times from adding a frame.
    void RunUntil(double from, double seconds) {
        while (world.time().time < from + seconds - 1e-6) world.Step(1.0f / 60.0f);
    }
};

TEST(TutorialMessage, ShowsForThreeAndAHalfSeconds) {
    MessagePanel p;
    double t0 = p.world.time().time;
    p.tutorial->ShowMsg("Ran Away From Granny and Hide To Survive");
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_EQ(p.text->text, "Ran Away From Granny and Hide To Survive");
    p.RunUntil(t0, 3.45);
    EXPECT_TRUE(p.panel->activeSelf());
    p.RunUntil(t0, 3.55);
    EXPECT_FALSE(p.panel->activeSelf());
}

TEST(TutorialMessage, ANewerMessageReplacesTheOldAndGetsTheFullTime) {
    MessagePanel p;
    double t0 = p.world.time().time;
    p.tutorial->ShowMsg("first");
    p.RunUntil(t0, 2);
    p.tutorial->ShowMsg("second");
    EXPECT_EQ(p.text->text, "second");
    // The first message would have ended at 3.5 s, so an open panel here shows that its timer no
    // longer counts; the second, shown at 2 s, runs to 5.5 s.
    p.RunUntil(t0, 3.6);
    EXPECT_TRUE(p.panel->activeSelf());
    p.RunUntil(t0, 5.45);
    EXPECT_TRUE(p.panel->activeSelf());
    p.RunUntil(t0, 5.55);
    EXPECT_FALSE(p.panel->activeSelf());
}

TEST(TutorialMessage, MissingPanelIsReportedNotACrash) {
    engine::LogCapture log;
    MessagePanel p;
    p.tutorial->TutorialPanel.Reset();
    p.tutorial->TutorialTxt.Reset();
    p.tutorial->ShowMsg("hello");
    p.tutorial->ShowMsg("again");
    // Two calls but one line for each reference: a missing one is reported once, not per message.
    EXPECT_EQ(log.Count("TutorialPanel is not set"), 1);
    EXPECT_EQ(log.Count("TutorialTxt is not set"), 1);
}

TEST(TutorialMessage, NewestTutorialIsTheInstance) {
    MessagePanel p;
    EXPECT_EQ(Tutorial::instance.Get(), p.tutorial);
    auto* later = p.world.CreateObject("Later")->AddComponent<Tutorial>();
    EXPECT_EQ(Tutorial::instance.Get(), later);
    // The instance is left empty, with no return to the older tutorial that is still alive.
    p.world.DestroyImmediate(&later->gameObject());
    EXPECT_FALSE(Tutorial::instance);
}

}  // namespace
}  // namespace GrannyCat
