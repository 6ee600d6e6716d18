// GameManagerCheff, flow: wake and start on the menu or in a chef scene, the mode buttons and the
// loading panel, losing a run, pause, settings and the small panels.
//
// Every scene change that a paused game can start sets the time scale back to 1 first, so its timed
// load fires.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/chef/GameManagerCheff.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

using game::Required;
using game::SetShown;
using game::SetText;
namespace prefkey = game::prefkey;

// Drives the chef game's screens: it shows and hides panels, stores the chosen mode and moves
// between scenes. A mode button only saves an index under the Env key. LoadGamePlay later turns
// that index into a scene, and Start in the new scene turns it into a level holder name. The usual
// way out of a scene is time scale first, then the loading panel, then a delayed call that does
// the load. Those delayed calls are named by string and match the names registered in ReflectFlow,
// so renaming a step means changing both.
constexpr float kFailPanelDelay = 3;          // [Units: s] caught to the fail panel
constexpr float kFailPanel2Delay = 1;         // [Units: s]
constexpr float kSettingCloseSeconds = 0.5f;  // [Units: s] close animation before the panel hides
constexpr float kHitPanelSeconds = 2;         // [Units: s]
constexpr float kSpecialPanelSeconds = 20;    // [Units: s] ResetPanel, which does nothing

void GameManagerCheff::Awake() {
    engine::ClaimNewestInstance(instance, this);
    ApplyRemoteModeSwitch(true);
    UpdateCoins();
}

void GameManagerCheff::OnEnable() {
    UpdateCoins();
}

// On wake MouseMode hides the switch after the other two show it; a play scene's start only shows it.
// The menu has no switch button: its manager leaves the step out.
void GameManagerCheff::ApplyRemoteModeSwitch(bool fromWake) {
    // Asks the shared instance instead of the remoteConfig field, because Awake calls this before
    // Start has filled that field.
    const game::RemoteConfigurationSetting* config = game::RemoteConfigurationSetting::instance.Get();
    // Without a configuration the switch stays as the scene has it. In a play scene a missing
    // button does not end the step here and still goes on to SetShown.
    if (!config || (!isgamePlay && !changeenv)) return;
    if (config->MouseCatMode || config->CatMouseMode) SetShown(changeenv, *this, "changeenv", true);
    // Must come after the line that shows the switch, since the last call wins. With MouseCatMode
    // and MouseMode both set, wake shows the switch and then hides it, and the later call from a
    // play scene's Start shows it again.
    if (fromWake && config->MouseMode) SetShown(changeenv, *this, "changeenv", false);
}

// Splits on isgamePlay. The menu branch returns early, so the level holder, tutorial, rank label
// and start event belong to play scenes only.
void GameManagerCheff::Start() {
    mediation = game::Ads_Manager::instance;
    remoteConfig = game::RemoteConfigurationSetting::instance;
    engine::PrefStore& prefs = world().prefs();

    if (!isgamePlay) {
        // Being offline does not block the menu: the network panel and the home screen are both
        // shown.
        if (!world().device().IsOnline()) SetShown(NetworkPanel, *this, "NetworkPanel", true);
        SetShown(HomeScreen, *this, "HomeScreen", true);
        UpdateCoins();
        return;
    }

    int env = prefs.GetInt(prefkey::kEnv);
    // LevelHolderName is the prefix EnableLevel puts in front of a quest's level piece. A saved
    // index outside the mode table leaves the name as it was.
    if (env >= 0 && env < int(kCheffModes.size())) LevelHolderName = kCheffModes[size_t(env)].levelHolder;
    AnalyticsEventCall("Start_Mode_1");
    if (prefs.GetInt(prefkey::kNewtutorial) == 1) {
        SetShown(Tutorial, *this, "Tutorial", false);
        SetShown(PlayerControlls, *this, "PlayerControlls", true);
    } else {
        SetShown(Tutorial, *this, "Tutorial", true);
    }
    if (prefs.GetInt(prefkey::kStartCut) == 1) InvokeCalling();
    UpdateCoins();
    ApplyRemoteModeSwitch(false);
    // Has to run before the label is built: a stored rank of 0 becomes 1, so the label reads
    // "Rank: 1" and SuccessSurvival counts up from there.
    if (prefs.GetInt(prefkey::kRank) == 0) prefs.SetInt(prefkey::kRank, 1);
    SetText(SurvivalTxt, *this, "SurvivalTxt", "Rank: " + std::to_string(prefs.GetInt(prefkey::kRank)));
}

