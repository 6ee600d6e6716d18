// GameManagerCat: the hub of a cat scene. One class in three source files:
//   GameManagerCatQuests.cpp  levels and quests, the completion sequence, coins and keys, the survival
//                             countdown
//   GameManagerCatFlow.cpp    start-up, the in-game ad notice and rewards, losing a run, loading
//                             panels, settings, skins, sounds, environment and scene switching
//   GameManagerCatSkills.cpp  the skill offer panel, a skill ball's effect on the granny, the
//                             environment bar
// The same component runs in the three cat scenes (`isgamePlay` true) and in the menu (false: no
// countdown, no quest set-up). Every instance takes the static `instance` when it wakes (newest
// wins), so the cat, the items and the granny always talk to the manager of the scene in front.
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

namespace GrannyCat {

class Granny;
class Tutorial;

// One row of the quest table. Quest 9 is free play: it has a target count but nothing ever counts.
struct QuestInfo {
    float targets;
    std::string_view mission;     // MissionStatement
    std::string_view message;     // handed to Tutorial::ShowMsg
    std::string_view levelGroup;  // suffix of the level group under LevelHolderName, or empty
    bool freePlay;
};

inline constexpr std::array<QuestInfo, 10> kQuests{{
    {1, "Pick Any Item and Throw on Granny Without getting caught!", "Pick Any Item and Throw on Granny!", "",
     false},
    {3, "Break any 3 items in the Home!", "Break Any 3 Items in the Home!", "", false},
    {5, "Find 5 Rubbies Hidden in the Home!", "Find 5 Rubbies Hidden in the Home!", "/LevelGem", false},
    {3, "Hit 3 Object Tto the Granny!", "Hit 3 Object Tto the Granny!", "", false},
    {2, "Find a key and Open The Quest Box!", "Find a key and Open The Quest Box!", "/LevelKeys", false},
    {5, "Break any 5 items in the Home!", "Break Any 5 Items in the Home!", "", false},
    {5, "Hit 5 Object Tto the Granny!", "Hit 5 Object Tto the Granny!", "", false},
    {8, "Find 8 Rubbies Hidden in the Home!", "Find 8 Rubbies Hidden in the Home!", "/LevelGem", false},
    {2, "Find keys and Open The Quest Box!", "Find a key and Open The Quest Box!", "/LevelKeys", false},
    {2, "Enjoy The OpenWorld Experience!", "Enjoy The Free Experience!", "", true},
}};

// One row per saved "Env": the level group folder and the scene of that environment.
struct EnvironmentInfo {
    std::string_view levelHolder;
    std::string_view scene;
};

inline constexpr std::array<EnvironmentInfo, 3> kEnvironments{{
    {"LevelsHome", "Cat Main GamePlay"},
    {"LevelsOffice", "Cat Main GamePlay_OfficeEnv"},
    {"LevelsOutdoor", "Cat Main GamePlay_OutdoorEnv"},
}};

class GameManagerCat : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameManagerCat";
    static inline engine::Ref<GameManagerCat> instance;

    // tunables of the flow
    static constexpr float kSurvivalSeconds = 20;     // [Units: s] countdown of a chase
    static constexpr float kLoadingDelaySeconds = 4;  // [Units: s] button to scene change
    static constexpr float kLoadingFillSeconds = 5;   // [Units: s] loading bar fill
    static constexpr float kFirstMeowSeconds = 5;     // [Units: s]
    static constexpr float kMeowSeconds = 15;         // [Units: s]

    // services, found when the scene starts (may be absent)
    engine::Ref<game::Ads_Manager> mediation;
    engine::Ref<game::RemoteConfigurationSetting> remoteConfig;
    float AdInterval = 80;  // [Units: s] [Limit: >= 0] re-arming delay of the in-game notice

    // scene actors
    engine::Ref<Granny> granny;
    engine::Ref<::GrannyCat::Tutorial> tutorialShow;  // required in playable scenes
    bool isgamePlay = false;                          // true in the three cat scenes, false in the menu

    // economy
    int coins = 0;  // mirrors "CatCoins"
    int Keys = 0;   // mirrors "CatKeys"
    engine::Ref<engine::Text> CoinsCounter;
    engine::Ref<engine::Text> KeysCounter;
    engine::Ref<engine::GameObject> GemsParticles;
    engine::Ref<engine::GameObject> KeyParticle;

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

    // survival countdown
    float SurvivalTime = 0;  // [Units: s]
    engine::Ref<engine::Text> SurvivalTxt;
    bool survival = false;

    // menu and panels
    engine::Ref<engine::GameObject> ModeLock1;
    engine::Ref<engine::GameObject> ModeLock2;
    engine::Ref<engine::Button> ModePlayBtn1;
    engine::Ref<engine::Button> ModePlauBtn2;
    engine::Ref<engine::Animator> SetingAnim;  // the settings panel; bool "isOpen"
    engine::Ref<engine::GameObject> HomeScreen;
    engine::Ref<engine::GameObject> PlayerControlls;
    engine::Ref<engine::GameObject> Tutorial;  // the tutorial's root object
    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::GameObject> HitPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::GameObject> NetworkPanel;
    engine::Ref<engine::GameObject> intyerMsg;
    engine::Ref<engine::GameObject> EnvVideoPickups;

    // in-game notice: entries 1, 3, 5, 7 of the eight are shown in turn; the even ones never
    std::vector<engine::Ref<engine::GameObject>> PromotionalPanels;
    int PromotionalIndex = 0;  // [Limit: 0..7]
    int coinsvalue = 0;        // amount of a pending bonus video

