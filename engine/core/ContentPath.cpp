#include "engine/core/ContentPath.h"

#include <filesystem>

namespace engine {

bool CheckContentPath(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "empty path";
        return false;
    }
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        error = "\"" + std::string(path) + "\" must be relative to the content folder";
        return false;
    }
    for (const auto& part : p)
        if (part == "..") {
            error = "\"" + std::string(path) + "\" leaves the content folder";
            return false;
        }
    return true;
}

}  // namespace engine
