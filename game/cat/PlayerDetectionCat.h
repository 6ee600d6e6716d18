// PlayerDetectionCat: the player's cat. Every frame it aims along the camera's view and decides what
// the aim rests on (an item to pick, the granny, a mouse machine, nothing); its buttons pick, throw,
// push, punch and fire; its trigger volumes collect gems and keys, open quest boxes and offer skills;
// and it shows the first-time hint hands. Walking belongs to CatMovement, the camera to the engine's
// CameraFollow.
//
// Section index: PlayerDetectionCat.cpp has aiming (LateUpdate, Look/Hold/PunchAim), picking and
// throwing (PikBox, ThrowBox, PikSpecialItem) and animation (CatWalk, CatJump, DieCat);
// PlayerDetectionCatActions.cpp has pick-ups (OnTriggerEnter), skills (GrantReward, FireGun, GetPunch,
// AttackPunchBtn) and the push (AttackCat).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RewardUserDelegate.h"
#include "game/shell/Aim.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace GrannyCat {

class GameManagerCat;
class ItemCat;

class PlayerDetectionCat : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PlayerDetectionCat";
    static void Reflect(engine::TypeBuilder<PlayerDetectionCat>& t);

    // The scene's cat: the first to wake keeps it.
    static inline engine::Ref<PlayerDetectionCat> instance;

    static constexpr float kPushWindow = 0.5f;         // [Units: s] items touched meanwhile are knocked over
    static constexpr float kPushReach = 1.1f;          // [Units: m] inclusive: the granny reacts to a push
    static constexpr float kMouseMachineReach = 2.0f;  // [Units: m] exclusive: its play button shows
    static constexpr float kJumpResetDelay = 1.0f;     // [Units: s] "isJumping" back to false
    static constexpr float kHideGunDelay = 1.5f;       // [Units: s] after a shot

    // links, found when the scene starts
    engine::Ref<GameManagerCat> gameManager;
    engine::Ref<game::Ads_Manager> mediation;  // may be absent

    // aim
    engine::Ref<engine::Camera> cam;  // the main camera, found when the scene starts
    engine::Ray ray;                  // the aim ray of the current frame
    game::AimHit hit;
    float detectRange = 10;                // [Units: m] [Limit: > 0] length of the aim ray
    glm::vec3 hitPoint{0.0f};              // aimed point while holding or punching; zero on a miss
    engine::Ref<engine::Image> Crosshair;  // tinted by what the aim rests on

    // scene references
    engine::Ref<engine::Animator> catAnim;      // the cat's body animation
    engine::Ref<engine::Transform> grandma;     // the granny, for the push range
    engine::Ref<engine::Transform> ItemPikPos;  // hold point of a picked item
    engine::Ref<engine::Button> ItemPikBtn, SpecialPikBtn, ItemThrowBtn;
    engine::Ref<engine::GameObject> Grab_Hand, Attack_Hand, gun_Hand, Punch_Hand;  // hint hands
    engine::Ref<engine::GameObject> CatFoot, CatBody;                              // normal and caught look
    engine::Ref<engine::GameObject> Fire_gun;  // shown while a skill ball is armed
    engine::Ref<engine::Button> GunBtn;
    engine::Ref<engine::Button> PunchBtn;
    engine::Ref<engine::GameObject> punch;      // the boxing glove (Punching)
    engine::Ref<engine::Transform> spawnPoint;  // where a skill ball is made
    // Skill ball prefabs (content/prefabs/<path>.json) for skills 0, 1 and 2.
    std::string yellowBall = "SkillBalls/YellowBall";
    std::string greenBall = "SkillBalls/GreenBall";
    std::string blueBall = "SkillBalls/BlueBall";

    // state
    engine::Ref<engine::Transform> ItemPiked;     // the aimed or held item
    engine::Ref<engine::Transform> Mousemachine;  // the last mouse machine the aim rested on
    engine::Ref<engine::GameObject> fireball;     // the armed skill ball
    engine::Ref<engine::Component> setOutline;    // the one highlighted item's outline
    bool isdetect = true;                         // looking mode
    bool ispikItem = false;                       // holding mode
    bool isGetPunch = false;                      // punch mode
    bool ishitGranny = false;                     // punch mode: the aim rests on the granny
    bool isPunch = false;                         // the 0.5 s push window is open
    int curr_skill = 0;                           // the granted skill (0 fire, 1 bee, 2 electric, 3 punch)

    // buttons and input
    void PikBox();
    void PikSpecialItem();
    void ThrowBox();
    void ThrowItemRandom();
    void FireGun();
    void AttackPunchBtn();
    void AttackCat();
    void CatWalk(bool en);
    void CatPose(float speed);  // [Units: m/s] the pace, and the carry layer by what it holds
    void CatJump(bool en);

    // called by other components
    void GrantReward(int skill);
    void GetPunch();
    void DieCat();
    void ItemPikBtnStatus(bool en);
    void ItemThrowBtnStatus(bool en);

    // named timers
    void ResetJump();
    void ResetPunch();
    void HideGun();

    // The reward of the pick-after-video button: picks the item aimed at now, if it is still free when
    // the reward arrives.
    game::RewardUserDelegate MakeSpecialPickReward();

    // hooks
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // scenario forms of the aim fields
    std::vector<glm::vec3> RayField() const { return {ray.origin, ray.direction}; }
    void SetRayField(const std::vector<glm::vec3>& v);
    engine::Ref<engine::GameObject> HitField() const;
    void SetHitField(const engine::Ref<engine::GameObject>& object);

    bool CastAim();
    void Look();
    void Hold();
    void PunchAim();
    void ClearHighlightOnHold();
    void SetCrosshair(const glm::vec4& color);
    void SetButton(const engine::Ref<engine::Button>& button, bool shown);
    void Show(const engine::Ref<engine::GameObject>& object, bool shown);
    bool FirstTime(std::string_view key);
    void DoneFirstTime(std::string_view key, const engine::Ref<engine::GameObject>& hint);
    void Trigger(std::string_view name);
    GameManagerCat* Manager(std::string_view what);
    ItemCat* PickableItem(engine::Transform* item) const;
    ItemCat* HeldItem() const;
    void PickUpGem(engine::GameObject& gem);
    void PickUpKey(engine::GameObject& key);
    void OpenChest(engine::GameObject& box);
    void CountQuestTarget(int questA, int questB);
    void HideVideoPickups();
    void StartGrannyIfIdle();

    // The item outline: the item's OutlineSwitch (game/shell/OutlineSwitch.h), if it has one.
    engine::Component* FindOutline(engine::GameObject& item);
    void OutlineEnable(engine::Component& outline);
    void OutlineDisable(engine::Component& outline);
    // Side attractions and skill props the cat meets: each finds its component or reports once.
    void MouseMachinePlayBtnStatus(engine::Transform& machine, bool en);
    void GunPadEnterPlayer(engine::GameObject& pad);
    void GunPadEnterPunchPlayer(engine::GameObject& pad);
    void GunPadLeave(engine::GameObject& pad);
    void GunShotThrowBox(engine::GameObject& ball, const glm::vec3& point, int skill);
    void PunchingAttack(engine::GameObject& glove, bool onGranny);

    std::vector<engine::RaycastHit> aimHits_;  // reused every frame
};

}  // namespace GrannyCat