    // skins
    std::shared_ptr<engine::Material> catMat;  // the cat's shared material
    int SelectedTex = 0;
    std::vector<std::shared_ptr<engine::Texture>> CatTex;  // one per skin
    std::vector<engine::Ref<engine::GameObject>> SkinsFlare;

    // sounds
    engine::Ref<engine::AudioSource> FootStepsAudioSource;
    engine::Ref<engine::AudioSource> BtnAudioSource;
    engine::Ref<engine::AudioSource> ItemAudioSource;
    std::shared_ptr<engine::AudioClip> gemSound;
    std::shared_ptr<engine::AudioClip> keySound;
    std::vector<std::shared_ptr<engine::AudioClip>> ItenGrab;
    std::shared_ptr<engine::AudioClip> BtnSound;
    std::shared_ptr<engine::AudioClip> catVocal;
    std::shared_ptr<engine::AudioClip> catJump;
    std::shared_ptr<engine::AudioClip> ItemDrop;
    std::shared_ptr<engine::AudioClip> CatPunch;
    std::shared_ptr<engine::AudioClip> CatDie;
    std::shared_ptr<engine::AudioClip> punchSound;

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;

    // levels and quests
    void SetQuest(int quest);
    void EnableLevel(int lvl);
    void AddTargetAchived();
    void AddQuestTarget();
    void QuestComplete();
    void DisableLevlUp();
    void NewQuest();
    void DisableQuest();

    // coins and keys
    void AddCoins(int coin);
    void AddKeys(int key);
    void UpdateCoins();
    void UpdateKeys();
    void ShowGemsParticles();
    void DisableGemParticle();
    void ShowKeyParticles();
    void DisableKeyParticle();

    // survival countdown
    void StartCalCulateSurvival();
    void SuccessSurvival();

    // in-game notice and ad rewards
    void InvokeCalling();
    void ShowInterMsg();
    void ShowInterstitialMsg();
    void showinteronclose();
    void ShowRewardedCoins();
    void showAdsBonusReward(int bonus);
    void getAdsBonusReward();
    void ShowCompleteInterstitial();

    // losing a run
    void FailGame();
    void ShakeCamera();
    void ShowFailPanel();

    // screens and scene switching
    void PlayGame();
    void Home();
    void RetryGame();
    void MenuPlay();
    void SwitchScene();
    void LoadHome();
    void LoadThis();
    void LoadGamePlay();
    void gotorestaurant();
    void SettingStatus(bool en);
    void DisableSetting();
    void QuitGame();
    void OpenURL(std::string url);
    void HomeMode();
    void OfficeMode();
    void OutdoorMode();
    void UnlockMode();

    // skins
    void SelectSkin(int skin);
    void ChangeSkin();

    // sounds; one-shots play on BtnAudioSource only while "CanPlaySounds" is 0
    void PlayBtnSound(const std::shared_ptr<engine::AudioClip>& clip);
    // The same for buttons, animation events and scenarios, which name the clip by content path.
    void PlayBtnSoundAt(std::string clipPath);
    void PlayPopSound();
    void PunchSound();
    void PlayCatVocal();
    void CatVocalSound();
    void CAtJumpSound();
    void ItemDropSound();
    void CatPunchSound();
    void CatDieSound();
    void ItemGrabSound();
    void FootStepsSound();
    void DisableSteps();
    void AngryFemaleSound();

    // analytics: a named event with no parameters
    void LogEvent(std::string eventName);

    // skills (special effects): the skill offer panel, the skills' effects on the granny and the
    // environment bar; in GameManagerCatSkills.cpp
    static constexpr float kFireSeconds = 4;        // [Units: s] skill 0 on the granny
    static constexpr float kBeesSeconds = 4.1f;     // [Units: s] skill 1
    static constexpr float kElectricSeconds = 5;    // [Units: s] skill 2
    engine::Ref<engine::GameObject> SpecialEffect;  // the skill offer panel (a SpecialEffect)
    engine::Ref<engine::Animator> grannyAnim;       // the granny's animator; hers when unset
    engine::Ref<engine::GameObject> BeeParticles;
    engine::Ref<engine::GameObject> BeeSounds;
    engine::Ref<engine::GameObject> fireEffect;
    engine::Ref<engine::GameObject> electricEffect;
    bool Toogle = false;  // EnvBar shown
    engine::Ref<engine::GameObject> EnvBar;
    void ShowSpecialPanel();
    void ShowSpecialSkill(int skill);
    void GrantReward(int curr_Skill);
    void ResetAllEffects();
    void ToogleEnvBar();
    static void ReflectSkills(engine::TypeBuilder<GameManagerCat>& t);

    static void Reflect(engine::TypeBuilder<GameManagerCat>& t);

private:
    static void ReflectQuests(engine::TypeBuilder<GameManagerCat>& t);
    static void ReflectFlow(engine::TypeBuilder<GameManagerCat>& t);

    bool SoundsOn();
    void ApplyEnvironment();
    game::InGameNotice Notice();
    void SelectEnvironment(int env);
    void ShowLoading();
    void EndChase();
    void SetQuestTexts(const QuestInfo& quest);

    // calls into the engine's tweens, camera, materials and sound, one place each
    void TweenFill(engine::Image& image, float to, float seconds);
    void KillFillTweens(engine::Image& image);
    void ShakeMainCamera();
    void SetSettingsOpen(bool open);
    void ShowSettingsPanel(bool shown);
    void ApplySkinTexture(int index);
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayFootsteps();
    void StopFootsteps();

    // calls into the granny and the cat, one place each
    void StopGrannyChase();
    void SetGrannyFrozen(bool frozen);
    void PlayGrannyVoice();
    void ShowCatCaught();
};

}  // namespace GrannyCat
