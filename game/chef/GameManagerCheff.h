// GameManagerCheff: the hub of a chef-and-mouse scene. One class in files split by concern:
//   GameManagerCheffEconomy.cpp  coins and keys with their effects, hit pay, feed rewards and the
//                                rewarded-video coin grants
//   GameManagerCheffQuests.cpp   the chef's quest table, level pieces and the completion chain
//   GameManagerCheffRank.cpp     the survival countdown, the rank bar and the hit meter
//   GameManagerCheffEffects.cpp  the special pranks on the chef (fire, bees, electric, tornado, disco)
//   GameManagerCheffFlow.cpp     wake and start, modes and scene loading, fail, pause, settings
//   GameManagerCheffAds.cpp      the in-game ad notice and its pacing, the scratch card
//   GameManagerCheffSounds.cpp   sounds, skins, outside links and analytics
// The same component runs in both chef scenes (`isgamePlay` true) and on the menu (false: no
// countdown, no play set-up). Every instance takes the static `instance` when it wakes (newest wins).
//
// The chef's AI is reached through `Teacher_StudentAI.instance` (GameManagerCheffTeacher.cpp); a scene
// without one still plays its effects and countdown.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace engine {
class AudioClip;
class AudioSource;
class Animator;
class Material;
class Texture;
}  // namespace engine

namespace game {
class Ads_Manager;
class InGameNotice;
class RemoteConfigurationSetting;
}  // namespace game

namespace ChefMouse {

// One row of the chef's quest table. Its texts are the chef game's own (quest 3 reads "To", not the
// cat's "Tto"); quest 9 is free play.
struct CheffQuestInfo {
    float targets;
    std::string_view mission;     // MissionStatement
    std::string_view levelPiece;  // suffix of the level piece under LevelHolderName, or empty
    bool freePlay;
};

inline constexpr std::array<CheffQuestInfo, 10> kCheffQuests{{
    {1, "Pick Any Item and Throw on Granny Without getting caught!", "", false},
    {3, "Break any 3 items in the Home!", "", false},
    {5, "Find 5 Rubbies Hidden in the Home!", "/LevelGem", false},
    {3, "Hit 3 Object To the Granny!", "", false},
    {2, "Find a key and Open The Quest Box!", "/LevelKeys", false},
    {5, "Break any 5 items in the Home!", "", false},
    {5, "Hit 5 Object Tto the Granny!", "", false},
    {8, "Find 8 Rubbies Hidden in the Home!", "/LevelGem", false},
    {2, "Find keys and Open The Quest Box!", "/LevelKeys", false},
    {2, "Enjoy The OpenWorld Experience!", "", true},
}};

// One row per saved "Env" of the chef game: the level-piece folder, the scene and the mode's event.
struct CheffModeInfo {
    std::string_view levelHolder;
    std::string_view scene;
    std::string_view selectedEvent;  // empty: the mode sends none
};

inline constexpr std::array<CheffModeInfo, 3> kCheffModes{{
    {"LevelsHome", "Cheff n Mouse", "Selected_Mode_1"},
    {"LevelsOffice", "Cat Cheff Game", "Selected_Mode_2"},
    {"LevelsOutdoor", "Cat Main GamePlay_OutdoorEnv", ""},
}};

inline constexpr std::string_view kRestaurantScene = "Cheff n Mouse";
inline constexpr std::string_view kHomeScene = "Cat Cheff Game";
inline constexpr std::string_view kMenuScene = "MainMenu";

class GameManagerCheff : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameManagerCheff";
    static inline engine::Ref<GameManagerCheff> instance;
    static inline bool Victory = false;  // set when a quest completes; nothing reads it

    // tunables [Units: s]
    static constexpr float kSurvivalSeconds = 20;      // countdown of a chase
    static constexpr float kLoadingDelaySeconds = 4;   // button to scene change
    static constexpr float kLoadingFillSeconds = 5;    // loading bar fill
    static constexpr float kHomeSwitchSeconds = 3;     // gotohome to the home scene
    static constexpr float kScratchReloadSeconds = 2;  // scratch claim to the reload

