// The cat scene of CatPlayerFixture.h grown for the side attractions: a walkable floor, the granny
// with her agent, animator and voice, the manager's grab and punch sounds, and the skills' effects on
// the granny. Booths, machines, pads and panels are added per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/GameRegistry.h"
#include "game/cat/SkillOffer.h"
#include "game/shell/GrannyHitRandomSound.h"
#include "tests/game/cat/CatPlayerFixture.h"

namespace GrannyCat::testing {

// Builds a granny that can walk, animate and be hit, so that tests can add one attraction and
// watch what it does to her. SetUp lets the base fixture create the cat, granny and manager first,
// then adds components to those objects and fills in their references by hand. The effects start
// hidden, so a test can tell that a skill fired from an effect becoming active. Helpers make
// further hidden objects, texts and a complete offer panel, and others read back the clips played,
// the log and the game time.
class CatExtrasTest : public CatPlayerTest {
protected:
    void SetUp() override {
        game::RegisterGameComponents();  // prefabs made by the cat name their components
        CatPlayerTest::SetUp();
        // Shared by every panel for the whole run, so by every test too.
        SpecialEffect::offerCounter = SpecialEffect::kMessageSkill;
        engine::World& w = world();
        // The surface is 40 by 40 units around its object's origin, so agents have ground from -20
        // to 20 in x and z.
        w.CreateObject("NavFloor")->AddComponent<engine::NavMeshSurface>()->size = {40, 0, 40};

        engine::GameObject* voiceObject = w.CreateObject("Voice");
        auto* voiceSource = voiceObject->AddComponent<engine::AudioSource>();
        // The voice must not start by itself, or its clip would be heard before anything hit the
        // granny.
        voiceSource->playOnAwake = false;
        voiceObject->AddComponent<game::GrannyHitRandomSound>()->audioClips = {Tone("cry")};

        engine::GameObject& grannyObject = granny_->gameObject();
        // The agent and the animator sit on the granny's own object. The granny already exists by
        // now, so each reference has to be set after its component is added.
        grannyAgent_ = grannyObject.AddComponent<engine::NavMeshAgent>();
        granny_->agent.Reset(grannyAgent_);
        grannyAnim_ = grannyObject.AddComponent<engine::Animator>();
        grannyAnim_->SetController(GrannyController());
        granny_->animator.Reset(grannyAnim_);
        granny_->runawayDistance = 5;

        // Each clip has its own name, so Plays("grab") and Plays("punch") can tell the sounds
        // apart.
        manager_->ItenGrab = {Tone("grab")};
        manager_->punchSound = Tone("punch");
        manager_->grannyAnim.Reset(grannyAnim_);
        // The effects are children of the granny and are inactive at first; the manager holds the
        // references through which they are reached.
        manager_->fireEffect.Reset(Hidden("FireEffect", &grannyObject.transform()));
        manager_->BeeParticles.Reset(Hidden("BeeParticles", &grannyObject.transform()));
        manager_->BeeSounds.Reset(Hidden("BeeSounds", &grannyObject.transform()));
        manager_->electricEffect.Reset(Hidden("ElectricEffect", &grannyObject.transform()));
    }

    void TearDown() override {
        CatPlayerTest::TearDown();
        // Reset again on the way out, so that a test with another fixture does not inherit the
        // count.
        SpecialEffect::offerCounter = SpecialEffect::kMessageSkill;
    }

