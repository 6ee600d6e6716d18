// The skill props: the pads offer once per visit, the boxing glove's timings on the granny and in the
// air, and the skill ball's homing flight and contact.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/cat/GunPickUp.h"
#include "game/cat/GunShot.h"
#include "game/cat/Punching.h"
#include "tests/game/cat/CatExtrasFixture.h"

namespace GrannyCat::testing {
namespace {

using engine::AnimTimelineKind;

// Three fixtures test the skill pads, the boxing glove and the skill ball on top of the shared cat
// scene. Each SetUp builds its props by hand and wires them into the cat or the manager, after the
// base SetUp has made those. A test then starts a quest, moves or aims the cat, steps frames and
// reads back panels, animation entries, particle plays and logs. Times are taken from the game
// clock and compared with one frame of tolerance, because an event is only seen at the end of the
// frame it falls in.
class SkillPadsTest : public CatExtrasTest {
protected:
    void SetUp() override {
        CatExtrasTest::SetUp();
        panel_ = SkillPanel();
        manager_->SpecialEffect.Reset(&panel_->gameObject());
        gunPad_ = Pad("GunPad", "GunShoks", {0, 0.5f, 4});
        punchPad_ = Pad("PunchPad", "Punch", {4, 0.5f, 0});
    }

    GunPickUp* Pad(const std::string& name, const std::string& tag, glm::vec3 at) {
        engine::GameObject* pad = Box(name, at, {1.2f, 0.8f, 1.2f}, true, tag);
        pad->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
        return pad->AddComponent<GunPickUp>();
    }
    // Puts the cat straight at the spot instead of walking it there; the three frames give a
    // contact, or the end of one, time to be handled before the test looks.
    void Walk(glm::vec3 to) {
        cat_->transform().SetPosition(to);
        Step(3);
    }
    bool PanelShown() { return panel_->gameObject().activeSelf(); }

    SpecialEffect* panel_ = nullptr;
    GunPickUp* gunPad_ = nullptr;
    GunPickUp* punchPad_ = nullptr;
};

TEST_F(SkillPadsTest, TheGunPadOffersOncePerVisit) {
    StartInQuest(1);
    Walk({0, 0.1f, 4});
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(gunPad_->isShowPanel);
    EXPECT_TRUE(panel_->RandomSkill);
    // The gun pad picks at random, so only the range 0 to 2 can be checked; 3 belongs to the punch
    // pad.
    EXPECT_GE(panel_->curr_Skill, 0);
    EXPECT_LE(panel_->curr_Skill, 2);

    panel_->NoThanksBtn();
    Step(60);
    gunPad_->EnterPlayer();  // a repeated contact during the same visit
    EXPECT_FALSE(PanelShown()) << "standing on the pad does not offer again";

    // Stepping off clears isShowPanel, and the pad needs that before it will offer again.
    Walk({0, 0.1f, 0});
    EXPECT_FALSE(gunPad_->isShowPanel);
    Walk({0, 0.1f, 4});
    EXPECT_TRUE(PanelShown()) << "a new visit offers again";
}

TEST_F(SkillPadsTest, ThePunchPadAlwaysOffersThePunch) {
    StartInQuest(1);
    // Three visits, so a fixed offer cannot be mistaken for one lucky draw. The walk away at the
    // end of each is needed, as a pad stays silent while the same visit lasts.
    for (int visit = 0; visit < 3; ++visit) {
        Walk({4, 0.1f, 0});
        ASSERT_TRUE(PanelShown());
        EXPECT_FALSE(panel_->RandomSkill);
        EXPECT_EQ(panel_->curr_Skill, 3);
        EXPECT_EQ(panel_->SkillTitle->text, "Title 3");
        EXPECT_EQ(panel_->Skill_Img->sprite, "ui/skill3.png");
        panel_->NoThanksBtn();
        Walk({0, 0.1f, 0});
        EXPECT_FALSE(punchPad_->isShowPanel);
    }
}

class GloveTest : public CatExtrasTest {
protected:
    void SetUp() override {
        CatExtrasTest::SetUp();
        glove_ = Hidden("Glove", &cat_->transform());
        engine::Transform* arm = &world().CreateObject("Arm", &glove_->transform())->transform();
        // The arm starts at its rest depth because Depth() reads this scale and the tests expect
        // it back there after a punch.
        arm->SetLocalScale({1, 1, Punching::kRestDepth});
        punching_ = glove_->AddComponent<Punching>();
        punching_->BoxStretch.Reset(arm);
        punchFx_ = Particles("PunchFx");
        dustFx_ = Particles("DustFx");
        punching_->PunchParticles.Reset(punchFx_);
        punching_->dustParticles.Reset(dustFx_);
        cat_->punch.Reset(glove_);
    }

    engine::ParticleSystem* Particles(const std::string& name) {
        auto* fx = world().CreateObject(name, &glove_->transform())->AddComponent<engine::ParticleSystem>();
        // Off, so that playCount counts just the plays the punch itself starts.
        fx->playOnAwake = false;
        return fx;
    }
    float Depth() { return punching_->BoxStretch->localScale().z; }
    // Counts over the whole test, not since the last press: a hit before Follow begins would be
    // reported at its first frame.
    int HitPunches() { return grannyAnim_->CountTimeline(AnimTimelineKind::StateEntered, "HitPunch"); }

