// Screenshots: RGBA pixels (rows from the top) written as a PNG file through stb_image_write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Status.h"

namespace engine::gl {

// Creates the file's folder when missing. A failure names the file that cannot be written.
Status WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, glm::ivec2 size);

}  // namespace engine::gl
