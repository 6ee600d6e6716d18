// Scenario: the small text format that drives a headless world from outside (docs/scenarios.md).
// One command a line, `#` starts a comment, double-quoted strings, paths are object names joined by
// '/' from a scene root (or `*`: the object of the first component of the named type). Every command
// comes from the one table in ScenarioCommands.h. Expectations count as passed or failed; the run
// ends with "N passed, N failed".
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Tokenizer.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"

namespace engine {

using ScenarioToken = CommandToken;

struct ScenarioLine {
    int number = 0;
    std::string source;
    std::vector<ScenarioToken> tokens;
};

// Splits a scenario into command lines; false with `error` naming the line for an unclosed string.
bool ParseScenario(const std::string& text, std::vector<ScenarioLine>& out, std::string& error);

// A token as an argument value: true/false, integers, numbers, "strings"; any other bare word is a
// string (object paths).
Value TokenValue(const ScenarioToken& token);

class ScenarioRunner {
public:
    // A command handler: returns false with `error` set when the command could not run. The runner
    // has checked the number of arguments against the command's table entry.
    using Handler = std::function<bool(ScenarioRunner&, const ScenarioLine&, std::string& error)>;

    ScenarioRunner(World& world, std::ostream& out);

    // Runs every line; returns the number of failures (expectations and commands).
    int RunFile(const std::filesystem::path& file);
    int Run(const std::string& text, const std::string& fileName = "<scenario>");

    void SetQuiet(bool quiet) { quiet_ = quiet; }
    World& world() { return world_; }
    std::ostream& out() { return out_; }
    float frameTime() const { return dt_; }
    void SetFrameTime(float dt) { dt_ = dt; }
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // How many records of a kind (ScenarioRecordKind) there were when the scenario started.
    size_t RecordStart(const std::string& kind) const;
    // [Units: s] game time when the scenario started (animator timelines are read from here on).
    double startTime() const { return startTime_; }

    // Records an expectation's outcome (used by commands added from other layers).
    void Expect(const ScenarioLine& line, bool ok, const std::string& expected, const std::string& actual);

    // The one resolver for object arguments: PATH is an object path, or `*` for the object of the
    // first component of `componentType` in the scene (depth-first, inactive objects included).
    GameObject* ResolvePath(const std::string& path, const std::string& componentType, std::string& error);
    Component* ResolveComponent(const std::string& path, const std::string& componentType,
                                std::string& error);
    // An object argument at token `at`: PATH, or `* TYPE` (two tokens). `next` is the token after it.
    GameObject* ResolveTarget(const ScenarioLine& line, size_t at, size_t& next, std::string& error);
    // The object a component's reference field points at, for textof, activeof and fillof: the first
    // component of the type in the scene; `object` is null when the field refers to nothing.
    bool ObjectOfField(const std::string& dotted, GameObject*& object, std::string& error);
    // Numbers compare within 1e-4; other values by equality (== and != only).
    static bool Compare(const Value& actual, const std::string& op, const Value& expected);

private:
    bool Execute(const ScenarioLine& line, std::string& error);

    World& world_;
    std::ostream& out_;
    std::string file_;
    float dt_ = 1.0f / 60.0f;
    bool quiet_ = false;
    int passed_ = 0;
    int failed_ = 0;
    std::map<std::string, size_t, std::less<>> recordStart_;
    double startTime_ = 0;
};

// "COMPONENT.NAME" split at the last dot (type names may hold dots).
bool SplitDotted(const std::string& s, std::string& type, std::string& member, std::string& error);
bool IsCompareOp(const std::string& s);

}  // namespace engine
