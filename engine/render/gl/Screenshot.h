// Screenshots: RGBA pixels (rows from the top) written as a PNG file through stb_image_write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::gl {

// Creates the file's folder when missing. False with `error` naming the file when it cannot be written.
bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, glm::ivec2 size,
              std::string& error);

}  // namespace engine::gl