// Only records the choice; no scene is loaded here. The mode table is indexed without a check, so
// env must be a valid index, as the 0, 1 and 2 of the three buttons below are meant to be. A mode
// with an empty event name sends no analytics.
void GameManagerCheff::SelectMode(int env) {
    world().prefs().SetInt(prefkey::kEnv, env);
    std::string_view event = kCheffModes[size_t(env)].selectedEvent;
    if (!event.empty()) AnalyticsEventCall(std::string(event));
}

void GameManagerCheff::RestaurantMode() {
    SelectMode(0);
}
void GameManagerCheff::HomeMode() {
    SelectMode(1);
}
void GameManagerCheff::OutdoorMode() {
    SelectMode(2);
}

void GameManagerCheff::ResumeTime() {
    world().time().timeScale = 1;
}

// Purely visual: the fill runs for its own fixed time and does not follow the load, which the
// caller starts with its own delayed call. If the bar is missing, the panel is still shown.
void GameManagerCheff::ShowLoading() {
    engine::Image* bar = Required(fillBar, *this, "fillBar");
    if (bar) {
        // An older fill still running would overwrite the 0 set next and compete with the new one.
        engine::Tweens::KillAll(world(), *bar);
        bar->SetFillAmount(0);
    }
    SetShown(LoadingPanel, *this, "LoadingPanel", true);
    if (bar) engine::Tweens::FillAmount(world(), *bar, 1, kLoadingFillSeconds);
}

// Differs from SwitchScene in hiding the home screen and calling Showinter, which happens once the
// loading panel is already up.
void GameManagerCheff::MenuPlay() {
    ResumeTime();
    SetShown(HomeScreen, *this, "HomeScreen", false);
    ShowLoading();
    Showinter();
    Invoke("LoadGamePlay", kLoadingDelaySeconds);
}

void GameManagerCheff::SwitchScene() {
    ResumeTime();
    ShowLoading();
    Invoke("LoadGamePlay", kLoadingDelaySeconds);
}

// Swaps panels inside the current scene; nothing is loaded and the time scale is not touched.
void GameManagerCheff::PlayGame() {
    SetShown(HomeScreen, *this, "HomeScreen", false);
    SetShown(PlayerControlls, *this, "PlayerControlls", true);
}

// Leads to kHomeScene through scenechange, whereas Home leads to kMenuScene. It shows the loading
// panel directly, so the fill bar is neither reset nor animated.
void GameManagerCheff::gotohome() {
    ResumeTime();
    AnalyticsEventCall("Switch_ModeTo_2");
    SetShown(LoadingPanel, *this, "LoadingPanel", true);
    Invoke("scenechange", kHomeSwitchSeconds);
}

void GameManagerCheff::LoadGamePlay() {
    // Read when the timer fires, not when the button is pressed, so a mode picked during the delay
    // is the one that loads.
    int env = world().prefs().GetInt(prefkey::kEnv);
    if (env < 0 || env >= int(kCheffModes.size())) {
        engine::Log::Warning("GameManagerCheff: LoadGamePlay: \"Env\" " + std::to_string(env) +
                             " names no chef mode; nothing loaded");
        return;
    }
    world().LoadScene(kCheffModes[size_t(env)].scene);
}

void GameManagerCheff::scenechange() {
    world().LoadScene(kHomeScene);
}

void GameManagerCheff::LoadHome() {
    world().LoadScene(kMenuScene);
}

void GameManagerCheff::LoadThis() {
    world().LoadScene(world().activeSceneIndex());
}

void GameManagerCheff::Home() {
    ResumeTime();
    SetShown(SetingAnim, *this, "SetingAnim", false);
    ShowLoading();
    Invoke("LoadHome", kLoadingDelaySeconds);
}

