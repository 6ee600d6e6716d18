// GameManagerCat, flow: start-up of a cat scene or the menu, the in-game ad notice and its
// pacing, ad rewards, losing a run, the loading panel, settings, skins, sounds, environments and the
// switch to the chef game.
#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/cat/Tutorial.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"
#include "game/shell/GrannyHitRandomSound.h"
#include "game/shell/InGameNotice.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/QuestLevels.h"
#include "game/shell/Required.h"

namespace GrannyCat {

constexpr float kShakeDelay = 1;              // [Units: s] catch to camera shake and hit panel
// Both delays run from the same catch, because FailGame queues them together. The hit panel comes
// at 1 s and the fail panel at 3 s, so the player sees the hit for 2 s before the fail panel
// appears.
constexpr float kFailPanelDelay = 3;          // [Units: s] catch to fail panel
constexpr float kSettingCloseSeconds = 0.5f;  // [Units: s] close animation before the panel hides
constexpr float kShakeSeconds = 0.25f;        // [Units: s] camera shake on the catch
constexpr float kShakePositionStrength = 3;   // [Units: m]
constexpr float kShakeRotationStrength = 90;  // [Units: degrees]
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;  // [Units: degrees]
constexpr int kCloseInterstitialCoins = 22;
constexpr int kRewardedCoins = 100;

// Runs for the menu and for a run alike, and isgamePlay decides how far it goes. The two
// singletons are fetched first because Notice() hands them on each time it is called.
void GameManagerCat::Start() {
    mediation = game::Ads_Manager::instance;
    remoteConfig = game::RemoteConfigurationSetting::instance;
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(game::prefkey::kGameTut, 1);

    // The menu stops here: it starts no meow, notice, counters or quest. The network panel is only
    // ever switched on, when the device is offline.
    if (!isgamePlay) {
        if (!world().device().IsOnline()) game::SetShown(NetworkPanel, *this, "NetworkPanel", true);
        game::SetShown(PlayerControlls, *this, "PlayerControlls", true);
        return;
    }

    // Has to come before SetQuest. EnableLevel builds the level path from LevelHolderName, which
    // this call sets for the chosen environment.
    ApplyEnvironment();
    LogEvent("Start_Mode_2");
    game::SetShown(Tutorial, *this, "Tutorial", false);
    game::SetShown(PlayerControlls, *this, "PlayerControlls", true);
    // Starts a chain that renews itself, since CatVocalSound queues its own next call. One start
    // per scene is enough.
    Invoke("CatVocalSound", kFirstMeowSeconds);
    if (prefs.GetInt(game::prefkey::kStartCut) == 1) InvokeCalling();

    // The counters are filled from the stored balances, so coins and keys earned in earlier runs
    // show from the start.
    UpdateCoins();
    UpdateKeys();
    // On a first run the tutorial's move step sets the quest up instead.
    if (prefs.GetInt(game::prefkey::kFirstOpen) == 1) SetQuest(prefs.GetInt(game::prefkey::kQuest));
}

// Builds a new notice from the manager's fields on every call, so the callers below keep no notice
// object of their own. Start must have run first for mediation and remoteConfig to be filled in.
game::InGameNotice GameManagerCat::Notice() {
    return game::InGameNotice({*this, "GameManagerCat", mediation, remoteConfig, intyerMsg, PromotionalPanels,
                               PromotionalIndex, AdInterval});
}

void GameManagerCat::InvokeCalling() {
    Notice().Arm();
}

// Also reached by name from the timer in getAdsBonusReward, which brings the notice back after a
// rewarded bonus.
void GameManagerCat::ShowInterMsg() {
    Notice().Show();
}

void GameManagerCat::ShowInterstitialMsg() {
    Notice().ShowPanel();
}

// The 22 coins are paid only if the notice returns true for this close; otherwise the balance
// stays as it is.
void GameManagerCat::showinteronclose() {
    if (Notice().CloseInterstitial()) AddCoins(kCloseInterstitialCoins);
}

// The 100 coins are added in the reward callback, not here, so asking for the video does not pay
// anything by itself.
void GameManagerCat::ShowRewardedCoins() {
    // Leaves before the message is hidden, so without an ads manager the notice stays on screen as
    // it was.
    if (!mediation) return;
    if (intyerMsg) intyerMsg->SetActive(false);
    mediation->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { AddCoins(kRewardedCoins); }));
}

