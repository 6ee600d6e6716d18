/*
 * Steps through the tutorial panels, with one stored preference deciding whether anything still
 * happens. The five step ends go through EndStep, which swaps panels and then pays through
 * PayTutorialStep. `finall` sets the preference, after which the step ends, showtutorial and
 * `finall` itself do nothing. PayTutorialStep and MovePlayerTo are free functions taking the
 * owning component, so another tutorial can share them.
 */
#include "game/chef/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/chef/GameManagerCheff.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

// A missing burst costs only the visual; the coins are still paid.
void PayTutorialStep(engine::Component& owner, const engine::Ref<engine::GameObject>& coinsparticles) {
    if (engine::GameObject* burst = game::Required(coinsparticles, owner, "coinsparticles")) {
        burst->SetActive(true);
        if (engine::ParticleSystem* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    engine::PrefStore& prefs = owner.world().prefs();
    // The new total is stored before UpdateCoins is called: 120 coins become 170, then the counter
    // is refreshed.
    prefs.SetInt(game::prefkey::kCatCoins, prefs.GetInt(game::prefkey::kCatCoins) + kTutorialStepCoins);
    if (GameManagerCheff* manager = GameManagerCheff::instance.Get()) manager->UpdateCoins();
}

void MovePlayerTo(const engine::Component& owner, const engine::Ref<engine::GameObject>& player,
                  const engine::Ref<engine::Transform>& playerpos) {
    // Both references are looked up before the return, so each missing one gets its warning and
    // the player is never half moved.
    engine::GameObject* who = game::Required(player, owner, "player", "the player stays where it is");
    engine::Transform* where = game::Required(playerpos, owner, "playerpos", "the player stays where it is");
    if (!who || !where) return;
    who->transform().SetRotation(where->rotation());
    who->transform().SetPosition(where->position());
}

void TutorialManager::Reflect(engine::TypeBuilder<TutorialManager>& t) {
    using T = TutorialManager;
    ReflectPanels(t);
    t.Field("decorbtn", &T::decorbtn);
    t.Op("showtutorial", &T::showtutorial)
        .Op("firsttutorialend", &T::firsttutorialend)
        .Op("secondtutorialend", &T::secondtutorialend)
        .Op("thirdtutorialend", &T::thirdtutorialend)
        .Op("fourthtutorialend", &T::fourthtutorialend)
        .Op("fifthtutorialend", &T::fifthtutorialend)
        .Op("finall", &T::finall);
}

void TutorialManager::Awake() {
    engine::ClaimFirstInstance(instance, this);
}

void TutorialManager::OnEnable() {
    game::SetShown(decorbtn, *this, "decorbtn", false);
}

bool TutorialManager::Finished() const {
    return world().prefs().GetInt(game::prefkey::kNewtutorial) != 0;
}

void TutorialManager::showtutorial() {
    if (!Finished()) game::SetShown(firsttutorial, *this, "firsttutorial", true);
}

// `next` is a pointer because the last step has no following panel; null skips the showing but
// still pays.
void TutorialManager::EndStep(const engine::Ref<engine::GameObject>& done, std::string_view doneField,
                              const engine::Ref<engine::GameObject>* next, std::string_view nextField) {
    if (Finished()) return;
    game::SetShown(done, *this, doneField, false);
    if (next) game::SetShown(*next, *this, nextField, true);
    PayTutorialStep(*this, coinsparticles);
}

void TutorialManager::firsttutorialend() {
    EndStep(firsttutorial, "firsttutorial", &secondtutorial, "secondtutorial");
}

void TutorialManager::secondtutorialend() {
    EndStep(secondtutorial, "secondtutorial", &thirdtutorial, "thirdtutorial");
}

void TutorialManager::thirdtutorialend() {
    // EndStep does not report whether it acted, so the check is repeated here. Without it a
    // finished tutorial would still reveal the button.
    if (Finished()) return;
    EndStep(thirdtutorial, "thirdtutorial", &fourthtutorial, "fourthtutorial");
    game::SetShown(decorbtn, *this, "decorbtn", true);
}

void TutorialManager::fourthtutorialend() {
    EndStep(fourthtutorial, "fourthtutorial", &fifthtutorial, "fifthtutorial");
}

void TutorialManager::fifthtutorialend() {
    EndStep(fifthtutorial, "fifthtutorial", nullptr, {});
}

// Pays nothing. The preference is written first, and the manager's own object is switched off
// last, once the panel and player are in place.
void TutorialManager::finall() {
    if (Finished()) return;
    world().prefs().SetInt(game::prefkey::kNewtutorial, 1);
    game::SetShown(finaltutorial, *this, "finaltutorial", true);
    MovePlayerTo(*this, player, playerpos);
    gameObject().SetActive(false);
}

}  // namespace ChefMouse
