// GrannySelection: the chooser of the opponent's look in the chef scenes. It works as the chef scenes'
// cat chooser does (ChefSkinChooser) with "PlayerGranny<n>" for ownership, no first parade and no
// material: the chosen look is stored under "PlayerGranny" by the select button and shown by the
// player's glasses when the player character is enabled (MouseManager::Glasses).
//
// A look tried for free after a video can be selected and stays selected in the store, though it is
// not owned; the next time the chooser shows it, it is locked again.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/chef/ChefSkinChooser.h"

namespace engine {
class Material;
}

namespace ChefMouse {

inline constexpr std::array<LookPrice, 6> kGrannyLookPrices{{
    {1, 149, "149"},
    {2, 349, "349"},
    {3, 549, "549"},
    {4, 749, "749"},
    {5, 949, "949"},
    {6, 1249, "1249"},
}};

class GrannySelection : public ChefSkinChooser {
public:
    static constexpr std::string_view kTypeName = "GrannySelection";
    static void Reflect(engine::TypeBuilder<GrannySelection>& t);

    // Set when a chooser is enabled and no live one holds it.
    static inline engine::Ref<GrannySelection> instance;

    engine::Ref<engine::GameObject> coinsHolder;                // the coin counter shown with the chooser
    std::vector<engine::Ref<engine::GameObject>> GrannyModels;  // one model per look: the look count
    std::shared_ptr<engine::Material> GrannyMat;                // nothing uses it

    void OnEnable() override;
    void OnDisable() override;
    void SelectBtn() override;

protected:
    const std::vector<engine::Ref<engine::GameObject>>& Models() const override { return GrannyModels; }
    std::string_view ModelsField() const override { return "GrannyModels"; }
    int LookCount() const override { return int(GrannyModels.size()); }
    std::string_view OwnedPrefix() const override;
    std::span<const LookPrice> Prices() const override { return kGrannyLookPrices; }
};

}  // namespace ChefMouse