// The callback leads to getAdsBonusReward, which takes no argument, so the amount travels in
// coinsvalue. It has to be stored before the video is requested. With no ads manager the amount is
// stored but nothing is paid.
void GameManagerCat::showAdsBonusReward(int bonus) {
    coinsvalue = bonus;
    if (game::Ads_Manager* ads = game::Ads_Manager::instance.Get())
        ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { getAdsBonusReward(); }));
}

// Pays the amount left in coinsvalue, then queues the next notice AdInterval later, so the player
// gets a full interval after a reward.
void GameManagerCat::getAdsBonusReward() {
    AddCoins(coinsvalue);
    Invoke("ShowInterMsg", AdInterval);
}

// DisableLevlUp calls this between the level-up panel and the next quest, so it sits inside the
// timed completion sequence.
void GameManagerCat::ShowCompleteInterstitial() {
    Notice().CompleteInterstitial();
}

// The controls go at once so that the player cannot steer on during the 3 s before the fail panel.
// The rest is left to timers.
void GameManagerCat::FailGame() {
    game::SetShown(PlayerControlls, *this, "PlayerControlls", false);
    // A lost run is over: the countdown must not later count as a survived chase.
    survival = false;
    Invoke("ShakeCamera", kShakeDelay);
    Invoke("ShowFailPanel", kFailPanelDelay);
}

// Runs 1 s after the catch. A missing panel or camera only skips its own step, so the cat's death
// still follows.
void GameManagerCat::ShakeCamera() {
    game::SetShown(HitPanel, *this, "HitPanel", true);
    ShakeMainCamera();
    ShowCatCaught();
}

void GameManagerCat::ShowFailPanel() {
    game::SetShown(FailPanel, *this, "FailPanel", true);
}

// The bar is stopped and emptied before the panel appears, so the panel never opens on the fill of
// an earlier load. A missing bar is reported but the panel is still shown.
void GameManagerCat::ShowLoading() {
    if (engine::Image* bar = fillBar.Get()) {
        KillFillTweens(*bar);
        bar->SetFillAmount(0);
    } else {
        game::ReportMissing(*this, "fillBar");
    }
    game::SetShown(LoadingPanel, *this, "LoadingPanel", true);
    // Starts only once the panel is visible. A missing bar has been reported above, so this second
    // lookup stays silent.
    if (engine::Image* bar = fillBar.Get()) TweenFill(*bar, 1, kLoadingFillSeconds);
}

// Swaps the home screen for the controls within the current scene. MenuPlay is the one that loads
// a scene.
void GameManagerCat::PlayGame() {
    game::SetShown(HomeScreen, *this, "HomeScreen", false);
    game::SetShown(PlayerControlls, *this, "PlayerControlls", true);
}

// The settings panel is hidden straight away instead of through its close animation, because the
// loading panel takes over the screen. The load itself waits kLoadingDelaySeconds so that the bar
// can be seen filling.
void GameManagerCat::Home() {
    ShowSettingsPanel(false);
    ShowLoading();
    Invoke("LoadHome", kLoadingDelaySeconds);
}

void GameManagerCat::RetryGame() {
    ShowSettingsPanel(false);
    ShowLoading();
    Invoke("LoadThis", kLoadingDelaySeconds);
}

// The environment is not fixed here. LoadGamePlay reads the stored value when the timer fires, so
// a choice made on the menu beforehand is the one that loads.
void GameManagerCat::MenuPlay() {
    game::SetShown(HomeScreen, *this, "HomeScreen", false);
    ShowLoading();
    Invoke("LoadGamePlay", kLoadingDelaySeconds);
}

// Unlike MenuPlay this starts from a scene with the granny in it, so she is frozen before the wait
// begins and not after it.
void GameManagerCat::SwitchScene() {
    SetGrannyFrozen(true);
    ShowLoading();
    Invoke("LoadGamePlay", kLoadingDelaySeconds);
}

void GameManagerCat::LoadHome() {
    world().LoadScene("MainMenu");
}

