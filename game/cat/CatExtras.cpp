/*
 * Builds one-time warnings and finds the scene's manager. Manager can still return null after its
 * warning, so callers must test the result.
 */
#include "game/cat/CatExtras.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/cat/GameManagerCat.h"

namespace GrannyCat::extras {

void WarnOnce(std::string_view who, std::string_view key, const std::string& what) {
    engine::Log::WarnOnce(std::string(who) + "." + std::string(key), std::string(who) + ": " + what);
}

GameManagerCat* Manager(engine::World& world, std::string_view who) {
    GameManagerCat* manager = GameManagerCat::instance.Get();
    // The object found here is not stored in the instance, so later calls search again while that
    // stays empty.
    if (!manager) manager = world.FindObjectOfType<GameManagerCat>();
    if (!manager)
        WarnOnce(who, "gameManager", "no GameManagerCat in the scene; its sounds and panels are skipped");
    return manager;
}

}  // namespace GrannyCat::extras
