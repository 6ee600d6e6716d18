// JSON helpers for the few translation units that read data files (scenes, prefabs, build lists,
// materials, animation controllers). Only those include nlohmann/json: it is slow to compile.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Status.h"
#include "engine/core/Value.h"

namespace engine {

// A JSON value as an engine Value (numbers keep integer or float kind; null for anything else).
Value JsonToValue(const nlohmann::json& j);

// [Limit: levels] the deepest nesting of arrays and objects a data file may have.
constexpr int kMaxJsonDepth = 256;

// Reads and parses a file; a failure names the file (and the line and column of a syntax error).
// Never throws: numbers out of range and nesting past kMaxJsonDepth are failures too.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
