// Tutorial: the cat game's guide for a first run, and the message panel every cat component uses for
// transient messages (ShowMsg).
//
// The guided steps, in order, each shown at most once per device (its preference key is written
// when it has run):
//   start panel       "StartPanel"       its button: the instruction panel
//   instruction panel "instPanel"        its button: the look panel and the look pad
//   look step         "lookPanel"        the look pad used while the panel shows: 1.5 s, move panel
//   move step         "movePanel"        the stick used while the panel shows: 1.5 s, the pick arrow,
//                                        the first quest and the granny set going
//   first pick        "TutorialStatus"   0 -> 1: the throw arrow
//   first throw       "TutorialStatus"   1 -> 2: the tutorial ends ("GameTut" 1), its object hides
// Leaving a run (the object disabled, the application quitting) marks the look and move steps done
// and the game opened ("FirstOpen"), so the next scene start sets the quest up at once.
//
// The step texts ("Pick Any Item!", "Throw The Item On Granny!") show only while "GameTut" is not 1;
// the cat game manager writes 1 whenever it starts, so in practice they show only before it has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace GrannyCat {

class Granny;

class Tutorial : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Tutorial";
    // The scene's tutorial; the newest to wake wins.
    static inline engine::Ref<Tutorial> instance;

    static constexpr float kMessageSeconds = 3.5f;   // [Units: s] a ShowMsg message stays this long
    static constexpr float kStepTextSeconds = 4.0f;  // [Units: s] a step text stays this long
    static constexpr float kOpenStateDelay = 1.0f;   // [Units: s] start to "FirstOpen" written
    static constexpr float kStepDelay = 1.5f;        // [Units: s] look or move used to the next step

    static constexpr std::string_view kPickText = "Pick Any Item!";
    static constexpr std::string_view kThrowText = "Throw The Item On Granny!";

    // scene
    engine::Ref<Granny> granny;  // set going by the move step; empty: the scene's
    std::vector<engine::Ref<engine::Transform>> TutorialArrow;  // 0: the pick arrow, 1: the throw arrow
    engine::Ref<engine::GameObject> joyStick;                   // the movement stick
    engine::Ref<engine::GameObject> touchPad;                   // the look pad
    engine::Ref<engine::GameObject> OthersBtns;                 // the other action buttons
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::GameObject> instructionpanel;
    engine::Ref<engine::GameObject> lookPanel;
    engine::Ref<engine::GameObject> movePanel;
    engine::Ref<engine::GameObject> TutorialPanel;  // the message panel; keep it outside this object,
                                                    // which hides when the tutorial ends
    engine::Ref<engine::Text> TutorialTxt;          // its text

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    // messages
    // Shows `msg` for 3.5 s; a newer message replaces the old one at once and gets the full time.
    void ShowMsg(std::string_view msg);
    // Shows a step text for 4 s, only while "GameTut" is not 1.
    void ShowTutorial(std::string_view msg);
    void DisableTutorial();
    // Hides every arrow, then shows `target`'s object (null: none).
    void ShowArrow(engine::Transform* target);

    // guided steps (buttons, the look pad and stick, the cat's first pick and throw)
    void StartPanel();
    void InstructionPanel();
    void LookPanel();
    void MovePanel();
    void ItemPik();
    void ItemThrow();

    // named timers
    void SetOpenState();
    void Look();
    void MoveJoy();
    void EndTutorial();

    static void Reflect(engine::TypeBuilder<Tutorial>& t);

private:
    void ShowArrowOp(engine::GameObject* target);
    void ShowPanelText(std::string_view msg, float seconds);
    // The arrow of a step, or null when the list has no such entry (reported once); `found` says which.
    engine::Transform* Arrow(size_t index, bool& found);
    void ShowStepArrow(size_t index);
    // Writes `key` = 1 and returns true when it was 0 (the first time).
    bool FirstTime(std::string_view key);
    void MarkLeft();
    Granny* SceneGranny();
};

}  // namespace GrannyCat
