/*
 * Runs a stock of charges through a button, a coroutine and a stored count. Start loads the stock
 * and wires both buttons; a press starts PeeRoutine, which drains the bar frame by frame and then
 * takes the charge, stores it and updates the counter. isPeeing and routine_ mark the run in
 * progress, so OnDisable can stop it and a second press cannot start another. The rewarded video
 * ends in rewardpees, which fills the stock and brings the pee button back.
 */
#include "game/chef_extras/SusuManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/chef_extras/ChargeStock.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void SusuManager::Reflect(engine::TypeBuilder<SusuManager>& t) {
    using S = SusuManager;
    t.Field("maxPees", &S::maxPees)
        .Field("peeBar", &S::peeBar)
        .Field("peeCounterText", &S::peeCounterText)
        .Field("peeButton", &S::peeButton)
        .Field("adButton", &S::adButton)
        .Field("peeParticles", &S::peeParticles)
        .Field("ground", &S::ground)
        .Field("drainSpeed", &S::drainSpeed)
        .Field("currentPees", &S::currentPees)
        .Field("isPeeing", &S::isPeeing);
    t.Op("OnPeeButtonClicked", &S::OnPeeButtonClicked)
        .Op("OnWatchAdClicked", &S::OnWatchAdClicked)
        .Op("rewardpees", &S::rewardpees)
        .Op("UpdateCounter", &S::UpdateCounter);
}

void SusuManager::Start() {
    // Must come before ReadStock, which is given the corrected maximum.
    maxPees = SaneMaximum(maxPees, *this, "maxPees");
    currentPees = ReadStock(*this, PeeKey, maxPees);
    if (engine::Image* bar = game::Required(peeBar, *this, "peeBar")) bar->SetFillAmount(1);
    UpdateCounter();
    // The listeners hold a reference and not a bare this, so a click after this component is gone
    // does nothing.
    const engine::Ref<SusuManager> self(this);
    if (engine::Button* button = game::Required(peeButton, *this, "peeButton"))
        button->AddListener([self] {
            if (SusuManager* pee = self.Get()) pee->OnPeeButtonClicked();
        });
    if (engine::Button* button = game::Required(adButton, *this, "adButton")) {
        button->AddListener([self] {
            if (SusuManager* pee = self.Get()) pee->OnWatchAdClicked();
        });
        // A stock stored as empty shows the video button from the start.
        button->gameObject().SetActive(currentPees <= 0);
    }
}

// A pee cut short (its object switched off) used no charge; the effect must not stay on.
void SusuManager::OnDisable() {
    if (!isPeeing) return;
    // Stopped first, as a routine left running would go on to take the charge.
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
    isPeeing = false;
    // Quietly: at a scene's end the effect objects may be gone already.
    if (engine::GameObject* effect = peeParticles.Get()) effect->SetActive(false);
    if (engine::GameObject* puddle = ground.Get()) puddle->SetActive(false);
}

void SusuManager::UpdateCounter() {
    if (engine::Text* text = peeCounterText.Get()) text->text = std::to_string(currentPees);
}

void SusuManager::OnPeeButtonClicked() {
    if (currentPees > 0) {
        if (!isPeeing) routine_ = StartCoroutine(PeeRoutine());
        return;
    }
    engine::Log::Info(kNoPeesLog);
    ShowStockButtons(peeButton, adButton, *this, "peeButton", true);
}

void SusuManager::ShowEffect(bool shown) {
    if (engine::GameObject* effect = peeParticles.Get()) effect->SetActive(shown);
    game::SetShown(ground, *this, "ground", shown);
}

engine::Coroutine SusuManager::PeeRoutine() {
    isPeeing = true;
    if (engine::Image* bar = peeBar.Get()) bar->SetFillAmount(1);
    ShowEffect(true);
    if (drainSpeed > 0) {
        float fill = 1;
        while (fill > 0) {
            // With drainSpeed 0.5 and a 0.02 s frame each pass takes 0.01, so a full bar lasts
            // about 2 s.
            fill -= world().time().deltaTime * drainSpeed;
            if (engine::Image* bar = peeBar.Get()) bar->SetFillAmount(fill);
            co_await engine::NextFrame{};
        }
    }
    // The last step can carry fill below 0, and the loop is skipped when drainSpeed is 0 or less;
    // either way the bar ends at exactly 0.
    if (engine::Image* bar = peeBar.Get()) bar->SetFillAmount(0);
    ShowEffect(false);
    // Works on the stock as it is now, not as it was at the press: a refill to 3 during the last
    // pee leaves 2, and the buttons are not swapped below.
    currentPees = std::max(currentPees - 1, 0);
    StoreStock(*this, PeeKey, currentPees);
    UpdateCounter();
    if (currentPees <= 0) ShowStockButtons(peeButton, adButton, *this, "peeButton", true);
    isPeeing = false;
    routine_ = {};
}

void SusuManager::OnWatchAdClicked() {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    if (!ads) return;
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { rewardpees(); }));
}

void SusuManager::rewardpees() {
    engine::Log::Info(kRefilledLog);
    currentPees = maxPees;
    StoreStock(*this, PeeKey, currentPees);
    UpdateCounter();
    ShowStockButtons(peeButton, adButton, *this, "peeButton", false);
}

}  // namespace ChefMouse