// Reloads by index, so the same retry works in whichever cat scene is active.
void GameManagerCat::LoadThis() {
    world().LoadScene(world().activeSceneIndex());
}

void GameManagerCat::LoadGamePlay() {
    int env = world().prefs().GetInt(game::prefkey::kEnv);
    // The stored number is used as a table index, so it is checked first. A negative value or one
    // equal to the table's size loads nothing and is logged.
    if (env < 0 || env >= int(kEnvironments.size())) {
        engine::Log::Warning("GameManagerCat: LoadGamePlay: \"Env\" " + std::to_string(env) +
                             " names no cat scene; nothing loaded");
        return;
    }
    world().LoadScene(kEnvironments[size_t(env)].scene);
}

// Loads at once, with no loading panel or delay. The event is logged first, while this scene is
// still the current one.
void GameManagerCat::gotorestaurant() {
    LogEvent("Switch_ModeTo_1");
    world().LoadScene("Cheff n Mouse");
}

// Opening shows the panel and then sets the animator's flag. Closing clears the flag first and
// hides the panel 0.5 s later, so that the animation can play out on an object that is still
// active.
void GameManagerCat::SettingStatus(bool en) {
    if (en) {
        // Reopening within the close animation must not be hidden by the pending close.
        CancelInvoke("DisableSetting");
        ShowSettingsPanel(true);
    }
    SetSettingsOpen(en);
    if (!en) Invoke("DisableSetting", kSettingCloseSeconds);
    // The menu uses the same panel, so the granny is touched only in a run. Opening passes true,
    // which freezes her, and closing passes false, which releases her without waiting for the
    // animation.
    if (isgamePlay) SetGrannyFrozen(en);
}

void GameManagerCat::DisableSetting() {
    ShowSettingsPanel(false);
}

void GameManagerCat::SetSettingsOpen(bool open) {
    if (engine::Animator* anim = SetingAnim.Get())
        anim->SetBool("isOpen", open);
    else
        game::ReportMissing(*this, "SetingAnim");
}

// The animator sits on the panel itself, so the one reference SetingAnim serves both for the open
// flag and for showing or hiding the object.
void GameManagerCat::ShowSettingsPanel(bool shown) {
    game::SetShown(SetingAnim, *this, "SetingAnim", shown);
}

void GameManagerCat::QuitGame() {
    world().device().Quit();
}

void GameManagerCat::OpenURL(std::string url) {
    world().device().OpenURL(url);
}

// Only stores the choice. LoadGamePlay later picks the scene from it, and ApplyEnvironment picks
// the level holder once that scene starts.
void GameManagerCat::SelectEnvironment(int env) {
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(game::prefkey::kEnv, env);
    // The value is read back from the store, so the event names what was saved: choosing 1 logs
    // Select_Mode_1.
    LogEvent("Select_Mode_" + std::to_string(prefs.GetInt(game::prefkey::kEnv)));
}

// The numbers 0, 1 and 2 in these three methods are rows of kEnvironments. Reordering that table
// would send a button, and an already stored choice, to a different scene.
void GameManagerCat::HomeMode() {
    SelectEnvironment(0);
}
void GameManagerCat::OfficeMode() {
    SelectEnvironment(1);
}
void GameManagerCat::OutdoorMode() {
    SelectEnvironment(2);
}

// NewQuest raises the stored quest by one per finished quest, so 0 and 1 return early and 2 is the
// first value that opens both modes. Nothing here puts the locks back.
void GameManagerCat::UnlockMode() {
    // The office and the outdoor area open once two quests are done.
    if (world().prefs().GetInt(game::prefkey::kQuest) <= 1) return;
    game::SetShown(ModeLock1, *this, "ModeLock1", false);
    game::SetShown(ModeLock2, *this, "ModeLock2", false);
    game::SetShown(ModePlayBtn1, *this, "ModePlayBtn1", true);
    game::SetShown(ModePlauBtn2, *this, "ModePlauBtn2", true);
}

