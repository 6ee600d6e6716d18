// GameManagerCheff, economy: the shared coin and key balances with their credit effects, the pay for a
// hit on the chef, the kitten-feeding reward and the rewarded-video coin grants.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/chef/GameManagerCheff.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

using game::SetShown;
using game::SetText;
namespace prefkey = game::prefkey;

// Turns pickups, hits, feeding and rewarded videos into changes of the stored coin and key
// balances. The preference store holds the real balances; the coins and Keys fields are copies,
// read back after each write. Coin payments in this code end in AddCoins, which plays the sound,
// writes the store, refreshes the counter and restarts the effect. A video offer pays nothing
// itself: it hands a payout method to the ad manager, which calls it back later. Offers with a
// variable amount leave it in coinsvalue for that callback.
constexpr float kKeyEffectSeconds = 2;  // [Units: s]
constexpr int kFeedMin = 25;            // feed reward, inclusive
constexpr int kFeedMax = 39;
constexpr int kFreeCoins = 50;
constexpr int kFreeCoins100 = 100;
constexpr int kRankDoubleCoins = 200;

void GameManagerCheff::UpdateCoins() {
    // Reads the store rather than keeping a running sum, so a balance changed elsewhere under the
    // same key shows up on the next call.
    coins = world().prefs().GetInt(prefkey::kCatCoins);
    engine::Log::Info("Coins: " + std::to_string(coins));
    SetText(CoinsCounter, *this, "CoinsCounter", std::to_string(coins));
}

void GameManagerCheff::AddCoins(int coin) {
    PlayBtnSound(gemSound);
    engine::PrefStore& prefs = world().prefs();
    // Adds to the stored balance, not to the coins field, which may be out of date. With 100
    // stored and a credit of 25, the store holds 125 before UpdateCoins reads it back, so the
    // write has to come first.
    prefs.SetInt(prefkey::kCatCoins, prefs.GetInt(prefkey::kCatCoins) + coin);
    UpdateCoins();
    ShowGemsParticles();
}

void GameManagerCheff::UpdateKeys() {
    Keys = world().prefs().GetInt(prefkey::kCatKeys);
}

void GameManagerCheff::AddKeys(int key) {
    PlayBtnSound(keySound);
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(prefkey::kCatKeys, prefs.GetInt(prefkey::kCatKeys) + key);
    UpdateKeys();
    ShowKeyParticles();
}

void GameManagerCheff::AddHit(float hit) {
    // The fraction is dropped, so a hit of 12.9 pays 12 coins.
    AddCoins(engine::Format::Truncate(hit));
}

void GameManagerCheff::RestartObject(const engine::Ref<engine::GameObject>& object, std::string_view field) {
    // Switching an active object off first gives it a fresh off-to-on change, which restarts an
    // effect still showing from the previous credit.
    if (object && object->activeSelf()) object->SetActive(false);
    SetShown(object, *this, field, true);
}

// The coin effect restarts on every credit and stays on until something calls DisableGemParticle.
void GameManagerCheff::ShowGemsParticles() {
    RestartObject(GemsParticles, "GemsParticles");
}

void GameManagerCheff::DisableGemParticle() {
    SetShown(GemsParticles, *this, "GemsParticles", false);
    // Drops a pending timed call to this method, so an old timer can't switch off an effect that a
    // later credit starts.
    CancelInvoke("DisableGemParticle");
}

void GameManagerCheff::ShowKeyParticles() {
    RestartObject(KeyParticle, "KeyParticle");
    // The method is named by a string, so renaming it means changing this line too.
    Invoke("DisableKeyParticle", kKeyEffectSeconds);
}

void GameManagerCheff::DisableKeyParticle() {
    SetShown(KeyParticle, *this, "KeyParticle", false);
}

void GameManagerCheff::givefeedreward() {
    // The upper bound of Range is exclusive, hence the + 1: rolls run from 25 to 39.
    a = world().random().Range(kFeedMin, kFeedMax + 1);
    AddCoins(a);
}

bool GameManagerCheff::AskRewardedVideo(void (GameManagerCheff::*reward)()) {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    if (!ads) {
        engine::Log::WarnOnce("GameManagerCheff.NoAds",
                              "GameManagerCheff: no ad manager; the video offer is skipped");
        return false;
    }
    // The delegate keeps the member pointer and calls it on this object when the reward is earned.
    // Returning true therefore means only that a video was requested, not that coins were paid.
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this, reward] { (this->*reward)(); }));
    return true;
}

void GameManagerCheff::showrewardedAdFeed() {
    AskRewardedVideo(&GameManagerCheff::rewardedfeeddouble);
}

void GameManagerCheff::rewardedfeeddouble() {
    // Makes a new roll and doubles it, independent of the earlier reward: a roll of 26 pays 52,
    // and results are even numbers from 50 to 78.
    a = world().random().Range(kFeedMin, kFeedMax + 1) * 2;
    AddCoins(a);
}

