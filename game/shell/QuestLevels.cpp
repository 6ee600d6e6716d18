/*
 * Swaps the holder of a level piece and takes turns through promotional panels. The two jobs share
 * no state; the panel turn lives in the caller's index.
 */
#include "game/shell/QuestLevels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

LevelHolder ReplaceLevelHolder(engine::World& world, engine::Transform& parent, const std::string& holderName,
                               const std::string& piecePath) {
    engine::GameObject* old = nullptr;
    // Only the first live match is taken, and it is destroyed after the walk, so the world's
    // objects do not change while they are visited.
    world.ForEachObject([&](engine::GameObject& o) {
        if (!old && o.IsAlive() && !o.IsDestroying() && o.name() == holderName) old = &o;
    });
    if (old) world.DestroyImmediate(old);

    LevelHolder out;
    engine::GameObject* holder = world.CreateObject(holderName);
    holder->transform().SetParent(&parent, true);
    out.holder = &holder->transform();
    if (piecePath.empty()) return out;
    engine::GameObject* piece = world.Instantiate(piecePath);
    if (!piece) return out;
    piece->transform().SetParent(out.holder, true);
    out.piece = &piece->transform();
    return out;
}

void ShowNextPromotional(const std::vector<engine::Ref<engine::GameObject>>& panels, int& index,
                         const std::string& owner) {
    // A negative index counts as 1 and one above 7 as 7.
    const int entry = index <= 1 ? 1 : index <= 3 ? 3 : index <= 5 ? 5 : 7;
    // Advanced before the panel is checked, so a missing panel loses its turn without blocking the
    // later ones.
    index = (entry + 1) % 8;
    if (entry >= int(panels.size()) || !panels[size_t(entry)]) {
        engine::Log::WarnOnce(owner + ".PromotionalPanels",
                              owner + ": promotional panel " + std::to_string(entry) +
                                  " is missing (eight entries expected); panel skipped");
        return;
    }
    panels[size_t(entry)]->SetActive(true);
}

}  // namespace game