void GameManagerCat::SelectSkin(int skin) {
    // All highlights go off first, so at most one is lit afterwards. For a skin without a
    // highlight none is lit and a warning is logged.
    for (const auto& flare : SkinsFlare)
        if (flare) flare->SetActive(false);
    if (skin >= 0 && skin < int(SkinsFlare.size()) && SkinsFlare[size_t(skin)])
        SkinsFlare[size_t(skin)]->SetActive(true);
    else
        engine::Log::WarnOnce("GameManagerCat.SkinsFlare",
                              "GameManagerCat: SelectSkin: no highlight for skin " + std::to_string(skin));
    // Selecting only remembers the skin; the cat changes when ChangeSkin runs. The number is kept
    // even if it had no highlight, and ApplySkinTexture checks the range again for its own list.
    SelectedTex = skin;
}

void GameManagerCat::ChangeSkin() {
    ApplySkinTexture(SelectedTex);
}

// The stored value reads backwards from its key: 0 means sounds are on, and any other number means
// off.
bool GameManagerCat::SoundsOn() {
    return world().prefs().GetInt(game::prefkey::kCanPlaySounds) == 0;
}

void GameManagerCat::PlayBtnSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundsOn()) PlayOneShot(clip);
}

// Takes a path where PlayBtnSound takes a clip. The setting is checked first, so nothing is loaded
// while sounds are off.
void GameManagerCat::PlayBtnSoundAt(std::string clipPath) {
    if (SoundsOn()) PlayOneShot(engine::LoadAudioClip(world(), clipPath));  // a bad path is logged there
}

// The fixed sounds from here on all go through PlayBtnSound, which applies the sound setting, and
// from there to PlayOneShot, which copes with an unset clip.
void GameManagerCat::PlayPopSound() {
    PlayBtnSound(BtnSound);
}
void GameManagerCat::PunchSound() {
    PlayBtnSound(punchSound);
}
void GameManagerCat::PlayCatVocal() {
    PlayBtnSound(catVocal);
}
void GameManagerCat::CAtJumpSound() {
    PlayBtnSound(catJump);
}
void GameManagerCat::ItemDropSound() {
    PlayBtnSound(ItemDrop);
}
void GameManagerCat::CatPunchSound() {
    PlayBtnSound(CatPunch);
}
void GameManagerCat::CatDieSound() {
    PlayBtnSound(CatDie);
}

// Each call queues the next one, so calling it a second time adds another chain beside the first.
// For a single meow use PlayCatVocal.
void GameManagerCat::CatVocalSound() {
    PlayBtnSound(catVocal);
    // The meow keeps its rhythm whatever the sound setting, so turning sounds on resumes it.
    Invoke("CatVocalSound", kMeowSeconds);
}

void GameManagerCat::ItemGrabSound() {
    // An empty list has no valid index, so it has to be caught before the random pick.
    if (ItenGrab.empty()) {
        engine::Log::WarnOnce("GameManagerCat.ItenGrab",
                              "GameManagerCat: ItenGrab has no clips; grab sound skipped");
        return;
    }
    // The pick indexes the list directly, so it must stay below the size: with three clips that is
    // 0, 1 or 2.
    int pick = world().random().Range(0, int(ItenGrab.size()));
    PlayBtnSound(ItenGrab[size_t(pick)]);
}

void GameManagerCat::FootStepsSound() {
    if (SoundsOn()) PlayFootsteps();
}

// Stops without asking for the sound setting, so steps that began while sounds were on can still
// be ended after they are turned off.
void GameManagerCat::DisableSteps() {
    StopFootsteps();
}

void GameManagerCat::AngryFemaleSound() {
    PlayGrannyVoice();
}

void GameManagerCat::LogEvent(std::string eventName) {
    world().analytics().LogEvent(std::move(eventName));
}

