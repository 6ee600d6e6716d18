// The desktop's audio device: SDL2 audio, mixing the voices in SDL's callback on its audio thread.
// The voice list is shared with that thread under SDL's device lock; the game thread changes it only
// in Sync, once a frame, and clips are released on the game thread, never in the callback.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Status.h"

namespace engine {

// Opens the default output; when none opens (no sound card, a headless machine) falls back to SDL's
// "dummy" driver, which consumes audio at real-time speed without a device. Fails when even that fails
// or the engine was built without SDL2. Initialises SDL's audio subsystem only; the device's
// destruction closes it again.
Result<std::unique_ptr<AudioDevice>> OpenSdlAudioDevice();

}  // namespace engine
