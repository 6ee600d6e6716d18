// GlTextures: the GPU copies of the content's images (material textures and UI sprites), loaded on
// first use from the content folder through stb_image and kept by content path. A picture that cannot
// be read is logged once and drawn as plain white, so a missing file shows as untextured, not absent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace engine::gl {

class GlTextures {
public:
    explicit GlTextures(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GL texture name for a content path; the white texture for a path that cannot be loaded.
    uint32_t Get(std::string_view path);
    // Same, and fills in the asset's pixel size once loaded.
    uint32_t Get(Texture& texture);
    uint32_t white();

    struct Entry {
        uint32_t id = 0;  // the white texture when the file could not be loaded
        int width = 0;    // [Units: px] 0 when not loaded
        int height = 0;
    };
    const Entry& Load(std::string_view path);

private:
    std::filesystem::path contentDir_;
    std::map<std::string, Entry, std::less<>> entries_;
    uint32_t white_ = 0;
};

}  // namespace engine::gl
