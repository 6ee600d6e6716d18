/*
 * Checks that the buffer covers the picture, makes the folder, then encodes; the first step that
 * fails returns its Status and ends the call.
 */
#include "engine/render/gl/Screenshot.h"

#include <stb_image_write.h>

namespace engine::gl {

Status WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() < size_t(size.x) * size_t(size.y) * 4)
        return Status::Fail(file.string() + ": no picture to write");
    std::error_code ec;
    // A bare file name has no folder to make, so ec stays clear.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Status::Fail(file.parent_path().string() + ": " + ec.message());
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4))
        return Status::Fail(file.string() + ": cannot be written");
    return Status::Ok();
}

}  // namespace engine::gl
