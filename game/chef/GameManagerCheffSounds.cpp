// GameManagerCheff, sounds and the rest: the one-shot sounds the chef scenes ask for (silent while
// "CanPlaySounds" is not 0), the chef's footsteps and voice, the skin buttons on the shared material,
// the outside links and analytics events.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/chef/GameManagerCheff.h"
#include "game/monetisation/RemoteConfigurationSetting.h"
#include "game/shell/GrannyHitRandomSound.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

using game::ReportMissing;
using game::Required;
using game::SetShown;
namespace prefkey = game::prefkey;

namespace {

// Only a web address is opened: the address may come from the remote configuration.
bool IsWebAddress(const std::string& url) {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. The comparison is case-sensitive, and an empty string is refused.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// The key reads the opposite way to its name: 0 lets sounds play and any other value mutes them.
// It is looked up on each call, so a changed setting applies from the next sound on.
bool GameManagerCheff::SoundsOn() {
    return world().prefs().GetInt(prefkey::kCanPlaySounds) == 0;
}

// Does not look at the mute setting itself; callers test SoundsOn first.
void GameManagerCheff::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = Required(BtnAudioSource, *this, "BtnAudioSource");
    if (!source) return;
    if (!clip) {
        // All clips share this one warning key, so the message does not tell which clip is
        // missing, and a second missing clip adds no message of its own.
        engine::Log::WarnOnce("GameManagerCheff.clip",
                              "GameManagerCheff: a sound clip is not set; sound skipped");
        return;
    }
    source->PlayOneShot(clip);
}

void GameManagerCheff::PlayBtnSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundsOn()) PlayOneShot(clip);
}

// The setting is tested before loading, so a muted game does not load the clip at all.
void GameManagerCheff::PlayBtnSoundAt(std::string clipPath) {
    if (SoundsOn()) PlayOneShot(engine::LoadAudioClip(world(), clipPath));  // a bad path is logged there
}

// The named sounds from here to ItemThrowSound differ only in their clip. They all pass through
// PlayBtnSound, which gives them the same mute test, the same audio source and the same handling
// of an unset clip.
void GameManagerCheff::PlayPopSound() {
    PlayBtnSound(BtnSound);
}
void GameManagerCheff::PunchSound() {
    PlayBtnSound(punchSound);
}
void GameManagerCheff::LaughSound() {
    PlayBtnSound(laughSound);
}
void GameManagerCheff::CAtJumpSound() {
    PlayBtnSound(catJump);
}
void GameManagerCheff::ItemDropSound() {
    PlayBtnSound(ItemDrop);
}
void GameManagerCheff::CatPunchSound() {
    PlayBtnSound(CatPunch);
}
void GameManagerCheff::SlapSound() {
    PlayBtnSound(SlapAudio);
}
void GameManagerCheff::CatDieSound() {
    PlayBtnSound(CatDie);
}
void GameManagerCheff::ItemThrowSound() {
    PlayBtnSound(ItemThrow);
}

void GameManagerCheff::ItemGrabSound() {
    // An empty list has no valid index to draw, so it has to be caught before the random pick.
    if (ItenGrab.empty()) {
        engine::Log::WarnOnce("GameManagerCheff.ItenGrab",
                              "GameManagerCheff: ItenGrab has no clips; grab sound skipped");
        return;
    }
    // The drawn number is used directly as an index, which relies on Range leaving out its upper
    // bound: with three clips it may give 0, 1 or 2.
    PlayBtnSound(ItenGrab[size_t(world().random().Range(0, int(ItenGrab.size())))]);
}

void GameManagerCheff::FootStepsSound() {
    if (!SoundsOn()) return;
    if (engine::AudioSource* steps = Required(FootStepsAudioSource, *this, "FootStepsAudioSource"))
        steps->Play();
}

// Ignores the mute setting, so footsteps that were started before the player muted the game can
// still be stopped.
void GameManagerCheff::DisableSteps() {
    if (engine::AudioSource* steps = Required(FootStepsAudioSource, *this, "FootStepsAudioSource"))
        steps->Stop();
}

// If no voice object exists, the call does nothing and logs nothing.
void GameManagerCheff::AngryFemaleSound() {
    if (game::GrannyHitRandomSound* voice = game::GrannyHitRandomSound::instance.Get())
        voice->PlayRandomHitSound();
}

// Only marks the choice and offers the change button; the material stays as it is until
// ChangeSkin. An index out of range keeps the earlier choice and its flare.
void GameManagerCheff::SelectSkin(int skin) {
    if (skin < 0 || skin >= int(SkinsFlare.size())) {
        engine::Log::WarnOnce("GameManagerCheff.SelectSkin",
                              "GameManagerCheff: SelectSkin: no skin " + std::to_string(skin) + "; skipped");
        return;
    }
    // Every flare goes off before the chosen one goes on, so an earlier choice does not stay lit.
    // Empty entries are allowed.
    for (const auto& flare : SkinsFlare)
        if (flare) flare->SetActive(false);
    if (SkinsFlare[size_t(skin)]) SkinsFlare[size_t(skin)]->SetActive(true);
    SelectedTex = skin;
    SetShown(changeskinBtn, *this, "changeskinBtn", true);
}

