/*
 * Keeps the process-wide lists that the scenario runner works from: commands, kinds of records and
 * playable component types. Other layers add to them at startup, and the runner then finds a
 * command by name and calls its handler. A record kind is stored once but also produces two
 * commands, which look the kind up again when they run. Kinds should be added before a run starts,
 * because the run notes their starting counts at that moment.
 */
#include "engine/scenario/ScenarioCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace engine {

namespace {

// A deque keeps the entries where they are as more are added, so Find's pointers stay valid.
std::deque<ScenarioCommand>& Table() {
    // Built on first use, so registering from another file's static initialiser does not depend on
    // initialisation order.
    static std::deque<ScenarioCommand> table;
    return table;
}

// A vector may move its entries when one is added, so pointers to them must not be kept across
// registrations.
std::vector<ScenarioRecordKind>& RecordKinds() {
    static std::vector<ScenarioRecordKind> kinds;
    return kinds;
}

// Usage column width in the listing; a longer usage puts its summary on the next line.
constexpr size_t kUsageColumn = 44;

}  // namespace

void ScenarioCommands::Add(ScenarioCommand command) {
    if (Find(command.name)) {
        // Two layers claiming one name would silently shadow each other's command.
        std::fprintf(stderr,
                     "ScenarioCommands::Add: \"%s\" is already a scenario command; give the new one "
                     "another name, or register each layer's commands once\n",
                     command.name.c_str());
        std::abort();
    }
    // Ensures that usage errors and the listing have some text to show.
    if (command.usage.empty()) command.usage = command.name;
    Table().push_back(std::move(command));
}

// Exact match by linear search, null when unknown. Entries are not removed, so the pointer stays
// usable.
const ScenarioCommand* ScenarioCommands::Find(std::string_view name) {
    for (const ScenarioCommand& c : Table())
        if (c.name == name) return &c;
    return nullptr;
}

// In order of registration.
std::vector<const ScenarioCommand*> ScenarioCommands::All() {
    std::vector<const ScenarioCommand*> all;
    for (const ScenarioCommand& c : Table()) all.push_back(&c);
    return all;
}

void ScenarioCommands::Print(std::ostream& out) {
    // Lets the listing work without a runner having been created.
    RegisterCoreScenarioCommands();
    // The runner's own sections first, whoever registered first.
    std::vector<std::string> sections{"Commands", "Expectations"};
    // Further sections follow in the order in which their first command was registered.
    for (const ScenarioCommand& c : Table())
        if (std::find(sections.begin(), sections.end(), c.section) == sections.end())
            sections.push_back(c.section);
    for (size_t s = 0; s < sections.size(); ++s) {
        out << (s ? "\n" : "") << "### " << sections[s] << "\n\n```\n";
        for (const ScenarioCommand& c : Table()) {
            if (c.section != sections[s]) continue;
            // Keeps at least two spaces between the columns: a usage of 42 characters still fits
            // on the line, one of 43 wraps.
            if (c.usage.size() + 2 <= kUsageColumn)
                out << c.usage << std::string(kUsageColumn - c.usage.size(), ' ') << c.summary << "\n";
            else
                out << c.usage << "\n" << std::string(kUsageColumn, ' ') << c.summary << "\n";
        }
        out << "```\n";
    }
}

// Returns false in every case, so a handler can set the error and leave in one statement.
bool CommandFail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Accepts only the bare words; a quoted "true" is refused. Pass usage without the "usage: "
// prefix, which is added here. out is unchanged on failure.
bool ReadFlag(const ScenarioToken& token, bool& out, const std::string& usage, std::string& error) {
    if (token.quoted || (token.text != "true" && token.text != "false"))
        return CommandFail(error, "usage: " + usage);
    out = token.text == "true";
    return true;
}

// A kind named `url` yields `expect url` and `expect nourl`, each taking one argument.
void AddScenarioRecordKind(ScenarioRecordKind kind) {
    for (bool positive : {true, false}) {
        ScenarioCommand c;
        c.name = std::string("expect ") + (positive ? "" : "no") + kind.name;
        c.usage = c.name + " " + kind.argument;
        c.summary = positive ? kind.summary : kind.noSummary;
        c.minArgs = 1;
        c.maxArgs = 1;
        c.section = "Expectations";
        // The handler keeps its own copy of the name, since kind is moved away at the end of this
        // function.
        const std::string name = kind.name;
        c.handler = [name, positive](ScenarioRunner& runner, const ScenarioLine& line, std::string&) {
            // Looked up on each call because the list may have moved since registration. The kind
            // is stored right after its commands, so the search finds it.
            const ScenarioRecordKind* k = nullptr;
            for (const ScenarioRecordKind& each : ScenarioRecordKinds())
                if (each.name == name) k = &each;
            const std::string& text = line.tokens[2].text;
            World& world = runner.world();
            const size_t end = k->count(world);
            bool found = false;
            // Only records added since the run began are scanned: with a start of 2 and five
            // records now, indexes 2, 3 and 4.
            for (size_t i = std::min(runner.RecordStart(name), end); i < end && !found; ++i)
                found = k->matches(world, i, text);
            // One scan serves both commands: the positive form passes on a match, the `no` form on
            // its absence.
            runner.Expect(line, found == positive,
                          (positive ? k->expected : k->unexpected) + " \"" + text + "\"",
                          found ? k->foundWord : k->missingWord);
            return true;
        };
        ScenarioCommands::Add(std::move(c));
    }
    // Has to follow the loop, which still reads the fields that this move empties.
    RecordKinds().push_back(std::move(kind));
}

namespace {
std::vector<ScenarioPlayable>& Playables() {
    static std::vector<ScenarioPlayable> playables;
    return playables;
}
}  // namespace

// Unlike commands, playables are not checked for duplicates.
void AddScenarioPlayable(ScenarioPlayable playable) {
    Playables().push_back(std::move(playable));
}

// The order of this list is the order of the type names in the error of `expect playing`.
const std::vector<ScenarioPlayable>& ScenarioPlayables() {
    return Playables();
}

const std::vector<ScenarioRecordKind>& ScenarioRecordKinds() {
    return RecordKinds();
}

}  // namespace engine