// Reloads whichever scene is active, after the loading delay; restart goes to the restaurant scene
// at once.
void GameManagerCheff::RetryGame() {
    ResumeTime();
    SetShown(SuccessPanel, *this, "SuccessPanel", false);
    SetShown(FailPanel, *this, "FailPanel", false);
    SetShown(SetingAnim, *this, "SetingAnim", false);
    ShowLoading();
    Invoke("LoadThis", kLoadingDelaySeconds);
}

void GameManagerCheff::restart() {
    ResumeTime();
    SetShown(LoadingPanel, *this, "LoadingPanel", true);
    world().LoadScene(kRestaurantScene);
}

void GameManagerCheff::QuitGame() {
    world().device().Quit();
}

void GameManagerCheff::FailGame() {
    // The countdown goes on: if the scene is not left first, the chase still counts as survived.
    SetShown(PlayerControlls, *this, "PlayerControlls", false);
    // The controls vanish immediately, while the panel waits three seconds after the catch.
    Invoke("ShowFailPanel", kFailPanelDelay);
}

void GameManagerCheff::ShowFailPanel() {
    SetShown(FailPanel, *this, "FailPanel", true);
}

void GameManagerCheff::Fail_Panel_Teacher_Out() {
    Invoke("ShowFailPanel2", kFailPanel2Delay);
}

void GameManagerCheff::ShowFailPanel2() {
    SetShown(FailPanel2, *this, "FailPanel2", true);
}

// Timed calls need a running time scale, so a fail panel already on its way waits until the game
// resumes. Every way out of the pause has to go through ResumeTime.
void GameManagerCheff::pause_panel() {
    world().time().timeScale = 0;
    SetShown(PausePanel, *this, "PausePanel", true);
}

void GameManagerCheff::resume() {
    ResumeTime();
    SetShown(PausePanel, *this, "PausePanel", false);
}

// Any value but 0 opens the settings, 0 closes them.
void GameManagerCheff::SettingStatus(int en) {
    engine::Animator* anim = Required(SetingAnim, *this, "SetingAnim");
    if (!anim) return;
    if (en) {
        // Reopening within the close animation must not be hidden by the pending close.
        CancelInvoke("DisableSetting");
        anim->gameObject().SetActive(true);
    }
    anim->SetBool("isOpen", en != 0);
    // The object stays active for half a second so the close animation can be seen. Example:
    // closing at 10.0 s hides it at 10.5 s, unless an opening at 10.2 s cancels that call.
    if (!en) Invoke("DisableSetting", kSettingCloseSeconds);
}

void GameManagerCheff::DisableSetting() {
    SetShown(SetingAnim, *this, "SetingAnim", false);
}

// Takes effect once per saved profile: the first call sets the key to 1, and later calls return
// before touching the tutorial or the controls.
void GameManagerCheff::StartPlay() {
    engine::PrefStore& prefs = world().prefs();
    if (prefs.GetInt(prefkey::kGameTut) == 1) return;
    prefs.SetInt(prefkey::kGameTut, 1);
    SetShown(Tutorial, *this, "Tutorial", false);
    SetShown(PlayerControlls, *this, "PlayerControlls", true);
}

// Moves no camera; it shows the hit panel and leaves it to ResetHit to hide it two seconds later.
void GameManagerCheff::ShakeCamera() {
    SetShown(HitPanel, *this, "HitPanel", true);
    Invoke("ResetHit", kHitPanelSeconds);
}

void GameManagerCheff::ResetHit() {
    SetShown(HitPanel, *this, "HitPanel", false);
}

// The flag decides, not the actual state of the bar. If Toogle starts as false, the first press
// shows the bar and the second hides it.
void GameManagerCheff::ToogleEnvBar() {
    Toogle = !Toogle;
    SetShown(EnvBar, *this, "EnvBar", Toogle);
}

void GameManagerCheff::ShowSpecialPanel() {
    SetShown(SpecialEffect, *this, "SpecialEffect", true);
    Invoke("ResetPanel", kSpecialPanelSeconds);
}

// Bound in the scenes but without effect in the chef game.
void GameManagerCheff::ShowSpecialSkill(int) {}
void GameManagerCheff::ResetPanel() {}
void GameManagerCheff::UnlockMode() {}
void GameManagerCheff::Vibrate() {}

