/*
 * Keeps the list of current voices, moves their positions forward and gives the device a full
 * snapshot of them. AudioSource starts, stops and pauses voices between updates; a start is
 * announced to the device at once, while the other changes reach it with the next snapshot.
 * OnUpdate removes finished voices before it syncs, so the device never receives them. Volume,
 * mute, pitch and loop are read from the source each time, which is why a source must outlive its
 * voices. The null device's log is also implemented here.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void NullAudioDevice::PrepareRecord(AudioPlayRecord& r) {
    r.clip.reserve(kRecordChars);
    r.clipPath.reserve(kRecordChars);
    r.source.reserve(kRecordChars);
}

void NullAudioDevice::OnPlay(const AudioPlayRecord& record) {
    AudioPlayRecord& r = log_.Next();
    // Assigned field by field so each slot keeps its buffers.
    r.clip.assign(record.clip);
    r.clipPath.assign(record.clipPath);
    r.source.assign(record.source);
    r.oneShot = record.oneShot;
    r.loop = record.loop;
    r.volume = record.volume;
    r.time = record.time;
    r.unscaledTime = record.unscaledTime;
}

int NullAudioDevice::CountPlays(std::string_view clip) const {
    return int(std::count_if(log_.begin(), log_.end(),
                             [&](const AudioPlayRecord& r) { return clip.empty() || r.clip == clip; }));
}

AudioSystem::AudioSystem(World& world) : WorldSystem(world) {
    voices_.reserve(kMaxVoices);
    sync_.reserve(kMaxVoices);
    record_.clip.reserve(NullAudioDevice::kRecordChars);
    record_.clipPath.reserve(NullAudioDevice::kRecordChars);
    record_.source.reserve(NullAudioDevice::kRecordChars);
    // Installs the null device, so device_ is set before any voice can start.
    SetDevice(nullptr);
}

AudioSystem::~AudioSystem() {
    voices_.clear();
    sync_.clear();
    device_.reset();
}

void AudioSystem::SetMasterVolume(float volume) {
    // The finite test comes first because clamp would pass NaN through. An infinite volume becomes
    // 0, not 1.
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // The cast gives null for any other kind of device, so nullDevice() follows the device in use.
    nullDevice_ = dynamic_cast<NullAudioDevice*>(device_.get());
    SyncDevice();  // the new device takes over what plays, from where it is
}

bool AudioSystem::UseSdlDevice() {
    Result<std::unique_ptr<AudioDevice>> sdl = OpenSdlAudioDevice();
    if (!sdl.ok) {
        Log::Error("Audio: cannot open SDL audio: " + sdl.message + "; staying on the " +
                   std::string(device_->name()) + " device");
        return false;
    }
    // The current device is replaced only after the new one has opened, so a failure above leaves
    // playback as it was.
    SetDevice(std::move(sdl.value));
    return true;
}

// voices

uint32_t AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot,
                                 float volumeScale) {
    assert(clip && "AudioSource checks for a clip before starting a voice");
    if (voices_.size() >= kMaxVoices) {
        // Voices are appended and erased in order, so the first one-shot found is the oldest. If
        // all are main clips, the oldest of those goes instead; its source then holds an id that
        // no longer matches a voice.
        auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
        if (victim == voices_.end()) victim = voices_.begin();
        if (!warnedVoices_) {
            warnedVoices_ = true;
            Log::Warning("Audio: more than " + std::to_string(kMaxVoices) +
                         " voices at once; the oldest one-shot is cut off");
        }
        voices_.erase(victim);
    }
    Voice v;
    v.id = nextId_++;
    // When the counter wraps after 4294967295 it skips 0, which stands for "no voice" in
    // AudioSource and for "finished" in OnUpdate.
    if (nextId_ == 0) nextId_ = 1;
    v.source = &source;
    v.clip = std::move(clip);
    v.oneShot = oneShot;
    // There is no upper limit: a scale of 2 lifts a source at volume 0.5 to full gain. Negative
    // and non-finite scales give silence.
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    // Outside a frame startFrame keeps its -1, so the voice advances at the next update.
    if (world().InFrame()) v.startFrame = world().time().frameCount;
    voices_.push_back(v);

    AudioPlayRecord& r = record_;  // reused, so its strings keep their buffers
    r.clip.assign(v.clip->name());
    r.clipPath.assign(v.clip->path());
    source.gameObject().PathInto(r.source);
    r.oneShot = oneShot;
    // LoopOf and GainOf read the voice's source, one-shot flag and scale, so these must be filled
    // in by now.
    r.loop = LoopOf(v);
    r.volume = GainOf(v);
    r.time = world().time().time;
    r.unscaledTime = world().time().unscaledTime;
    device_->OnPlay(r);
    return v.id;
}

void AudioSystem::StopVoice(uint32_t id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::StopVoices(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void AudioSystem::PauseVoices(const AudioSource& source, bool paused) {
    for (Voice& v : voices_)
        if (v.source == &source) v.paused = paused;
}

const AudioSystem::Voice* AudioSystem::Find(uint32_t id) const {
    if (id == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

bool AudioSystem::IsPlaying(uint32_t id) const {
    const Voice* v = Find(id);
    // Reflects only the pause set by the source; a voice held by the global pause still counts as
    // playing.
    return v && !v->paused;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source && !v.paused; });
}

double AudioSystem::VoiceTime(uint32_t id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0.0;
}

float AudioSystem::GainOf(const Voice& v) const {
    const AudioSource& s = *v.source;
    if (s.mute) return 0;
    float volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
    // For example, volume 0.5, scale 0.8 and master 0.5 give a gain of 0.2.
    return volume * v.volumeScale * masterVolume_;
}

bool AudioSystem::LoopOf(const Voice& v) const {
    // A one-shot ignores its source's loop setting and so comes to an end.
    return !v.oneShot && v.source->loop;
}

// frame

void AudioSystem::OnUpdate(float /*dt*/) {
    // Sounds run on unscaled time: time scale 0 does not stop them, the global pause does.
    const Time& time = world().time();
    const double step = double(time.unscaledDeltaTime);
    if (!paused_ && step > 0) {
        for (Voice& v : voices_) {
            // A voice started earlier in this frame must not be charged for time that passed
            // before it existed; with a step of 0.016 s it would otherwise begin 0.016 s into the
            // clip.
            if (v.paused || v.startFrame == time.frameCount) continue;
            float pitch = v.source->pitch;
            // Positions count clip seconds, not real ones: at pitch 2 a step of 0.016 s advances
            // 0.032 s. A negative or non-finite pitch holds the voice in place.
            v.position += step * double(std::isfinite(pitch) ? std::max(pitch, 0.0f) : 0.0f);
            double length = double(v.clip->frames()) / double(v.clip->sampleRate());
            if (v.position < length) continue;
            if (LoopOf(v))
                v.position = std::fmod(v.position, length);
            else
                v.id = 0;  // ran to its end
        }
        // Finished voices are only marked inside the loop, since erasing there would invalidate
        // its iterators.
        std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
    }
    // Runs during the global pause too, because that is how the device learns of it and of volume
    // changes made meanwhile.
    SyncDevice();
}

void AudioSystem::SyncDevice() {
    if (!device_) return;
    sync_.clear();
    for (const Voice& v : voices_) {
        AudioVoice a;
        a.id = v.id;
        a.clip = v.clip;
        a.position = v.position;
        a.gain = GainOf(v);
        a.pitch = std::max(v.source->pitch, 0.0f);
        a.loop = LoopOf(v);
        // The two pauses stay separate in the system and are merged only for the device, so
        // lifting the global pause leaves voices paused by their source on hold.
        a.paused = v.paused || paused_;
        sync_.push_back(std::move(a));
    }
    device_->Sync(sync_);
}

}  // namespace engine
