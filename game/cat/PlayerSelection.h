// PlayerSelection (GrannyCat): the cat game's skin chooser. A panel with a 3D preview of the cat,
// previous and next buttons, a price tag, and buy, watch-video and select buttons. Skin 0 is free;
// the others cost coins ("CatCoins") or a rewarded video. The first time a cat chooser ever opens
// ("FirstSelection") every cat model is paraded for 0.7 s before the selection starts.
//
// Ownership is saved per skin under "PlayerCat<n>", the same keys the chef scenes' cat chooser and
// the mouse skins use; the chosen skin under "PlayerCat". Showing a skin puts its texture on the
// cat's two shared materials at once, owned or not, and it stays there for the rest of the run.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/shell/SkinPrices.h"

namespace engine {
class Animator;
class Material;
class Texture;
}  // namespace engine

namespace game {
class Ads_Manager;
}

namespace GrannyCat {

class GameManagerCat;

// Price of each skin that can be bought. Skin 0 is owned from the first selection on; an index
// past the table keeps the price and tag of the skin shown before it.
using game::SkinPrice;

inline constexpr std::array<SkinPrice, 6> kSkinPrices{{
    {1, 500, "500"},
    {2, 1000, "1000"},
    {3, 1500, "1500"},
    {4, 3000, "3000"},
    {5, 4000, "4000"},
    {6, 5000, "5000"},
}};

class PlayerSelection : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GrannyCat.PlayerSelection";
    // The first chooser enabled keeps it.
    static inline engine::Ref<PlayerSelection> instance;

    static constexpr float kParadeSeconds = 0.7f;          // [Units: s] each model of the first parade
    static constexpr float kCongratulationSeconds = 1.5f;  // [Units: s] after a purchase

    // found when enabled
    engine::Ref<game::Ads_Manager> mediation;
    engine::Ref<GameManagerCat> main_Manager;  // coin counter, pop sound
    engine::Ref<engine::Animator> anim;        // this object's; enabled when the selection starts
    engine::Ref<engine::GameObject> content;   // the first child: the selection UI

    // scene
    engine::Ref<engine::GameObject> CoinsPanel;       // shown while the chooser is open
    engine::Ref<engine::GameObject> ObjectHolder;     // the preview stage, shown while open
    engine::Ref<engine::GameObject> player;           // the preview cat; its animation replays on a change
    std::shared_ptr<engine::Material> CatMat;         // the cat's material indoors
    std::shared_ptr<engine::Material> CatMatOutdoor;  // and in the outdoor scene
    std::vector<std::shared_ptr<engine::Texture>> totalMaterials;  // one per skin: its count is n
    std::vector<engine::Ref<engine::GameObject>> allParticles;     // per skin
    std::vector<engine::Ref<engine::GameObject>> CatModels;        // per skin
    engine::Ref<engine::GameObject> lockedSprite;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> videoButton;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<engine::Text> priceTag;
    engine::Ref<engine::GameObject> noMoneyImage;
    engine::Ref<engine::GameObject> congratulationImage;

    // state
    int price = 0;          // [Units: coins] of the shown locked skin
    int selectedIndex = 0;  // the skin shown
    int curCat = 0;         // position of the first-open parade

    void OnEnable() override;
    void OnDisable() override;

    // browsing (buttons)
    void NextCharacter();
    void PeriviousCharacter();
    void ShowCharacter_ForButton(int index);
    void SelectCharacter(int index);

    // buying, unlocking and choosing (buttons)
    void BuyButton();
    void TryForFreeButtonRewarded();
    void TryForFreeButton();  // the reward
    void SelectBtn();

    // notices and counters
    void DisableNoMoney();
    void DisableReward();
    void show_coins();

    // the first-open parade and the selection
    void NextCat();
    void StartSelection();

    static void Reflect(engine::TypeBuilder<PlayerSelection>& t);

private:
    int SkinCount() const { return int(totalMaterials.size()); }
    // The lock and apply steps, then `selectedIndex` = index. False (reported once) when there is no
    // such skin.
    bool ShowSkin(int index);
    void LockStep(int index);
    void ApplyStep(int index);
    void UnlockByVideo(int index);
    void PlayPop();
    void PlayPreviewAnimation();
    // Entry `index` of a per-skin list, or null (a short list is reported once).
    engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& list,
                              std::string_view field, int index);
    void ShowEntries(int index, bool shown);
};

}  // namespace GrannyCat
