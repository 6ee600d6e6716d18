/*
 * Decides at scene start whether the opening plays, then acts as the receiver for its timeline.
 * Start either reveals the game at once or shows the fade and sets a timer for EnableAnimator,
 * which lets the timeline run. From there the timeline's events drive the small sound and pose
 * methods, until CutSceneEnd saves the flag, reveals the game and hides this object. A skip joins
 * the same ending through the reward of a video, so both ways out leave the same state.
 */
#include "game/cat/StartCutScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cat/Granny.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace GrannyCat {

namespace {
// State names are matched as text, so they must stay equal to the names in the animators,
// including the part before the bar.
constexpr std::string_view kCatIdleState = "Arm_Cat|Idle_1";
constexpr std::string_view kCatRunState = "Arm_Cat|Run_F_IP";
constexpr std::string_view kDoorsOpenState = "DoorsOpen";
constexpr std::string_view kDoorsCloseState = "DoorsClose";
}  // namespace

void StartCutScene::Start() {
    // Fetched before the saved flag is checked, and replaces any animator assigned to the field in
    // the scene.
    anim.Reset(gameObject().GetComponent<engine::Animator>());
    // Any saved value other than 1, including none at all, plays the cut scene.
    if (world().prefs().GetInt(game::prefkey::kStartCut) == 1) {
        Reveal();
        gameObject().SetActive(false);
        return;
    }
    // The timeline waits for the fade, whatever the scene left its animator at.
    if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
    game::SetShown(FadeScreen, *this, "FadeScreen", true);
    // The timer is named by text: renaming the method means changing this string, the one in
    // CutSceneEnd and the entry in Reflect together.
    Invoke("EnableAnimator", kFadeSeconds);
}

void StartCutScene::EnableAnimator() {
    game::SetShown(FadeScreen, *this, "FadeScreen", false);
    // Without an animator the fade is still lifted, so the player sees the scene and can reach the
    // skip.
    if (engine::Animator* a = anim.Get())
        a->SetEnabled(true);
    else
        engine::Log::WarnOnce("StartCutScene.anim",
                              "StartCutScene: no Animator on " + gameObject().Path() +
                                  "; the cut scene has no timeline and ends only by a skip");
}

void StartCutScene::CutSceneEnd() {
    // Saved as part of the ending, so a cut scene left halfway plays again from the fade at the
    // next start.
    world().prefs().SetInt(game::prefkey::kStartCut, 1);
    // A skip during the fade ends the fade too, rather than leaving it over the game until its timer.
    CancelInvoke("EnableAnimator");
    if (engine::GameObject* fade = FadeScreen.Get()) fade->SetActive(false);
    Reveal();
    // Comes last, after the game's objects are shown, so the cut scene does not vanish before
    // there is something to replace it.
    gameObject().SetActive(false);
}

void StartCutScene::SkipCutScene() {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    // Offline or without an ad manager the press does nothing and the cut scene plays on.
    if (!ads || !world().device().IsOnline()) return;
    // The ending hangs on the reward alone; a video that earns none leaves the cut scene running.
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { CutSceneEnd(); }));
}

// Only shows these objects. Nothing here hides them beforehand, so the scene must start with them
// hidden or they would be visible during the cut scene.
void StartCutScene::Reveal() {
    game::SetShown(player, *this, "player", true);
    game::SetShown(FollowGranny, *this, "FollowGranny", true);
    game::SetShown(GameDoors, *this, "GameDoors", true);
    game::SetShown(StartPanel, *this, "StartPanel", true);
    game::SetShown(TutorialObject, *this, "TutorialObject", true);
}

void StartCutScene::OpensAudio() {
    // The text passed along with each source is its field name, used only to report a missing one.
    PlaySound(OpenAudio, "OpenAudio");
}
void StartCutScene::CloseAudio() {
    PlaySound(close, "close");
}
void StartCutScene::letterAudio() {
    PlaySound(letter, "letter");
}
void StartCutScene::footstepAudio() {
    PlaySound(footsteps, "footsteps");
}
void StartCutScene::catMeowAudio() {
    PlaySound(catmeow, "catmeow");
}
void StartCutScene::GrannyAudio() {
    PlaySound(granyspeak, "granyspeak");
}