void GameManagerCat::ReflectFlow(engine::TypeBuilder<GameManagerCat>& t) {
    using G = GameManagerCat;
    t.Field("mediation", &G::mediation)
        .Field("granny", &G::granny)
        .Field("SetingAnim", &G::SetingAnim)
        .Field("remoteConfig", &G::remoteConfig)
        .Field("ModeLock1", &G::ModeLock1)
        .Field("ModeLock2", &G::ModeLock2)
        .Field("ModePlayBtn1", &G::ModePlayBtn1)
        .Field("ModePlauBtn2", &G::ModePlauBtn2)
        .Field("HomeScreen", &G::HomeScreen)
        .Field("PlayerControlls", &G::PlayerControlls)
        .Field("Tutorial", &G::Tutorial)
        .Field("FailPanel", &G::FailPanel)
        .Field("HitPanel", &G::HitPanel)
        .Field("LoadingPanel", &G::LoadingPanel)
        .Field("fillBar", &G::fillBar)
        .Field("NetworkPanel", &G::NetworkPanel)
        .Field("intyerMsg", &G::intyerMsg)
        .Field("EnvVideoPickups", &G::EnvVideoPickups)
        .Field("PromotionalPanels", &G::PromotionalPanels)
        .Field("PromotionalIndex", &G::PromotionalIndex)
        .Field("coinsvalue", &G::coinsvalue)
        .Field("SelectedTex", &G::SelectedTex)
        .Field("SkinsFlare", &G::SkinsFlare)
        .Field("catMat", &G::catMat)
        .Field("CatTex", &G::CatTex)
        .Field("FootStepsAudioSource", &G::FootStepsAudioSource)
        .Field("BtnAudioSource", &G::BtnAudioSource)
        .Field("ItemAudioSource", &G::ItemAudioSource)
        .Field("gemSound", &G::gemSound)
        .Field("keySound", &G::keySound)
        .Field("ItenGrab", &G::ItenGrab)
        .Field("BtnSound", &G::BtnSound)
        .Field("catVocal", &G::catVocal)
        .Field("catJump", &G::catJump)
        .Field("ItemDrop", &G::ItemDrop)
        .Field("CatPunch", &G::CatPunch)
        .Field("CatDie", &G::CatDie)
        .Field("punchSound", &G::punchSound);
    // Timers name their methods by string, and each name passed to Invoke in this class appears in
    // one of the three lists, so rename the method, its entry and the timer string together.
    // PlayBtnSound is bound to the version that takes a path, not to the one that takes a clip.
    t.Op("InvokeCalling", &G::InvokeCalling)
        .Op("ShowInterMsg", &G::ShowInterMsg)
        .Op("ShowInterstitialMsg", &G::ShowInterstitialMsg)
        .Op("showinteronclose", &G::showinteronclose)
        .Op("ShowRewardedCoins", &G::ShowRewardedCoins)
        .Op("showAdsBonusReward", &G::showAdsBonusReward)
        .Op("getAdsBonusReward", &G::getAdsBonusReward)
        .Op("ShowCompleteInterstitial", &G::ShowCompleteInterstitial)
        .Op("FailGame", &G::FailGame)
        .Op("ShakeCamera", &G::ShakeCamera)
        .Op("ShowFailPanel", &G::ShowFailPanel)
        .Op("PlayGame", &G::PlayGame)
        .Op("Home", &G::Home)
        .Op("RetryGame", &G::RetryGame)
        .Op("MenuPlay", &G::MenuPlay)
        .Op("SwitchScene", &G::SwitchScene)
        .Op("LoadHome", &G::LoadHome)
        .Op("LoadThis", &G::LoadThis)
        .Op("LoadGamePlay", &G::LoadGamePlay)
        .Op("gotorestaurant", &G::gotorestaurant)
        .Op("SettingStatus", &G::SettingStatus)
        .Op("DisableSetting", &G::DisableSetting)
        .Op("QuitGame", &G::QuitGame)
        .Op("OpenURL", &G::OpenURL)
        .Op("HomeMode", &G::HomeMode)
        .Op("OfficeMode", &G::OfficeMode)
        .Op("OutdoorMode", &G::OutdoorMode)
        .Op("UnlockMode", &G::UnlockMode)
        .Op("SelectSkin", &G::SelectSkin)
        .Op("ChangeSkin", &G::ChangeSkin)
        .Op("PlayBtnSound", &G::PlayBtnSoundAt)
        .Op("PlayPopSound", &G::PlayPopSound)
        .Op("PunchSound", &G::PunchSound)
        .Op("PlayCatVocal", &G::PlayCatVocal)
        .Op("CatVocalSound", &G::CatVocalSound)
        .Op("CAtJumpSound", &G::CAtJumpSound)
        .Op("ItemDropSound", &G::ItemDropSound)
        .Op("CatPunchSound", &G::CatPunchSound)
        .Op("CatDieSound", &G::CatDieSound)
        .Op("ItemGrabSound", &G::ItemGrabSound)
        .Op("FootStepsSound", &G::FootStepsSound)
        .Op("DisableSteps", &G::DisableSteps)
        .Op("AngryFemaleSound", &G::AngryFemaleSound)
        .Op("LogEvent", &G::LogEvent);
}

