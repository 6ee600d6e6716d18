// RatHomeDecoration: the rat's home furnished from a fixed catalogue of ten items, six bought for coins
// and four unlocked by a rewarded video. Ownership is the item's key in saved progress (1 = owned); an
// owned item stands in the home, and its list button, clickable only once owned, views it. Each list
// button's second child is the buy overlay shown while the item is not owned. Buying or viewing parks
// the camera at the item's viewpoint with the third-person follow off, until `closedecor`.
//
// The panel's three tabs (furniture, doors, walls) slide the chosen tab out to -78 and the others
// back to -18, and show only the chosen list.
//
// Robustness: a buy of an owned item charges nothing and only views it (the home refreshes 0.5 s
// after a purchase, and a second tap meanwhile must not pay again); an id outside the catalogue buys
// nothing; an unset camera or viewpoint is skipped with a warning. Every buy press, whatever it buys,
// also ends the chef tutorial's fifth step (it pays only while the tutorial runs).
//
// DecorButtonTrigger: a volume that shows the decoration button while the player stands in it.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace ChefMouse {

class RatHomeDecoration : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RatHomeDecoration";
    static void Reflect(engine::TypeBuilder<RatHomeDecoration>& t);

    static constexpr int kItemCount = 10;
    static constexpr float kRefreshSeconds = 0.5f;   // [Units: s] from an unlock to the home showing it
    static constexpr float kTabSlideSeconds = 0.5f;  // [Units: s]
    static constexpr float kTabOutX = -78;           // [Units: px] anchored X of the chosen tab
    static constexpr float kTabInX = -18;            // [Units: px] anchored X of the other two

    using ButtonRef = engine::Ref<engine::Button>;
    using ObjectRef = engine::Ref<engine::GameObject>;
    using PointRef = engine::Ref<engine::Transform>;

    // One catalogue row: the key in saved progress, the coin price (0: a rewarded video unlocks it)
    // and the scene fields of its list button, home object and viewpoint.
    struct Item {
        int id;
        std::string_view key;
        int price;  // [Units: coins]
        std::string_view button, home, viewpoint;
        ButtonRef RatHomeDecoration::*listButton;
        ObjectRef RatHomeDecoration::*homeObject;
        PointRef RatHomeDecoration::*pos;
        void (RatHomeDecoration::*reward)();  // video items' reward operation; null for coin items
        bool video() const { return reward != nullptr; }
    };
    static const std::array<Item, kItemCount>& Catalogue();

    // scene: list buttons
    ButtonRef Bathtub, Bed, Sofa, Safe, Treadmil, TV, Wallclock, Chair, Closet, Swords;
    // scene: home objects
    ObjectRef Bath_tub, Bed_, Sofa_, Safe_, Treadmil_, TV_, Wallclock_, Chair_, Closet_, Swords_;
    // scene: viewpoints (position and orientation of the camera)
    PointRef BathtubPos, BedPos, SofaPos, SafePos, TreadmilPos, TVPos, WallclockPos, ChairPos, ClosetPos,
        SwordsPos;

    ObjectRef camera_;         // the scene camera, carrying the third-person follow
    ObjectRef notenoughmoney;  // notice; the scene's close button hides it
    engine::Ref<engine::RectTransform> FurnitureBtn, DoorBtn, WallBtn;  // the tab buttons
    std::vector<ObjectRef> scrollviews;                                 // furniture, doors, walls lists

    int id_ = 0;  // the item last bought or viewed

    void OnEnable() override;

    // buttons
    void buyfurniture(int id);
    void justpos(int posid);
    void closedecor();
    void furniture_btn();
    void door_btn();
    void wall_btn();

    // steps and the delayed refresh
    void furniture();
    void updatefurniture();
    void assignpos();

    // rewarded-video callbacks
    void sofa_reward();
    void tv_reward();
    void wallclock_reward();
    void closet_reward();

private:
    void Unlock(std::string_view key);
    void SetFollow(bool on);
    void SelectTab(int tab);
};

class DecorButtonTrigger : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DecorButtonTrigger";
    static void Reflect(engine::TypeBuilder<DecorButtonTrigger>& t);

    engine::Ref<engine::GameObject> decorbtn;  // the decoration button

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace ChefMouse