    // Without a parent the object becomes a root of the scene. Tests have to activate it
    // themselves or have the code under test do so.
    engine::GameObject* Hidden(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* o = world().CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    engine::Text* TextObject(const std::string& name, engine::Transform* parent = nullptr) {
        return world().CreateObject(name, parent)->AddComponent<engine::Text>();
    }

    // Times a clip was played since the scene was built.
    int Plays(const std::string& clip) {
        // Asks the audio system's null device, which keeps count without needing sound hardware.
        return world().GetSystem<engine::AudioSystem>().nullDevice()->CountPlays(clip);
    }
    bool LogHas(const std::string& text) const {
        for (const engine::LogLine& line : engine::Log::Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts the log lines that contain the text; a line that holds it twice counts once.
    int LogCount(const std::string& text) const {
        int n = 0;
        for (const engine::LogLine& line : engine::Log::Lines())
            n += line.text.find(text) != std::string::npos;
        return n;
    }
    // Steps whole frames until game time reaches `at`.
    void RunTo(double at) {
        while (world().time().time < at - 1e-6) Step();
    }
    // Game time, not wall-clock time, in the same unit that RunTo takes.
    double Now() { return world().time().time; }

    // The skill offer panel, hidden, with five entries of pictures and texts.
    SpecialEffect* SkillPanel(bool msgOffer = false) {
        // The panel is inactive, so its children are hidden with it until the panel itself is
        // activated.
        engine::GameObject* panel = Hidden(msgOffer ? "MessageOffer" : "SkillPanel");
        engine::Transform* p = &panel->transform();
        auto* offer = panel->AddComponent<SpecialEffect>();
        offer->isMsgOffer = msgOffer;
        offer->Skill_Img.Reset(world().CreateObject("SkillImg", p)->AddComponent<engine::Image>());
        offer->Btn_Img.Reset(world().CreateObject("BtnImg", p)->AddComponent<engine::Image>());
        offer->SkillTitle.Reset(TextObject("Title", p));
        offer->SkillDescription.Reset(TextObject("Description", p));
        // The index is part of every string, so a test can see which entry was shown: "Title 3"
        // must come with "ui/skill3.png", "ui/claim3.png" and "Description 3".
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i);
            offer->skills.push_back("ui/skill" + n + ".png");
            offer->Btns.push_back("ui/claim" + n + ".png");
            offer->TitleTxt.push_back("Title " + n);
            offer->DesTxt.push_back("Description " + n);
        }
        // There are three videos but five skills, so a skill's index is not always a valid index
        // into this list.
        for (int i = 0; i < 3; ++i)
            offer->SkillVideos.push_back(
                engine::Ref<engine::GameObject>(world().CreateObject("Video" + std::to_string(i), p)));
        // Both are plain objects without a Button component; tests can check whether they are
        // shown but cannot press them.
        offer->claimBtn.Reset(world().CreateObject("Claim", p));
        offer->adsBtn.Reset(world().CreateObject("AdButton", p));
        return offer;
    }

    // A small controller parsed from text, with the state names and triggers the granny's code
    // refers to. Only Idle loops; the other poses are one second long.
    static std::shared_ptr<const engine::AnimatorController> GrannyController() {
        static constexpr const char* kJson = R"({
          "name": "granny",
          "parameters": [
            {"name": "MoveSpeed", "type": "float", "default": 0},
            {"name": "AngryPointingGesture", "type": "trigger"},
            {"name": "Attack", "type": "trigger"}
          ],
          "layers": [{"name": "Base", "states": [
            {"name": "Idle", "length": 1, "loop": true},
            {"name": "HitPunch", "length": 1},
            {"name": "ElectricShok", "length": 1},
            {"name": "BeesAttack", "length": 1},
            {"name": "FireAttack", "length": 1}
          ]}]
        })";
        // The second argument only names the source here, as the JSON comes from the string above.
        // A parse error is recorded as a test failure with its message.
        auto controller = engine::AnimatorController::Parse(kJson, "granny.anim.json");
        EXPECT_TRUE(controller.ok) << controller.message;
        return controller.value;
    }

    // Borrowed pointers to components owned by the granny's object; they must not be used after
    // the world is gone.
    engine::NavMeshAgent* grannyAgent_ = nullptr;
    engine::Animator* grannyAnim_ = nullptr;
};

}  // namespace GrannyCat::testing