    // services, found when the scene starts (may be absent)
    engine::Ref<game::Ads_Manager> mediation;
    engine::Ref<game::RemoteConfigurationSetting> remoteConfig;
    float AdInterval = 80;  // [Units: s] [Limit: >= 0] re-arming delay of the in-game notice

    // scene actors
    engine::Ref<engine::GameObject> Teacher;  // the chef or teacher
    bool isgamePlay = false;                  // true in the chef scenes, false on the menu
    engine::Ref<engine::GameObject> mainmoue;
    engine::Ref<engine::GameObject> dyingmouse;
    engine::Ref<engine::GameObject> Player_camera;
    engine::Ref<engine::GameObject> CarCameraObject;  // read by the car camera tuning, not here

    // economy
    int coins = 0;  // mirrors "CatCoins"
    int Keys = 0;   // mirrors "CatKeys"
    engine::Ref<engine::Text> CoinsCounter;
    engine::Ref<engine::GameObject> GemsParticles;
    engine::Ref<engine::GameObject> KeyParticle;
    std::shared_ptr<engine::AudioClip> gemSound;
    std::shared_ptr<engine::AudioClip> keySound;
    int a = 0;           // the last feed reward paid
    int coinsvalue = 0;  // amount of the pending video bonus (the latest request wins)

    // hit meter
    engine::Ref<engine::Text> HitCounter;
    engine::Ref<engine::Image> HitFill;
    float hitcounter = 0;
    float totalHit = 500;                                       // [Limit: > 0] full scale of the meter
    std::vector<engine::Ref<engine::GameObject>> TeacherModes;  // three looks, one per band

    // quests
    float TargetAchived = 0;
    float TotalTargets = 0;
    engine::Ref<engine::Text> LevelTxt;
    engine::Ref<engine::Image> LevelFillBar;
    engine::Ref<engine::Text> MissionStatement;
    engine::Ref<engine::Text> TargetsTxt;
    engine::Ref<engine::GameObject> achivedIcon;
    engine::Ref<engine::GameObject> LevelUp;
    engine::Ref<engine::GameObject> QuestUnlocked;
    engine::Ref<engine::Transform> StageHolder;
    std::string HolderName = "GenerateLevels";
    std::string LevelHolderName = "LevelsHome";
    engine::Ref<engine::Transform> level;

    // survival countdown and rank
    float SurvivalTime = 0;  // [Units: s]
    bool survival = false;
    engine::Ref<engine::Text> SurvivalTxt;
    engine::Ref<engine::GameObject> SurvivalConfetti;
    engine::Ref<engine::GameObject> RankedupPanel;
    engine::Ref<engine::Image> fillimage;
    int rankcount = 0;  // [Limit: 0..3] survived chases since the last rank-up, this scene only
    float fillvalue = 0;

    // special effects
    engine::Ref<engine::Animator> grannyAnim;  // the chef's animation state machine
    engine::Ref<engine::GameObject> fireEffect;
    engine::Ref<engine::GameObject> BeeParticles;
    engine::Ref<engine::GameObject> BeeSounds;
    engine::Ref<engine::GameObject> electricEffect;
    engine::Ref<engine::GameObject> tornadoEffect;
    engine::Ref<engine::GameObject> discoEffects;

