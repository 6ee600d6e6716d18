/*
 * Runs a small stock of charges through press, drain, spawn and save. Start loads the stock and
 * wires both buttons, a press starts PoopRoutine, which takes one charge at its end, and
 * rewardpoop fills the stock to maxPoops. The bar, the counter text, the stored value and the
 * choice of button all follow currentPoops, so code that changes it must bring those four up to
 * date as well.
 */
#include "game/chef_extras/PoopSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/chef_extras/ChargeStock.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void PoopSystem::Reflect(engine::TypeBuilder<PoopSystem>& t) {
    using P = PoopSystem;
    t.Field("saveKey", &P::saveKey)
        .Field("maxPoops", &P::maxPoops)
        .Field("poopBar", &P::poopBar)
        .Field("poopCounterText", &P::poopCounterText)
        .Field("poopButton", &P::poopButton)
        .Field("adButton", &P::adButton)
        .Field("poopTemplate", &P::poopTemplate)
        .Field("player", &P::player)
        .Field("spawnOffset", &P::spawnOffset)
        .Field("drainSpeed", &P::drainSpeed)
        .Field("currentPoops", &P::currentPoops)
        .Field("isPooping", &P::isPooping);
    t.Op("OnPoopButtonClicked", &P::OnPoopButtonClicked)
        .Op("OnWatchAdClicked", &P::OnWatchAdClicked)
        .Op("rewardpoop", &P::rewardpoop)
        .Op("UpdateCounter", &P::UpdateCounter);
}

void PoopSystem::Start() {
    // Must come first: every bar fill divides by maxPoops, and ReadStock takes it as the upper
    // limit.
    maxPoops = SaneMaximum(maxPoops, *this, "maxPoops");
    currentPoops = ReadStock(*this, saveKey, maxPoops);
    if (engine::Image* bar = game::Required(poopBar, *this, "poopBar"))
        bar->SetFillAmount(float(currentPoops) / float(maxPoops));
    UpdateCounter();
    // The listeners hold a Ref instead of a raw pointer, so a press that arrives after this
    // component is gone finds null and does nothing.
    const engine::Ref<PoopSystem> self(this);
    if (engine::Button* button = game::Required(poopButton, *this, "poopButton"))
        button->AddListener([self] {
            if (PoopSystem* poop = self.Get()) poop->OnPoopButtonClicked();
        });
    if (engine::Button* button = game::Required(adButton, *this, "adButton")) {
        button->AddListener([self] {
            if (PoopSystem* poop = self.Get()) poop->OnWatchAdClicked();
        });
        button->gameObject().SetActive(currentPoops <= 0);
    }
}

// A poop cut short (its object switched off) used no charge and must not leave the button dead.
void PoopSystem::OnDisable() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
    isPooping = false;
}

void PoopSystem::UpdateCounter() {
    if (engine::Text* text = poopCounterText.Get()) text->text = std::to_string(currentPoops);
}

void PoopSystem::OnPoopButtonClicked() {
    if (currentPoops > 0) {
        if (!isPooping) routine_ = StartCoroutine(PoopRoutine());
        return;
    }
    engine::Log::Info(kNoPoopsLog);
    ShowStockButtons(poopButton, adButton, *this, "poopButton", true);
}

engine::Coroutine PoopSystem::PoopRoutine() {
    isPooping = true;
    engine::Image* bar = poopBar.Get();
    // The target follows the stock, so a refill during the drain stops it at the new stock's mark.
    auto target = [this] { return float(std::max(currentPoops - 1, 0)) / float(maxPoops); };
    // With 3 of 3 charges the target is 2/3, so at the default 0.5 per second the drain lasts
    // about 0.67 s.
    if (bar && drainSpeed > 0) {
        while (bar->fillAmount() > target()) {
            bar->SetFillAmount(bar->fillAmount() - world().time().deltaTime * drainSpeed);
            co_await engine::NextFrame{};
            // The image may be destroyed while the routine is suspended, so it is looked up again
            // after each frame.
            bar = poopBar.Get();
            if (!bar) break;
        }
    }
    SpawnPoop();
    // The charge goes only here, after the last suspension, so stopping the routine earlier costs
    // nothing. If a refill to 3 arrives while the last charge drains, 2 remain.
    currentPoops = std::max(currentPoops - 1, 0);
    // Sets the exact mark, since the last drain step can overshoot it and a drainSpeed of 0 skips
    // the loop.
    if (engine::Image* done = poopBar.Get()) done->SetFillAmount(float(currentPoops) / float(maxPoops));
    StoreStock(*this, saveKey, currentPoops);
    UpdateCounter();
    if (currentPoops <= 0) ShowStockButtons(poopButton, adButton, *this, "poopButton", true);
    isPooping = false;
    routine_ = {};
}

void PoopSystem::SpawnPoop() {
    engine::Transform* at = player.Get();
    if (poopTemplate.empty() || !at) return;
    engine::GameObject* poop = world().Instantiate(poopTemplate);
    if (!poop) return;
    // The offset is turned by the player's rotation, so (0, 0, -1) lands one metre behind
    // whichever way the player faces; the poop itself gets the identity rotation.
    poop->transform().SetPositionAndRotation(at->position() + at->rotation() * spawnOffset,
                                             glm::quat(1, 0, 0, 0));
}

void PoopSystem::OnWatchAdClicked() {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    if (!ads) return;
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { rewardpoop(); }));
}

void PoopSystem::rewardpoop() {
    engine::Log::Info(kRefilledLog);
    // Sets the full stock and does not add to it, so a repeated reward cannot exceed maxPoops.
    currentPoops = maxPoops;
    StoreStock(*this, saveKey, currentPoops);
    if (engine::Image* bar = poopBar.Get()) bar->SetFillAmount(1);
    UpdateCounter();
    ShowStockButtons(poopButton, adButton, *this, "poopButton", false);
}

}  // namespace ChefMouse
