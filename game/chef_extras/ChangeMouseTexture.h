// ChangeMouseTexture: a trigger volume of the chef scenes in one of two roles (`isChild`).
//
// - A skin station: walking in opens the manager's mouse skin panel with this station's skin, price
//   and buy, watch-a-video and select buttons. The skin is a texture put on the mouse's material,
//   bought for coins ("PlayerCat<n>", the one ownership flag of cat skin n and mouse skin n) or worn
//   after a rewarded video. "Mousebuy" and "priceformouse" describe the station entered last.
// - A kitten: walking in while carrying food shows the mouse's feed button; feeding plays the kitten's
//   victory state and its particles and, 2 s later, opens the manager's feed reward panel.
//
// A purchase charges the price the panel shows and switches the panel to owned at once; a press on
// the buy button of an owned skin charges nothing.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace game {
class Ads_Manager;
}

namespace ChefMouse {

class GameManagerCheff;

inline constexpr std::string_view kKittenVictoryState = "Skeleton|Victory_Skeleton";

class ChangeMouseTexture : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ChangeMouseTexture";
    static void Reflect(engine::TypeBuilder<ChangeMouseTexture>& t);

    static constexpr float kFeedRewardDelay = 2.0f;  // [Units: s] from feeding to the reward panel
    static constexpr int kSingleCycleLast = 4;       // the one-button video cycle wears skins 0..4

    // found when the scene starts
    engine::Ref<game::Ads_Manager> mediation;
    engine::Ref<GameManagerCheff> main_Manager;

    // scene
    bool isChild = false;  // a kitten; otherwise a skin station
    int mouseindex = 0;    // this station's skin
    int price = 0;         // [Units: coins] this station's price; the table price replaces it when shown
    engine::Ref<engine::Text> pricetext;
    engine::Ref<engine::GameObject> buybtn;
    engine::Ref<engine::GameObject> selectbtn;
    engine::Ref<engine::GameObject> rewardedbtn;
    std::shared_ptr<engine::Material> CatMat;                      // the mouse's material
    std::vector<std::shared_ptr<engine::Texture>> totalMaterials;  // one texture per mouse skin
    engine::Ref<engine::GameObject> FeedParticles;                 // played when the kitten is fed

    // state
    int btnindex = 0;       // the skin the one-button video cycle last put on
    int selectedIndex = 0;  // the last skin chosen; only logged

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // buttons
    void BuyButton();
    void TryForFreeButtonRewarded();
    void TryForFreeButtonRewardedSingle();
    void SelectCharacter(int index);
    void show_coins();

    // reward callbacks
    void TryForFreeButton();
    void TryForFreeButtonSingle();

    // the kitten
    void FeedMouse();
    void feedrewardpanel();

    // steps
    void Applymaterials(int index);
    void LockCharacter(int index);

private:
    void EnterStation();
    bool CanShowVideo() const;
    GameManagerCheff* Manager();
};

}  // namespace ChefMouse