void GameManagerCheff::ReflectFlow(engine::TypeBuilder<GameManagerCheff>& t) {
    using G = GameManagerCheff;
    // The strings are the names scene data uses for these members, so odd spellings such as
    // "SetingAnim" or "mainmoue" must stay as they are or existing bindings no longer match.
    t.Field("remoteConfig", &G::remoteConfig)
        .Field("AdInterval", &G::AdInterval)
        .Field("Teacher", &G::Teacher)
        .Field("mainmoue", &G::mainmoue)
        .Field("dyingmouse", &G::dyingmouse)
        .Field("Player_camera", &G::Player_camera)
        .Field("CarCameraObject", &G::CarCameraObject)
        .Field("HomeScreen", &G::HomeScreen)
        .Field("PlayerControlls", &G::PlayerControlls)
        .Field("Tutorial", &G::Tutorial)
        .Field("PausePanel", &G::PausePanel)
        .Field("SuccessPanel", &G::SuccessPanel)
        .Field("FailPanel", &G::FailPanel)
        .Field("FailPanel2", &G::FailPanel2)
        .Field("ShopPanel", &G::ShopPanel)
        .Field("FeedReward", &G::FeedReward)
        .Field("HitPanel", &G::HitPanel)
        .Field("LoadingPanel", &G::LoadingPanel)
        .Field("NetworkPanel", &G::NetworkPanel)
        .Field("MouseChangePanel", &G::MouseChangePanel)
        .Field("SpecialEffect", &G::SpecialEffect)
        .Field("SetingAnim", &G::SetingAnim)
        .Field("fillBar", &G::fillBar)
        .Field("Toogle", &G::Toogle)
        .Field("EnvBar", &G::EnvBar)
        .Field("changeenv", &G::changeenv);
    t.Op("RestaurantMode", &G::RestaurantMode)
        .Op("HomeMode", &G::HomeMode)
        .Op("OutdoorMode", &G::OutdoorMode)
        .Op("MenuPlay", &G::MenuPlay)
        .Op("SwitchScene", &G::SwitchScene)
        .Op("PlayGame", &G::PlayGame)
        .Op("gotohome", &G::gotohome)
        .Op("LoadGamePlay", &G::LoadGamePlay)
        .Op("scenechange", &G::scenechange)
        .Op("LoadHome", &G::LoadHome)
        .Op("LoadThis", &G::LoadThis)
        .Op("Home", &G::Home)
        .Op("RetryGame", &G::RetryGame)
        .Op("restart", &G::restart)
        .Op("QuitGame", &G::QuitGame)
        .Op("FailGame", &G::FailGame)
        .Op("ShowFailPanel", &G::ShowFailPanel)
        .Op("Fail_Panel_Teacher_Out", &G::Fail_Panel_Teacher_Out)
        .Op("ShowFailPanel2", &G::ShowFailPanel2)
        .Op("pause_panel", &G::pause_panel)
        .Op("resume", &G::resume)
        .Op("SettingStatus", &G::SettingStatus)
        .Op("DisableSetting", &G::DisableSetting)
        .Op("StartPlay", &G::StartPlay)
        .Op("ShakeCamera", &G::ShakeCamera)
        .Op("ResetHit", &G::ResetHit)
        .Op("ToogleEnvBar", &G::ToogleEnvBar)
        .Op("ShowSpecialPanel", &G::ShowSpecialPanel)
        .Op("ShowSpecialSkill", &G::ShowSpecialSkill)
        .Op("ResetPanel", &G::ResetPanel)
        .Op("UnlockMode", &G::UnlockMode)
        .Op("Vibrate", &G::Vibrate);
}

// Joins the seven partial registrations into one. A new field or operation belongs in the part for
// its topic, and a new part has to be called here to be registered.
void GameManagerCheff::Reflect(engine::TypeBuilder<GameManagerCheff>& t) {
    ReflectEconomy(t);
    ReflectQuests(t);
    ReflectRank(t);
    ReflectEffects(t);
    ReflectFlow(t);
    ReflectAds(t);
    ReflectSounds(t);
}

}  // namespace ChefMouse
