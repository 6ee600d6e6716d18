// PlayerSelection: the cat skin chooser of the chef scenes (registered as plain "PlayerSelection"; the
// cat game's chooser is "GrannyCat.PlayerSelection"). Ownership is "PlayerCat<n>", one flag per index
// for the cat skins of both games and the mouse skins; prices run 299 to 1999. The first time any cat
// chooser opens ("FirstSelection", shared with the cat game's) every cat model is paraded for 0.7 s.
// Every skin shown, owned or not, is copied onto the one material the in-game cat is drawn with; the
// choice itself is not saved.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/chef/ChefSkinChooser.h"

namespace engine {
class Material;
}

namespace ChefMouse {

inline constexpr std::array<LookPrice, 7> kCatSkinPrices{{
    {1, 299, "299"},
    {2, 499, "499"},
    {3, 699, "699"},
    {4, 999, "999"},
    {5, 1299, "1299"},
    {6, 1499, "1499"},
    {7, 1999, "1999"},
}};

class PlayerSelection : public ChefSkinChooser {
public:
    static constexpr std::string_view kTypeName = "PlayerSelection";
    static void Reflect(engine::TypeBuilder<PlayerSelection>& t);

    static constexpr float kParadeSeconds = 0.7f;  // [Units: s] each model of the first parade

    // scene
    std::shared_ptr<engine::Material> CatMat;                       // the in-game cat's material
    std::vector<std::shared_ptr<engine::Material>> totalMaterials;  // one per skin: the paging count
    std::vector<engine::Ref<engine::GameObject>> CatModels;         // one per skin: the parade's length

    int curCat = 0;  // position in the first parade

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // the first parade
    void ShowCats();
    void NextCat();

protected:
    const std::vector<engine::Ref<engine::GameObject>>& Models() const override { return CatModels; }
    std::string_view ModelsField() const override { return "CatModels"; }
    int LookCount() const override { return int(totalMaterials.size()); }
    std::string_view OwnedPrefix() const override;
    std::span<const LookPrice> Prices() const override { return kCatSkinPrices; }
    void ApplyLook(int index) override;
};

}  // namespace ChefMouse