    // Steps frames until `until` after the press, noting when the granny is hit, when the glove hides
    // and how far the arm stretched.
    struct Punch {
        // Seconds since the press; -1 stays when the event was not seen.
        double hit = -1, hidden = -1, dust = -1;
        float deepest = 0;
    };
    // `pressed` is a game time but `until` is relative to it, so a caller may run some frames in
    // between and still get times counted from the press. Each frame is stepped first and sampled
    // after, so a time can come out up to a frame late.
    Punch Follow(double pressed, double until) {
        Punch p;
        while (Now() < pressed + until) {
            Step();
            p.deepest = std::max(p.deepest, Depth());
            if (p.hit < 0 && HitPunches() > 0) p.hit = Now() - pressed;
            if (p.dust < 0 && dustFx_->playCount() > 0) p.dust = Now() - pressed;
            if (p.hidden < 0 && !glove_->activeSelf()) p.hidden = Now() - pressed;
        }
        return p;
    }

    engine::GameObject* glove_ = nullptr;
    Punching* punching_ = nullptr;
    engine::ParticleSystem* punchFx_ = nullptr;
    engine::ParticleSystem* dustFx_ = nullptr;
};

TEST_F(GloveTest, APunchAtTheGrannyHitsHerAt0Point1sAndTheGloveHidesAt0Point35s) {
    StartInQuest(1);
    cat_->GrantReward(3);
    AimAt({0, 1, 6});
    // The aim is worked out during a frame, so one has to pass before ishitGranny can be checked.
    Step();
    ASSERT_TRUE(cat_->ishitGranny);
    ASSERT_TRUE(glove_->activeSelf());

    const double pressed = Now();
    cat_->AttackPunchBtn();
    EXPECT_TRUE(punching_->isAttack);
    EXPECT_EQ(LogCount("Attack Punch"), 1);
    Run(0.05f);
    punching_->Attack(true);  // pressed again mid-punch: ignored
    // Follow starts 0.05 s into the punch, still ahead of the hit at 0.1 s, so no event is missed.
    Punch p = Follow(pressed, 0.6);

    EXPECT_NEAR(p.hit, 0.1, kFrame);
    // The NEAR check alone would accept a hit one frame early; this bound allows lateness only,
    // with 1e-6 for rounding in the clock.
    EXPECT_GE(p.hit, 0.1 - 1e-6);
    EXPECT_NEAR(p.hidden, 0.35, kFrame);
    EXPECT_GE(p.hidden, 0.35 - 1e-6);
    EXPECT_NEAR(p.deepest, Punching::kStretchDepth, 1e-3f) << "the arm stretches to 6 times its depth";
    EXPECT_NEAR(Depth(), Punching::kRestDepth, 1e-3f);
    EXPECT_EQ(LogCount("Attack Punch"), 1);
    EXPECT_EQ(HitPunches(), 1);
    EXPECT_EQ(punchFx_->playCount(), 1);
    EXPECT_EQ(dustFx_->playCount(), 0);
    EXPECT_EQ(Plays("punch"), 1);
    EXPECT_FALSE(punching_->isAttack);
    // The granny's side of the punch: countdown, message, chase 3.5 s later.
    EXPECT_TRUE(manager_->survival);
    EXPECT_EQ(tutorial_->TutorialTxt->text, "Ran Away From Granny and Hide To Survive");
    EXPECT_TRUE(grannyAgent_->isStopped);
    // The chase is counted from the hit, not the press: 0.1 + 3.5 = 3.6 s, plus two frames because
    // the hit and the later timer can each land a frame late.
    RunTo(pressed + 0.1 + 3.5 + 2 * kFrame);
    EXPECT_TRUE(granny_->FollowPlayer);
}

TEST_F(GloveTest, APunchInTheAirRaisesDustAndGivesThePadsBack) {
    StartInQuest(1);
    cat_->GrantReward(3);
    // The reward hides the video pads; they must be hidden here for their return after the missed
    // punch to mean anything.
    EXPECT_FALSE(Shown(manager_->EnvVideoPickups));
    AimAt({0, 30, -2});
    Step();
    const double pressed = Now();
    cat_->AttackPunchBtn();
    Punch p = Follow(pressed, 0.6);
    // A miss runs 0.05 s behind a hit: dust at 0.15 s instead of contact at 0.1 s, and the glove
    // gone at 0.4 s instead of 0.35 s. Both leave 0.25 s between the two events.
    EXPECT_NEAR(p.dust, 0.15, kFrame);
    EXPECT_NEAR(p.hidden, 0.4, kFrame);
    EXPECT_EQ(p.hit, -1);
    EXPECT_TRUE(Shown(manager_->EnvVideoPickups));
    EXPECT_EQ(Plays("punch"), 1);
    EXPECT_FALSE(manager_->survival);
}

TEST_F(GloveTest, HidingTheGloveMidPunchCancelsIt) {
    StartInQuest(1);
    glove_->SetActive(true);
    Step();
    punching_->Attack(true);
    // Stops halfway to the 0.1 s hit, so the glove is hidden while that hit is still pending.
    Run(0.05f);
    glove_->SetActive(false);
    EXPECT_FALSE(punching_->isAttack);
    // Longer than a whole punch, so a hit left on a timer would have landed by now.
    Run(0.5f);
    EXPECT_EQ(HitPunches(), 0);
    EXPECT_EQ(punchFx_->playCount(), 0);
    EXPECT_NEAR(Depth(), Punching::kRestDepth, 1e-4f) << "back at rest for the next punch";

    glove_->SetActive(true);
    const double pressed = Now();
    punching_->Attack(true);
    // No hit was counted for the cancelled punch, so the one Follow finds belongs to this press.
    EXPECT_NEAR(Follow(pressed, 0.5).hit, 0.1, kFrame) << "the next punch runs in full";
}

class SkillBallTest : public CatExtrasTest {
protected:
    void SetUp() override {
        CatExtrasTest::SetUp();
        gun_ = Hidden("Gun", &cat_->transform());
        muzzle_ = &world().CreateObject("Muzzle", &gun_->transform())->transform();
        // The muzzle has no offset of its own, so this places it too; the brushing test relies on
        // the numbers.
        gun_->transform().SetLocalPosition({0.2f, 0.5f, 0.3f});
        cat_->Fire_gun.Reset(gun_);
        cat_->spawnPoint.Reset(muzzle_);
        cat_->yellowBall = "CatExtras/SkillBalls/YellowBall";
        cat_->greenBall = "CatExtras/SkillBalls/GreenBall";
        cat_->blueBall = "CatExtras/SkillBalls/BlueBall";
    }