// Calls into the engine's tweens, camera, materials and sound: each has one home here.

void GameManagerCat::TweenFill(engine::Image& image, float to, float seconds) {
    // One fill at a time: a stale tween must not drag the bar back to an older value.
    engine::Tweens::KillAll(world(), image);
    engine::Tweens::FillAmount(world(), image, to, seconds);
}

// For callers that set the fill directly, such as ShowLoading and SetQuest. A tween still running
// would overwrite their 0 on its next step.
void GameManagerCat::KillFillTweens(engine::Image& image) {
    engine::Tweens::KillAll(world(), image);
}

// Position and rotation shake together for the same 0.25 s and differ only in strength.
void GameManagerCat::ShakeMainCamera() {
    engine::Camera* cam = engine::Camera::Main(world());
    if (!cam) {
        engine::Log::WarnOnce("GameManagerCat.MainCamera", "GameManagerCat: no main camera to shake");
        return;
    }
    engine::Tweens::ShakePosition(world(), cam->transform(), kShakeSeconds, kShakePositionStrength,
                                  kShakeVibrato, kShakeRandomness, true);
    engine::Tweens::ShakeRotation(world(), cam->transform(), kShakeSeconds, kShakeRotationStrength,
                                  kShakeVibrato, kShakeRandomness, true);
}

// Both the material and the chosen slot must be set; otherwise the cat keeps the texture it has.
void GameManagerCat::ApplySkinTexture(int index) {
    if (!catMat) {
        game::ReportMissing(*this, "catMat");
        return;
    }
    if (index < 0 || index >= int(CatTex.size()) || !CatTex[size_t(index)]) {
        engine::Log::WarnOnce("GameManagerCat.CatTex", "GameManagerCat: ChangeSkin: no skin texture " +
                                                           std::to_string(index) +
                                                           "; the cat keeps its look");
        return;
    }
    catMat->SetMainTexture(CatTex[size_t(index)]);
    // The emission map gets the same picture as the main texture, or the glow would still show the
    // previous skin.
    catMat->SetTexture("_EmissionMap", CatTex[size_t(index)]);
}

void GameManagerCat::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = BtnAudioSource.Get();
    if (!source) {
        game::ReportMissing(*this, "BtnAudioSource");
        return;
    }
    // All sounds share one warning key, so the log gets a single line however many clips are
    // unset, and it does not name the clip.
    if (!clip) {
        engine::Log::WarnOnce("GameManagerCat.clip",
                              "GameManagerCat: a sound clip is not set; sound skipped");
        return;
    }
    source->PlayOneShot(clip);
}

// Steps have their own source, so stopping them does not cut off the one-shot sounds on
// BtnAudioSource.
void GameManagerCat::PlayFootsteps() {
    if (engine::AudioSource* steps = FootStepsAudioSource.Get())
        steps->Play();
    else
        game::ReportMissing(*this, "FootStepsAudioSource");
}

void GameManagerCat::StopFootsteps() {
    if (engine::AudioSource* steps = FootStepsAudioSource.Get())
        steps->Stop();
    else
        game::ReportMissing(*this, "FootStepsAudioSource");
}

void GameManagerCat::StopGrannyChase() {
    if (Granny* g = Granny::instance.Get()) g->StopFollowPlayer();
}

// The flag is turned round on the way: frozen true becomes SetGrannyState(false). A scene without
// a granny is skipped silently.
void GameManagerCat::SetGrannyFrozen(bool frozen) {
    if (Granny* g = Granny::instance.Get()) g->SetGrannyState(!frozen);
}

void GameManagerCat::PlayGrannyVoice() {
    if (game::GrannyHitRandomSound* voice = game::GrannyHitRandomSound::instance.Get())
        voice->PlayRandomHitSound();
}

void GameManagerCat::ShowCatCaught() {
    if (PlayerDetectionCat* cat = PlayerDetectionCat::instance.Get()) cat->DieCat();
}

}  // namespace GrannyCat