void GameManagerCheff::showrewardedrankdouble() {
    AskRewardedVideo(&GameManagerCheff::rewardedrankdouble);
}

void GameManagerCheff::rewardedrankdouble() {
    AddCoins(kRankDoubleCoins);
}

void GameManagerCheff::getfreecoins() {
    AskRewardedVideo(&GameManagerCheff::getrewardcoins);
}

void GameManagerCheff::getrewardcoins() {
    AddCoins(kFreeCoins);
}

void GameManagerCheff::getfreecoins100() {
    AskRewardedVideo(&GameManagerCheff::getrewardcoins100);
}

void GameManagerCheff::getrewardcoins100() {
    AddCoins(kFreeCoins100);
}

void GameManagerCheff::AskMediationVideo(void (GameManagerCheff::*reward)()) {
    game::Ads_Manager* ads = mediation.Get();
    if (!ads) {
        engine::Log::WarnOnce("GameManagerCheff.NoMediation",
                              "GameManagerCheff: mediation is not set; the video offer is skipped");
        return;
    }
    // Runs after the manager check, so the notice stays up when no video can be requested. The
    // notice is optional here, and an unset one is passed over without a warning.
    if (intyerMsg) intyerMsg->SetActive(false);
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this, reward] { (this->*reward)(); }));
}

void GameManagerCheff::ShowRewardedCoins() {
    AskMediationVideo(&GameManagerCheff::AddGems);
}

void GameManagerCheff::AddGems() {
    AddCoins(kFreeCoins);
}

void GameManagerCheff::showAdsBonusReward(int bonus) {
    // Stored before the request because the payout method takes no arguments and reads the amount
    // from this field.
    coinsvalue = bonus;
    AskRewardedVideo(&GameManagerCheff::getAdsBonusReward);
}

void GameManagerCheff::getAdsBonusReward() {
    AddCoins(coinsvalue);
    // Unlike getRewardAdscoins, this payout also schedules the in-game notice, AdInterval seconds
    // later (80 by default).
    Invoke("ShowInterMsg", AdInterval);
}

void GameManagerCheff::showRewardAdsCoins(int bonus) {
    coinsvalue = bonus;
    AskRewardedVideo(&GameManagerCheff::getRewardAdscoins);
}

void GameManagerCheff::getRewardAdscoins() {
    AddCoins(coinsvalue);
}

void GameManagerCheff::ReflectEconomy(engine::TypeBuilder<GameManagerCheff>& t) {
    using G = GameManagerCheff;
    t.Field("mediation", &G::mediation)
        .Field("isgamePlay", &G::isgamePlay)
        .Field("coins", &G::coins)
        .Field("Keys", &G::Keys)
        .Field("CoinsCounter", &G::CoinsCounter)
        .Field("GemsParticles", &G::GemsParticles)
        .Field("KeyParticle", &G::KeyParticle)
        .Field("gemSound", &G::gemSound)
        .Field("keySound", &G::keySound)
        .Field("a", &G::a)
        .Field("coinsvalue", &G::coinsvalue);
    // Each string is registered separately from the C++ name, so renaming a method leaves its
    // published name unchanged unless the string is edited as well.
    t.Op("UpdateCoins", &G::UpdateCoins)
        .Op("AddCoins", &G::AddCoins)
        .Op("UpdateKeys", &G::UpdateKeys)
        .Op("AddKeys", &G::AddKeys)
        .Op("AddHit", &G::AddHit)
        .Op("ShowGemsParticles", &G::ShowGemsParticles)
        .Op("DisableGemParticle", &G::DisableGemParticle)
        .Op("ShowKeyParticles", &G::ShowKeyParticles)
        .Op("DisableKeyParticle", &G::DisableKeyParticle)
        .Op("givefeedreward", &G::givefeedreward)
        .Op("showrewardedAdFeed", &G::showrewardedAdFeed)
        .Op("rewardedfeeddouble", &G::rewardedfeeddouble)
        .Op("showrewardedrankdouble", &G::showrewardedrankdouble)
        .Op("rewardedrankdouble", &G::rewardedrankdouble)
        .Op("getfreecoins", &G::getfreecoins)
        .Op("getrewardcoins", &G::getrewardcoins)
        .Op("getfreecoins100", &G::getfreecoins100)
        .Op("getrewardcoins100", &G::getrewardcoins100)
        .Op("ShowRewardedCoins", &G::ShowRewardedCoins)
        .Op("AddGems", &G::AddGems)
        .Op("showAdsBonusReward", &G::showAdsBonusReward)
        .Op("getAdsBonusReward", &G::getAdsBonusReward)
        .Op("showRewardAdsCoins", &G::showRewardAdsCoins)
        .Op("getRewardAdscoins", &G::getRewardAdscoins);
}

}  // namespace ChefMouse
