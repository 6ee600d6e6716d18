// Animation controller files.
#include "engine/anim/AnimatorController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchDir();  // quiet logs
    // The path names no file written here; the text to parse is the input itself.
    engine::AnimatorController::Parse(fuzz::Text(data, size), "anim/fuzz.anim.json");
    engine::Log::Clear();
    return 0;
}
