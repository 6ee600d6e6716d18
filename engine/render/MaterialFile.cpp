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
    return JsonToValue(doc.value);
}

}  // namespace engine
