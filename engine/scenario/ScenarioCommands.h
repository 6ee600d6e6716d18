// ScenarioCommands: the one table of scenario commands. The engine's commands and each game's
// extensions are added the same way, once, by name; the runner dispatches through it, `prank
// --list-commands` prints it, and a test checks that docs/scenarios.md lists every entry as printed.
// Adding a name twice is a programming error and stops the program.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/Scenario.h"

namespace engine {

struct ScenarioCommand {
    std::string name;     // the first word, or "expect WHAT" for an expectation
    std::string usage;    // the whole command line as the reader writes it, alternatives joined by " | "
    std::string summary;  // what it does, one line
    int minArgs = 0;      // words after the name
    int maxArgs = -1;     // -1: any number
    ScenarioRunner::Handler handler;
    std::string section = "Commands";  // heading it is listed under
};

class ScenarioCommands {
public:
    static void Add(ScenarioCommand command);
    // By name: "wait", "expect pref". Null when there is none.
    static const ScenarioCommand* Find(std::string_view name);
    // In the order they were added (the engine's core set first).
    static std::vector<const ScenarioCommand*> All();
    // Markdown, one block per section: a "### SECTION" heading and a code block of "USAGE  SUMMARY"
    // lines. docs/scenarios.md holds this text between its "commands" markers.
    static void Print(std::ostream& out);
};

// For handlers: sets `error` and returns false, so a handler can `return CommandFail(error, "...")`.
bool CommandFail(std::string& error, std::string message);
// `true` or `false`, bare; anything else fails with `usage: USAGE`.
bool ReadFlag(const ScenarioToken& token, bool& out, const std::string& usage, std::string& error);
inline const char* FlagWord(bool b) {
    return b ? "true" : "false";
}
// PATH or `*` for a command whose component type is known: the component of type T.
template <typename T>
T* ResolveComponentOf(ScenarioRunner& runner, const std::string& path, std::string& error) {
    return static_cast<T*>(runner.ResolveComponent(path, std::string(T::kTypeName), error));
}

// The runner's own commands (store ... aim, active) and expectations; every runner adds them once.
void RegisterCoreScenarioCommands();

// A kind of record that something happened (log lines, analytics events, opened addresses, ...).
// Adding one gives the scenario both `expect NAME "TEXT"` and `expect noNAME "TEXT"`, counting
// only records made since the scenario started.
struct ScenarioRecordKind {
    std::string name;         // "event": `expect event` and `expect noevent`
    std::string argument;     // "\"NAME\"" in the usage
    std::string summary;      // of the positive form: "an analytics event was sent since the start"
    std::string noSummary;    // of the negative form
    std::string expected;     // message prefix, found wanted: "event" -> expected: event "X"
    std::string unexpected;   // message prefix, none wanted: "no event"
    std::string foundWord;    // actual when found: "sent"
    std::string missingWord;  // actual when not found: "not sent"
    std::function<size_t(World&)> count;
    std::function<bool(World&, size_t index, const std::string& text)> matches;
};
void AddScenarioRecordKind(ScenarioRecordKind kind);
// Kinds added so far (the runner notes where each starts).
const std::vector<ScenarioRecordKind>& ScenarioRecordKinds();

// What `expect playing` reads: a component type that plays (sound sources, effects), added by the
// module that owns it.
struct ScenarioPlayable {
    std::string typeName;
    std::function<bool(const Component&)> isPlaying;
};
void AddScenarioPlayable(ScenarioPlayable playable);
const std::vector<ScenarioPlayable>& ScenarioPlayables();

}  // namespace engine
