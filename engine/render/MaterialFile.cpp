// The one JSON reader of the render module: material files.
#include <filesystem>
#include <string>

#include "engine/core/Value.h"
#include "engine/data/JsonValue.h"

namespace engine {

bool ReadMaterialFile(const std::filesystem::path& file, Value& out, std::string& error) {
    nlohmann::json doc;
    if (!ReadJsonFile(file, doc, error)) return false;
    // The content generator's note that the file is written by a tool: not a material key.
    if (doc.is_object() && doc.contains("generated")) {
        if (!doc["generated"].is_string()) {
            error = file.string() + ": \"generated\" must be a string";
            return false;
        }
        doc.erase("generated");
    }
    out = JsonToValue(doc);
    return true;
}

}  // namespace engine