    // screens and panels
    engine::Ref<engine::GameObject> HomeScreen;
    engine::Ref<engine::GameObject> PlayerControlls;
    engine::Ref<engine::GameObject> Tutorial;
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> SuccessPanel;
    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::GameObject> FailPanel2;
    engine::Ref<engine::GameObject> ShopPanel;
    engine::Ref<engine::GameObject> FeedReward;
    engine::Ref<engine::GameObject> HitPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> NetworkPanel;
    engine::Ref<engine::GameObject> MouseChangePanel;
    engine::Ref<engine::GameObject> SpecialEffect;
    engine::Ref<engine::Animator> SetingAnim;  // the settings panel; bool "isOpen"
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::GameObject> intyerMsg;
    // entries 1, 3, 5, 7 of the eight are shown in turn after the notice; the even ones never
    std::vector<engine::Ref<engine::GameObject>> PromotionalPanels;
    int PromotionalIndex = 0;  // [Limit: 0..7]
    bool Toogle = false;       // EnvBar shown
    engine::Ref<engine::GameObject> EnvBar;
    engine::Ref<engine::GameObject> changeenv;
    std::vector<engine::Ref<engine::GameObject>> Scratch_Card_Components;
    // The scratch card's claim buttons, hidden when the card pays so it pays once.
    std::vector<engine::Ref<engine::GameObject>> ScratchClaimButtons;

    // skins
    std::shared_ptr<engine::Material> catMat;
    std::vector<std::shared_ptr<engine::Texture>> CatTex;
    std::vector<engine::Ref<engine::GameObject>> SkinsFlare;
    int SelectedTex = 0;
    engine::Ref<engine::GameObject> changeskinBtn;

    // sounds; one-shots play on BtnAudioSource only while "CanPlaySounds" is 0
    engine::Ref<engine::AudioSource> BtnAudioSource;
    engine::Ref<engine::AudioSource> FootStepsAudioSource;
    engine::Ref<engine::AudioSource> ItemAudioSource;
    std::shared_ptr<engine::AudioClip> BtnSound;
    std::shared_ptr<engine::AudioClip> ItemThrow;
    std::shared_ptr<engine::AudioClip> SlapAudio;
    std::shared_ptr<engine::AudioClip> laughSound;
    std::shared_ptr<engine::AudioClip> catJump;
    std::shared_ptr<engine::AudioClip> ItemDrop;
    std::shared_ptr<engine::AudioClip> CatPunch;
    std::shared_ptr<engine::AudioClip> CatDie;
    std::shared_ptr<engine::AudioClip> punchSound;
    std::vector<std::shared_ptr<engine::AudioClip>> ItenGrab;

    // outside links: the rate button opens storeDetailsAddress followed by applicationId
    std::string storeDetailsAddress = "https://play.google.com/store/apps/details?id=";
    std::string applicationId = "com.prankstudio.prankgame";

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // coins and keys
    void UpdateCoins();
    void AddCoins(int coin);
    void UpdateKeys();
    void AddKeys(int key);
    void AddHit(float hit);
    void ShowGemsParticles();
    void DisableGemParticle();
    void ShowKeyParticles();
    void DisableKeyParticle();

    // feed rewards and video coin grants (the callbacks run only when a video's reward is earned)
    void givefeedreward();
    void showrewardedAdFeed();
    void rewardedfeeddouble();
    void showrewardedrankdouble();
    void rewardedrankdouble();
    void getfreecoins();
    void getrewardcoins();
    void getfreecoins100();
    void getrewardcoins100();
    void ShowRewardedCoins();
    void AddGems();
    void showAdsBonusReward(int coins);
    void getAdsBonusReward();
    void showRewardAdsCoins(int coins);
    void getRewardAdscoins();

    // survival countdown and rank
    void StartCalCulateSurvival();
    void SuccessSurvival();

    // hit meter
    void UpdateHit();
    void Precentage_MinusHitcounter();

    // quests and levels
    void SetQuest(int quest);
    void EnableLevel(int lvl);
    void AddQuestTarget();
    void AddTargetAchived();
    void QuestComplete();
    void DisableLevlUp();
    void NewQuest();
    void DisableQuest();

    // special effects
    static constexpr float kFireSeconds = 4;     // [Units: s]
    static constexpr float kBeesSeconds = 4.1f;  // [Units: s]
    static constexpr float kEffectSeconds = 5;   // [Units: s] electric, tornado, disco
    void GrantReward(int curr_Skill);
    void FireEffect();
    void ElectricEffect();
    void TornadoEffect();
    void DiscoEffect();
    void ResetAllEffects();

