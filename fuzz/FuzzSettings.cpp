// The desktop game's settings file.
#include "apps/common/AppOptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzz::ScratchDir() / "settings.json";
    fuzz::WriteFile(file, data, size);
    // Fresh options for each input, so settings read from one file cannot carry over into the
    // next.
    app::AppOptions options;
    app::ReadSettingsFile(file, options);
    return 0;
}
