#include "engine/services/Device.h"

#include "engine/core/Log.h"

namespace engine {

void Device::OpenURL(const std::string& url) {
    // The address comes from scene data; it is recorded and logged, never passed to a shell.
    openedUrls.push_back(url);
    Log::Info("Open URL: " + url);
}

}  // namespace engine
