// StartCutScene: the opening cut scene of the cat game, played once per device. A fade (2.5 s), then
// the authored timeline on this object's own Animator, whose events call back into the operations
// below for the sounds and the poses of the cut scene's cat, granny and doors. Its last event (or a
// skip paid by a rewarded video) ends it: "StartCut" is written, the playable cat, the granny, the
// doors, the start panel and the tutorial are revealed, and the cut scene's object hides. Once
// "StartCut" is 1 every later scene start reveals them at once.
//
// Keep the Animator disabled in the scene: it is enabled when the fade ends.
#pragma once

#include <string_view>

#include "engine/core/Reflect.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace GrannyCat {

class StartCutScene : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StartCutScene";

    static constexpr float kFadeSeconds = 2.5f;      // [Units: s] fade shown before the timeline plays
    static constexpr float kGrannyWalkSpeed = 0.2f;  // the cut scene granny's "MoveSpeed" walking

    // revealed when the cut scene ends or is not needed (scene)
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> FollowGranny;
    engine::Ref<engine::GameObject> GameDoors;
    engine::Ref<engine::GameObject> TutorialObject;
    engine::Ref<engine::GameObject> StartPanel;

    // the cut scene's actors (scene)
    engine::Ref<engine::Animator> GrannyAim;  // float "MoveSpeed"
    engine::Ref<engine::Animator> CatAnim;    // "Arm_Cat|Idle_1", "Arm_Cat|Run_F_IP"
    engine::Ref<engine::Animator> DoorAnim;   // "DoorsOpen", "DoorsClose"
    engine::Ref<engine::GameObject> FadeScreen;
    engine::Ref<engine::Animator> anim;  // this object's timeline, fetched at start

    // sounds (scene)
    engine::Ref<engine::AudioSource> OpenAudio;
    engine::Ref<engine::AudioSource> close;
    engine::Ref<engine::AudioSource> letter;
    engine::Ref<engine::AudioSource> footsteps;
    engine::Ref<engine::AudioSource> catmeow;
    engine::Ref<engine::AudioSource> granyspeak;

    void Start() override;

    // skip button, end of the timeline
    void SkipCutScene();
    void CutSceneEnd();
    // named timer: the fade is over
    void EnableAnimator();

    // animation events
    void OpensAudio();
    void CloseAudio();
    void letterAudio();
    void footstepAudio();
    void catMeowAudio();
    void GrannyAudio();
    void CatIdle();
    void CatRun();
    void GrannyWalk();
    void GrannyIdle();
    void DoorOpen();
    void DoorClose();

    static void Reflect(engine::TypeBuilder<StartCutScene>& t);

private:
    void Reveal();
    void PlaySound(const engine::Ref<engine::AudioSource>& source, std::string_view field);
    void PlayState(const engine::Ref<engine::Animator>& animator, std::string_view field,
                   std::string_view state);
    void SetGrannySpeed(float speed);
};

}  // namespace GrannyCat
