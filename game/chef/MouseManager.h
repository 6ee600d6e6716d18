// MouseManager: the interactions of a chef scene's player (the mouse, or the cat of the home scene).
// Every frame after movement it aims along the camera's view: with free hands it names and offers
// the item in the crosshair; while carrying it colours the crosshair by what a throw would hit and
// remembers the point to throw at. Its buttons pick (special items after a rewarded video), throw and
// feed; the item buttons hand it prank items (GetItem), and the chef asks which prank item is the
// current one (HasItem). It also swaps the walking and driving set-ups and shows the glasses of the
// selected opponent skin. Walking belongs to MouseMovement, the carrying layers to CarrySystem.
//
// Section index: MouseManager.cpp has aiming (LateUpdate, Look, Carry) and picking and throwing
// (PikBox, PikSpecialItem, ThrowBox, ItemPikBtnStatus); MouseManagerActions.cpp has feeding, prank
// items (GetItem, HasItem), vehicles, the home area and the glasses.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/chef/RewardType.h"
#include "game/monetisation/RewardUserDelegate.h"
#include "game/shell/Aim.h"

namespace ChefMouse {

class ItemCheff;

class MouseManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MouseManager";
    static void Reflect(engine::TypeBuilder<MouseManager>& t);

    // The scene's player: the first to wake keeps it.
    static inline engine::Ref<MouseManager> instance;

    // The instruction line's texts.
    static constexpr std::string_view kRunText = "Run and Survive";
    static constexpr std::string_view kIdleText = "Pick Any Item or Use TrollBag";
    static constexpr std::string_view kFoodText = "Pick this Food and feed Kittens";
    static constexpr std::string_view kItemText = "Pick This Item and Throw at Granny";
    static constexpr std::string_view kFeedText = "Go to home and Feed Kittens";
    static constexpr std::string_view kThrowText = "Throw This Item at Granny";

    // aim
    engine::Ray ray;  // the last aim ray
    game::AimHit hit;
    engine::Ref<engine::Camera> cam;  // the main camera, taken when the scene starts
    float detectRange = 10;           // [Units: m] [Limit: > 0] length of the aim ray
    glm::vec3 hitPoint{0.0f};         // where a throw flies; zero when the aim hits nothing
    engine::Ref<engine::Image> Crosshair;

    // scene references
    engine::Ref<engine::Transform> ItemPikPos;  // the hand point a picked item flies to
    engine::Ref<engine::GameObject> ItemPikBtn, SpecialPikBtn, ItemThrowBtn;
    engine::Ref<engine::Text> showitemname;   // name of the targeted item
    engine::Ref<engine::GameObject> HomeBtn;  // shown while the player stands in a home area
    engine::Ref<engine::Text> Missiontext;    // one-line instruction
    engine::Ref<engine::GameObject> feedBtn;
    engine::Ref<engine::GameObject> ActionTable;               // the prank item table
    std::vector<engine::Ref<engine::GameObject>> ActionItems;  // prank item objects by RewardType number
    std::vector<engine::Ref<engine::GameObject>> drivingRigs;  // the car camera and controls
    std::vector<engine::Ref<engine::GameObject>> Rat;          // the walking set-up; entry 2 walks
    std::vector<engine::Ref<engine::GameObject>> car;          // the vehicles, by the saved "vehicles"
    std::vector<engine::Ref<engine::GameObject>> Glasses;      // one per opponent skin

    // state
    engine::Ref<engine::Transform> ItemPiked;      // current item: targeted, carried, or just thrown
    engine::Ref<engine::Transform> Mousemachine;   // the last aimed mouse machine (kept only)
    engine::Ref<engine::Component> currFeedChild;  // the kitten whose area the player is in
    engine::Ref<engine::Component> setOutline;     // the lit item's OutlineSwitch
    bool isdetect = true;                          // hands free, aiming for items
    bool ispikItem = false;                        // an item is carried
    bool isfeed = false;                           // the carried item is food
    bool isHide = true;                            // set by ActionTableStatus, read by nothing

    // buttons
    void PikBox();
    void PikSpecialItem();
    void ThrowBox();
    void FeedChild();
    void EnterinCar();
    void ExitfromCar();

    // called by other components and the scene
    void ItemPikBtnStatus(bool en);
    void FeedBtnStatus(bool en);
    void ActionTableStatus(bool en);
    void GetItem(RewardType item);
    bool HasItem(RewardType item) const;

    // The reward of the pick-after-video button: picks the item aimed at when the video was asked
    // for, if it is still there and the hands are still free when the reward arrives.
    game::RewardUserDelegate MakeSpecialPickReward();

    // hooks
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void GetItemOp(int item) { GetItem(RewardType(item)); }
    bool CastAim();
    void Look();
    void Carry();
    void ClearTarget();
    // Switches the lit outline off and forgets it; `logName` writes its item's name first.
    void SwitchOffOutline(bool logName);
    void LightOutline(engine::GameObject& item);
    void SetMission(std::string_view text, const engine::Color& color);
    void SetCrosshair(const engine::Color& color);
    ItemCheff* TargetItem() const;
    void DropCarried();
    void ShowGlasses();

    std::vector<engine::RaycastHit> aimHits_;  // reused every frame
};

}  // namespace ChefMouse