    // Null both when no ball is armed and when the armed object carries no GunShot.
    GunShot* Ball() {
        engine::GameObject* ball = cat_->fireball.Get();
        return ball ? ball->GetComponent<GunShot>() : nullptr;
    }

    engine::GameObject* gun_ = nullptr;
    engine::Transform* muzzle_ = nullptr;
};

TEST_F(SkillBallTest, AFiredBallHomesOnTheGrannyStaysWithHerAndPlaysItsSkill) {
    StartInQuest(1);
    cat_->GrantReward(2);
    GunShot* ball = Ball();
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->attack);
    EXPECT_EQ(ball->transform().parent(), muzzle_);
    Step(10);
    EXPECT_EQ(ball->transform().parent(), muzzle_) << "armed, it waits on the gun";

    cat_->FireGun();  // aimed at nothing: the aim point falls back to 100 m along the camera's view
    EXPECT_EQ(ball->transform().parent(), nullptr);
    EXPECT_TRUE(ball->attack);
    EXPECT_EQ(ball->curr_skill, 2);
    EXPECT_NEAR(glm::distance(ball->target, glm::vec3(0, 0, 100)), 0, 1e-3f);

    // 5.7 m at 30 m/s: about 0.2 s.
    double reached = -1;
    const double fired = Now();
    // Ends at the first contact, or after one second so that a ball that never arrives fails the
    // check below instead of looping on.
    while (Now() < fired + 1 && reached < 0) {
        const glm::vec3 before = ball->transform().position();
        Step();
        const float moved = glm::distance(before, ball->transform().position());
        // Checked on each frame of the flight, so a jump straight onto the granny would fail even
        // if the arrival time looked right.
        ASSERT_LE(moved, 30 * kFrame + 1e-4f) << "never faster than its speed";
        if (Shown(manager_->electricEffect)) reached = Now() - fired;
    }
    ASSERT_GT(reached, 0) << "the electric effect shows on contact";
    // 5.7 / 30 = 0.19 s, which leaves about 0.06 s for whole frames.
    EXPECT_LT(reached, 0.25);
    EXPECT_TRUE(grannyAnim_->IsInState("ElectricShok"));
    EXPECT_TRUE(grannyAgent_->isStopped);

    // Moved after the contact: the ball can match her new position only by following her.
    granny_->transform().SetPosition({2, 0, 6});
    Step(10);
    EXPECT_NEAR(glm::distance(ball->transform().position(), granny_->transform().position()), 0, 1e-4f)
        << "the ball stays with her";
}

TEST_F(SkillBallTest, AnArmedBallBrushingTheGrannyDoesNothing) {
    StartInQuest(1);
    cat_->GrantReward(0);
    ASSERT_NE(Ball(), nullptr);
    Step();
    // With the cat unturned and at scale 1, the muzzle lands at (-0.2 + 0.2, 0.1 + 0.5, 5.5 + 0.3)
    // = (0, 0.6, 5.8). The ball was not fired, so this contact must not set off its skill.
    cat_->transform().SetPosition({-0.2f, 0.1f, 5.5f});  // the gun's muzzle inside her
    Step(10);
    EXPECT_FALSE(Shown(manager_->fireEffect));
    EXPECT_FALSE(grannyAnim_->IsInState("FireAttack"));
}

}  // namespace
}  // namespace GrannyCat::testing
