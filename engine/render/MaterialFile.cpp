// The one JSON reader of the render module: material files.
#include <filesystem>
#include <string>

#include "engine/core/Status.h"
#include "engine/core/Value.h"
#include "engine/data/JsonValue.h"

namespace engine {

Result<Value> ReadMaterialFile(const std::filesystem::path& file) {
    Result<nlohmann::json> doc = ReadJsonFile(file);
    if (!doc.ok) return Status::Fail(std::move(doc.message));
    // The content generator's note that the file is written by a tool: not a material key.
    if (doc->is_object() && doc->contains("generated")) {
        if (!(*doc)["generated"].is_string())
            return Status::Fail(file.string() + ": \"generated\" must be a string");
        doc->erase("generated");
    }
    return JsonToValue(doc.value);
}

}  // namespace engine
