// Remote configuration answers (and the cache file, which holds the last answer), read with the
// typed reads the game uses.
#include "engine/services/remoteconfig/ConfigValues.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchDir();  // quiet logs
    if (auto values = engine::ConfigValues::Parse(fuzz::Text(data, size)); values.ok) {
        for (const char* key : {"a", "interval", "enabled", "mode"}) {
            values->GetBool(key, true);
            values->GetFloat(key, 1.0f, 0.0f);
            values->GetString(key, "x");
        }
    }
    engine::Log::Clear();
    return 0;
}