void GameManagerCheff::ChangeSkin() {
    if (!catMat) {
        ReportMissing(*this, "catMat");
        return;
    }
    // SelectSkin checks against the flare list, which may be longer than the texture list. With
    // four flares and three textures, skin 3 can be selected but is refused here.
    if (SelectedTex < 0 || SelectedTex >= int(CatTex.size()) || !CatTex[size_t(SelectedTex)]) {
        engine::Log::WarnOnce("GameManagerCheff.CatTex", "GameManagerCheff: ChangeSkin: no skin texture " +
                                                             std::to_string(SelectedTex) +
                                                             "; the look is kept");
        return;
    }
    catMat->SetMainTexture(CatTex[size_t(SelectedTex)]);
    // The emission map gets the same texture as the main one; otherwise the glow would still show
    // the previous skin's pattern.
    catMat->SetTexture("_EmissionMap", CatTex[size_t(SelectedTex)]);
}

// rateuslink and moreapp also go through here, so the address test covers the fixed and the
// configured link alike.
void GameManagerCheff::OpenURL(std::string url) {
    if (!IsWebAddress(url)) {
        engine::Log::Warning("GameManagerCheff: OpenURL: \"" + url + "\" is not a web address; not opened");
        return;
    }
    world().device().OpenURL(url);
}

void GameManagerCheff::rateuslink() {
    // The two parts are joined with nothing in between, so storeDetailsAddress has to end exactly
    // where the id begins.
    OpenURL(storeDetailsAddress + applicationId);
}

void GameManagerCheff::moreapp() {
    // Looked up at the time of the press, so the link comes from the configuration object that
    // exists then.
    const game::RemoteConfigurationSetting* config = game::RemoteConfigurationSetting::instance.Get();
    if (!config) {
        engine::Log::WarnOnce("GameManagerCheff.NoConfig.MoreApps",
                              "GameManagerCheff: moreapp: no remote configuration; nothing opened");
        return;
    }
    OpenURL(config->MoreApps);
}

// Common exit for event names, used by the mode buttons and the scene flow as well. The string is
// a by-value copy, so it can be moved on to the logger.
void GameManagerCheff::AnalyticsEventCall(std::string call) {
    world().analytics().LogEvent(std::move(call));
}

void GameManagerCheff::ReflectSounds(engine::TypeBuilder<GameManagerCheff>& t) {
    using G = GameManagerCheff;
    t.Field("catMat", &G::catMat)
        .Field("CatTex", &G::CatTex)
        .Field("SkinsFlare", &G::SkinsFlare)
        .Field("SelectedTex", &G::SelectedTex)
        .Field("changeskinBtn", &G::changeskinBtn)
        .Field("BtnAudioSource", &G::BtnAudioSource)
        .Field("FootStepsAudioSource", &G::FootStepsAudioSource)
        .Field("ItemAudioSource", &G::ItemAudioSource)
        .Field("BtnSound", &G::BtnSound)
        .Field("ItemThrow", &G::ItemThrow)
        .Field("SlapAudio", &G::SlapAudio)
        .Field("laughSound", &G::laughSound)
        .Field("catJump", &G::catJump)
        .Field("ItemDrop", &G::ItemDrop)
        .Field("CatPunch", &G::CatPunch)
        .Field("CatDie", &G::CatDie)
        .Field("punchSound", &G::punchSound)
        .Field("ItenGrab", &G::ItenGrab)
        .Field("storeDetailsAddress", &G::storeDetailsAddress)
        .Field("applicationId", &G::applicationId);
    // The registered name "PlayBtnSound" leads to PlayBtnSoundAt, which takes a clip path as text;
    // the version taking a loaded clip is not registered and serves the code in this class.
    t.Op("SelectSkin", &G::SelectSkin)
        .Op("ChangeSkin", &G::ChangeSkin)
        .Op("PlayBtnSound", &G::PlayBtnSoundAt)
        .Op("PlayPopSound", &G::PlayPopSound)
        .Op("PunchSound", &G::PunchSound)
        .Op("LaughSound", &G::LaughSound)
        .Op("CAtJumpSound", &G::CAtJumpSound)
        .Op("ItemDropSound", &G::ItemDropSound)
        .Op("CatPunchSound", &G::CatPunchSound)
        .Op("SlapSound", &G::SlapSound)
        .Op("CatDieSound", &G::CatDieSound)
        .Op("ItemThrowSound", &G::ItemThrowSound)
        .Op("ItemGrabSound", &G::ItemGrabSound)
        .Op("FootStepsSound", &G::FootStepsSound)
        .Op("DisableSteps", &G::DisableSteps)
        .Op("AngryFemaleSound", &G::AngryFemaleSound)
        .Op("OpenURL", &G::OpenURL)
        .Op("rateuslink", &G::rateuslink)
        .Op("moreapp", &G::moreapp)
        .Op("AnalyticsEventCall", &G::AnalyticsEventCall);
}

}  // namespace ChefMouse
