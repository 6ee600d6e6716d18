// The one JSON reader of the render module: material files.
#include <filesystem>
#include <string>

#include "engine/core/Value.h"
#include "engine/data/JsonValue.h"

namespace engine {

bool ReadMaterialFile(const std::filesystem::path& file, Value& out, std::string& error) {
    nlohmann::json doc;
    if (!ReadJsonFile(file, doc, error)) return false;
    out = JsonToValue(doc);
    return true;
}

}  // namespace engine
