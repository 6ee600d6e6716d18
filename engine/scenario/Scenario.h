// Scenario: the small text format that drives a headless world from outside (docs/scenarios.md).
// One command a line, `#` starts a comment, double-quoted strings, paths are object names joined by
// '/' from a scene root (or `*`: the object of the first component of the named type). Expectations
// count as passed or failed; the run ends with "N passed, N failed".
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/World.h"

namespace engine {

struct ScenarioToken {
    std::string text;
    bool quoted = false;
};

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
    // A command handler: returns false with `error` set when the command could not run.
    using Handler = std::function<bool(ScenarioRunner&, const ScenarioLine&, std::string& error)>;

    ScenarioRunner(World& world, std::ostream& out);

    // Extra commands from other layers (ads, configuration, input). The first token is the name.
    static void AddCommand(std::string name, Handler handler);

    // Runs every line; returns the number of failures (expectations and commands).
    int RunFile(const std::filesystem::path& file);
    int Run(const std::string& text, const std::string& fileName = "<scenario>");

    void SetQuiet(bool quiet) { quiet_ = quiet; }
    World& world() { return world_; }
    float frameTime() const { return dt_; }
    int passed() const { return passed_; }
    int failed() const { return failed_; }

    // Records an expectation's outcome (used by commands added from other layers).
    void Expect(const ScenarioLine& line, bool ok, const std::string& expected, const std::string& actual);

    // Helpers for command handlers.
    GameObject* ResolvePath(const std::string& path, const std::string& componentType, std::string& error);
    Component* ResolveComponent(const std::string& path, const std::string& componentType, std::string& error);

private:
    bool Execute(const ScenarioLine& line, std::string& error);
    bool ExpectCommand(const ScenarioLine& line, std::string& error);
    bool ClockCommand(const ScenarioLine& line, std::string& error);
    // The object a component's reference field points at, for textof, activeof and fillof: the first
    // component of the type in the scene; `object` is null when the field refers to nothing.
    bool ObjectOfField(const std::string& dotted, GameObject*& object, std::string& error);
    // Numbers compare within `eps`.
    bool Compare(const Value& actual, const std::string& op, const Value& expected, double eps = 1e-4) const;
    static constexpr double kEventEps = 1e-9;

    World& world_;
    std::ostream& out_;
    std::string file_;
    float dt_ = 1.0f / 60.0f;
    bool quiet_ = false;
    int passed_ = 0;
    int failed_ = 0;
    size_t logStart_ = 0;
    size_t eventStart_ = 0;
};

}  // namespace engine
