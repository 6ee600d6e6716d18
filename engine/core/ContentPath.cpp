/*
 * Checks a path by its text alone, without touching the disk.
 */
#include "engine/core/ContentPath.h"

#include <filesystem>
#include <string>

namespace engine {

Status CheckContentPath(std::string_view path) {
    if (path.empty()) return Status::Fail("empty path");
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return Status::Fail("\"" + std::string(path) + "\" must be relative to the content folder");
    // Compares whole parts: "a..b" passes, while "a/../b" fails although it would end up inside.
    for (const auto& part : p)
        if (part == "..") return Status::Fail("\"" + std::string(path) + "\" leaves the content folder");
    return Status::Ok();
}

}  // namespace engine
