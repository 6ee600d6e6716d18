#include "engine/render/gl/Screenshot.h"

#include <stb_image_write.h>

namespace engine::gl {

bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, glm::ivec2 size,
              std::string& error) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < size_t(size.x) * size_t(size.y) * 4) {
        error = file.string() + ": no picture to write";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": " + ec.message();
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine::gl