    // modes and scenes
    void RestaurantMode();
    void HomeMode();
    void OutdoorMode();
    void MenuPlay();
    void SwitchScene();
    void PlayGame();
    void gotohome();
    void LoadGamePlay();
    void scenechange();
    void LoadHome();
    void LoadThis();
    void Home();
    void RetryGame();
    void restart();
    void QuitGame();

    // play state
    void FailGame();
    void ShowFailPanel();
    void Fail_Panel_Teacher_Out();
    void ShowFailPanel2();
    void pause_panel();
    void resume();
    void SettingStatus(int en);
    void DisableSetting();
    void StartPlay();
    void ShakeCamera();
    void ResetHit();
    void ToogleEnvBar();
    void ShowSpecialPanel();
    void ShowSpecialSkill(int skill);
    void ResetPanel();
    void UnlockMode();
    void Vibrate();

    // in-game notice and interstitials
    void InvokeCalling();
    void ShowInterMsg();
    void ShowInterstitialMsg();
    void showinteronclose();
    void ShowCompleteInterstitial();
    void Showinter();
    void ShowAdmobInter();

    // scratch card
    static constexpr int kScratchCoins = 25;
    static constexpr int kScratchDoubleCoins = 50;
    void Scratch_Card_MiniGame();
    void ScratchWinPanelClaim();
    void ScratchWinPanelClaim2X();
    void Claim2XReward();

    // skins
    void SelectSkin(int skin);
    void ChangeSkin();

    // sounds
    void PlayBtnSound(const std::shared_ptr<engine::AudioClip>& clip);
    // The same for buttons, animation events and scenarios, which name the clip by content path.
    void PlayBtnSoundAt(std::string clipPath);
    void PlayPopSound();
    void PunchSound();
    void LaughSound();
    void CAtJumpSound();
    void ItemDropSound();
    void CatPunchSound();
    void SlapSound();
    void CatDieSound();
    void ItemThrowSound();
    void ItemGrabSound();
    void FootStepsSound();
    void DisableSteps();
    void AngryFemaleSound();

    // links and analytics
    void OpenURL(std::string url);
    void rateuslink();
    void moreapp();
    void AnalyticsEventCall(std::string call);

    static void Reflect(engine::TypeBuilder<GameManagerCheff>& t);

private:
    static void ReflectEconomy(engine::TypeBuilder<GameManagerCheff>& t);
    static void ReflectQuests(engine::TypeBuilder<GameManagerCheff>& t);
    static void ReflectRank(engine::TypeBuilder<GameManagerCheff>& t);
    static void ReflectEffects(engine::TypeBuilder<GameManagerCheff>& t);
    static void ReflectFlow(engine::TypeBuilder<GameManagerCheff>& t);
    static void ReflectAds(engine::TypeBuilder<GameManagerCheff>& t);
    static void ReflectSounds(engine::TypeBuilder<GameManagerCheff>& t);

    bool SoundsOn();
    void ShowLoading();
    void ResumeTime();
    game::InGameNotice Notice();
    void SelectMode(int env);
    void RestartObject(const engine::Ref<engine::GameObject>& object, std::string_view field);
    void SetTargetsText();
    void ShowHitMeter();
    void PayScratch(int amount);
    void ApplyRemoteModeSwitch(bool fromWake);
    // Asks the ad manager's static instance for a rewarded video paying through `reward`; false
    // (and nothing shown) when there is none.
    bool AskRewardedVideo(void (GameManagerCheff::*reward)());
    // The same through `mediation`, hiding the in-game notice first.
    void AskMediationVideo(void (GameManagerCheff::*reward)());
    void TweenFill(engine::Image& image, float to, float seconds);
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);

    // The chef's AI (its static instance), when the scene has one.
    void TeacherShowEffect(bool show);
    void TeacherStopFollowPlayer();

    bool scratchPaid_ = false;  // the card pays once; the scene reloads after it
};

}  // namespace ChefMouse