void StartCutScene::CatIdle() {
    // The cat and the doors are posed by jumping to a named state, while the granny below is
    // steered by a speed parameter.
    PlayState(CatAnim, "CatAnim", kCatIdleState);
}
void StartCutScene::CatRun() {
    PlayState(CatAnim, "CatAnim", kCatRunState);
}
void StartCutScene::DoorOpen() {
    PlayState(DoorAnim, "DoorAnim", kDoorsOpenState);
}
void StartCutScene::DoorClose() {
    PlayState(DoorAnim, "DoorAnim", kDoorsCloseState);
}
void StartCutScene::GrannyWalk() {
    // Sets the parameter to 0.2, and it holds until GrannyIdle puts it back to 0, so the timeline
    // needs an event for both.
    SetGrannySpeed(kGrannyWalkSpeed);
}
void StartCutScene::GrannyIdle() {
    SetGrannySpeed(0);
}

// A missing source is reported and skipped, so one absent sound does not stop the timeline.
void StartCutScene::PlaySound(const engine::Ref<engine::AudioSource>& source, std::string_view field) {
    if (engine::AudioSource* s = source.Get()) {
        s->Play();
        return;
    }
    game::ReportMissing(*this, field);
}

void StartCutScene::PlayState(const engine::Ref<engine::Animator>& animator, std::string_view field,
                              std::string_view state) {
    if (engine::Animator* a = animator.Get()) {
        a->Play(state);
        return;
    }
    game::ReportMissing(*this, field);
}

void StartCutScene::SetGrannySpeed(float speed) {
    if (engine::Animator* a = GrannyAim.Get()) {
        // Uses the parameter name defined by Granny, so the cut scene's granny needs an animator
        // with that same float.
        a->SetFloat(Granny::kMoveSpeed, speed);
        return;
    }
    game::ReportMissing(*this, "GrannyAim");
}

void StartCutScene::Reflect(engine::TypeBuilder<StartCutScene>& t) {
    using S = StartCutScene;
    t.Field("player", &S::player)
        .Field("FollowGranny", &S::FollowGranny)
        .Field("GameDoors", &S::GameDoors)
        .Field("TutorialObject", &S::TutorialObject)
        .Field("StartPanel", &S::StartPanel)
        .Field("GrannyAim", &S::GrannyAim)
        .Field("CatAnim", &S::CatAnim)
        .Field("DoorAnim", &S::DoorAnim)
        .Field("FadeScreen", &S::FadeScreen)
        .Field("anim", &S::anim)
        .Field("OpenAudio", &S::OpenAudio)
        .Field("close", &S::close)
        .Field("letter", &S::letter)
        .Field("footsteps", &S::footsteps)
        .Field("catmeow", &S::catmeow)
        .Field("granyspeak", &S::granyspeak);
    // These names are what text-based callers such as timeline events refer to, so they must stay
    // the same even if a C++ method is renamed.
    t.Op("SkipCutScene", &S::SkipCutScene)
        .Op("CutSceneEnd", &S::CutSceneEnd)
        .Op("EnableAnimator", &S::EnableAnimator)
        .Op("OpensAudio", &S::OpensAudio)
        .Op("CloseAudio", &S::CloseAudio)
        .Op("letterAudio", &S::letterAudio)
        .Op("footstepAudio", &S::footstepAudio)
        .Op("catMeowAudio", &S::catMeowAudio)
        .Op("GrannyAudio", &S::GrannyAudio)
        .Op("CatIdle", &S::CatIdle)
        .Op("CatRun", &S::CatRun)
        .Op("GrannyWalk", &S::GrannyWalk)
        .Op("GrannyIdle", &S::GrannyIdle)
        .Op("DoorOpen", &S::DoorOpen)
        .Op("DoorClose", &S::DoorClose);
}

}  // namespace GrannyCat
