// Pieces both games' managers share: the holder of the current quest's level pieces, and the turn of
// the promotional panels after the in-game ad notice.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace game {

struct LevelHolder {
    engine::Transform* holder = nullptr;  // the fresh, empty holder
    engine::Transform* piece = nullptr;   // the level piece loaded into it, if any
};

// Destroys at once the object named `holderName` if one exists (the new holder must be the only one
// by that name), makes a new empty one under `parent` at the world origin, so a level piece keeps the
// pose it was authored at, and, when `piecePath` is not empty, loads that resource into it (a missing
// or bad resource is logged by the load and gives no piece).
LevelHolder ReplaceLevelHolder(engine::World& world, engine::Transform& parent, const std::string& holderName,
                               const std::string& piecePath);

// The next promotional panel to show: only the odd entries, in turn (index 0 or 1 shows 1 and moves to
// 2, 2 or 3 shows 3, 4 or 5 shows 5, 6 or 7 shows 7 and moves to 0). Shows it and advances `index`;
// a missing entry (fewer than eight, or unset) is skipped and reported once under `owner`.
void ShowNextPromotional(const std::vector<engine::Ref<engine::GameObject>>& panels, int& index,
                         const std::string& owner);

}  // namespace game
