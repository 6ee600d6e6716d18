/*
 * Turns scenario text into tokenised lines and runs them one after another against a World. The
 * whole text is parsed before the first line runs, so a syntax error means that nothing is
 * executed. Each line is matched by name to an entry of the shared command table, whose handler
 * gets the runner back and uses its resolvers and Expect. Handlers report in two ways: false with
 * an error for a command that could not run, or a call to Expect for a checked outcome; both feed
 * the same failure count. A failure does not stop the run.
 */
#include "engine/scenario/Scenario.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/scenario/ScenarioCommands.h"

namespace engine {

namespace {

// Rebuilds the text from a token onwards for error messages, with single spaces and without the
// original quotes.
std::string Join(const ScenarioLine& line, size_t from) {
    std::string s;
    for (size_t i = from; i < line.tokens.size(); ++i) s += (i > from ? " " : "") + line.tokens[i].text;
    return s;
}

}  // namespace

// Appends to out without clearing it and stops at the first bad line, leaving the lines before it
// in out.
bool ParseScenario(const std::string& text, std::vector<ScenarioLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so that reported numbers match the file.
        ++number;
        // getline leaves the carriage return of a CRLF file in place, where it would end up in the
        // last token and in the echoed source.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScenarioLine line;
        line.number = number;
        line.source = raw;
        if (!Tokenize(raw, line.tokens, error, true)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
        // Lines without tokens are dropped here, which is what lets Execute read t[0] unchecked.
        if (!line.tokens.empty()) out.push_back(std::move(line));
    }
    return true;
}

// The order of the tests decides the type. Quotes win over everything, so "5" in quotes stays a
// string, and integers are tried before general numbers so that a bare 5 becomes an integer.
Value TokenValue(const ScenarioToken& token) {
    if (token.quoted) return Value(token.text);
    if (token.text == "true") return Value(true);
    if (token.text == "false") return Value(false);
    std::string ignored;
    int64_t i;
    if (ParseInteger(token.text, i, ignored)) return Value(i);
    double d;
    if (ParseNumber(token.text, d, ignored)) return Value(d);
    return Value(token.text);
}

bool SplitDotted(const std::string& s, std::string& type, std::string& member, std::string& error) {
    // At the last dot: type names may hold dots ("GrannyCat.PlayerSelection.Buy").
    size_t dot = s.rfind('.');
    // Rejects a missing dot as well as an empty half: `Buy`, `.Buy` and `Shop.` all fail, and type
    // and member are then left unchanged.
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) {
        error = "expected COMPONENT.NAME, got \"" + s + "\"";
        return false;
    }
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

bool IsCompareOp(const std::string& s) {
    return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// Keeps references to the world and the stream, so both must outlive the runner. The registration
// call has to tolerate being repeated, since every runner and ScenarioCommands::Print make it and
// a duplicate name aborts.
ScenarioRunner::ScenarioRunner(World& world, std::ostream& out) : world_(world), out_(out) {
    RegisterCoreScenarioCommands();
}

// A kind that was not registered when the run began has no entry and starts at 0, so all of its
// records count.
size_t ScenarioRunner::RecordStart(const std::string& kind) const {
    auto it = recordStart_.find(kind);
    return it == recordStart_.end() ? 0 : it->second;
}

// A file that cannot be read counts as one failure and still prints the totals, so the caller gets
// a nonzero result.
int ScenarioRunner::RunFile(const std::filesystem::path& file) {
    // With an error code the folder test does not throw; if it fails it answers false, and opening
    // the file decides.
    std::error_code ec;
    // A folder opens as a stream with nothing in it: that must not pass as an empty scenario.
    const bool folder = std::filesystem::is_directory(file, ec);
    std::ifstream in;
    if (!folder) in.open(file);
    if (folder || !in) {
        out_ << file.string()
             << (folder ? ": is a folder, not a scenario file\n" : ": cannot open scenario\n");
        ++failed_;
        out_ << passed_ << " passed, " << failed_ << " failed\n";
        return failed_;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Run(ss.str(), file.string());
}

// The counters are not reset, so several runs on one runner add up, and both the printed totals
// and the return value cover all of them. Start time and record counts are taken afresh for each
// run.
int ScenarioRunner::Run(const std::string& text, const std::string& fileName) {
    file_ = fileName;
    startTime_ = world_.time().time;
    // Taken before any line runs, so that records left from earlier activity in the same world do
    // not satisfy this scenario's expectations.
    for (const ScenarioRecordKind& kind : ScenarioRecordKinds()) recordStart_[kind.name] = kind.count(world_);
    std::vector<ScenarioLine> lines;
    std::string error;
    if (!ParseScenario(text, lines, error)) {
        out_ << file_ << ": " << error << "\n";
        ++failed_;
    } else {
        for (const ScenarioLine& line : lines) {
            // The line is echoed before it runs, so whatever its handler prints appears beneath
            // it.
            if (!quiet_)
                out_ << "[" << Format::Shortest(float(world_.time().unscaledTime)) << "s] " << line.source
                     << "\n";
            // A handler may leave text in error and still return true; clearing keeps it out of
            // the next line's report.
            error.clear();
            if (!Execute(line, error)) {
                ++failed_;
                out_ << file_ << ":" << line.number << ": " << error << "\n";
            }
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_;
}

bool ScenarioRunner::Execute(const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    // Only a bare `expect` starts an expectation; in quotes it is looked up as a one-word command.
    const bool expectation = t[0].text == "expect" && !t[0].quoted;
    if (expectation && t.size() < 2) {
        error = "usage: expect WHAT ...";
        return false;
    }
    const size_t nameWords = expectation ? 2 : 1;
    const std::string name = expectation ? "expect " + t[1].text : t[0].text;
    const ScenarioCommand* command = ScenarioCommands::Find(name);
    if (!command) {
        error = expectation ? "unknown expectation \"" + t[1].text + "\" (" + Join(line, 1) + ")"
                            : "unknown command \"" + t[0].text + "\"";
        return false;
    }
    // `expect position P 1 2 3 within 0.1` has eight tokens, two of them the name, which leaves
    // six arguments. A negative maxArgs means no upper limit.
    const int args = int(t.size() - nameWords);
    if (args < command->minArgs || (command->maxArgs >= 0 && args > command->maxArgs)) {
        error = "usage: " + command->usage;
        return false;
    }
    return command->handler(*this, line, error);
}

// A pass is only counted; a failure also prints the source line with both values. A handler that
// calls this should return true, or the failure is counted twice.
void ScenarioRunner::Expect(const ScenarioLine& line, bool ok, const std::string& expected,
                            const std::string& actual) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << file_ << ":" << line.number << ": FAILED " << line.source << "\n    expected: " << expected
         << "\n    actual:   " << actual << "\n";
}

GameObject* ScenarioRunner::ResolvePath(const std::string& path, const std::string& componentType,
                                        std::string& error) {
    if (path == "*") {
        if (componentType.empty()) {
            error = "`*` needs a component type (`* TYPE`)";
            return nullptr;
        }
        Component* c = world_.FindComponentByTypeName(componentType, true);
        if (!c) {
            error = "no " + componentType + " in the active scene";
            return nullptr;
        }
        return &c->gameObject();
    }
    GameObject* o = world_.FindPath(path);
    if (!o) error = "no object at path \"" + path + "\"";
    return o;
}

// For `*` the first object with the type is found, then the component is fetched from that object.
Component* ScenarioRunner::ResolveComponent(const std::string& path, const std::string& componentType,
                                            std::string& error) {
    GameObject* o = ResolvePath(path, componentType, error);
    if (!o) return nullptr;
    Component* c = o->GetComponent(componentType);
    if (!c) error = "\"" + path + "\" has no " + componentType;
    return c;
}

// With at 2, PATH gives next 3 and `* TYPE` gives next 4. next may equal the token count, so
// callers must check it before reading that token.
GameObject* ScenarioRunner::ResolveTarget(const ScenarioLine& line, size_t at, size_t& next,
                                          std::string& error) {
    const auto& t = line.tokens;
    if (at >= t.size()) {
        error = "missing PATH";
        return nullptr;
    }
    if (t[at].text == "*" && !t[at].quoted) {
        next = at + 2;
        if (at + 1 >= t.size()) {
            error = "`*` needs a component type (`* TYPE`)";
            return nullptr;
        }
        return ResolvePath("*", t[at + 1].text, error);
    }
    next = at + 1;
    return ResolvePath(t[at].text, "", error);
}

// False means a malformed name, no such component or no such field. True may still come with a
// null object, so callers have to check both.
bool ScenarioRunner::ObjectOfField(const std::string& dotted, GameObject*& object, std::string& error) {
    std::string type, field;
    if (!SplitDotted(dotted, type, field, error)) return false;
    Component* c = world_.FindComponentByTypeName(type, true);
    if (!c) {
        error = "no " + type + " in the active scene";
        return false;
    }
    const FieldInfo* f = c->type().FindField(field);
    if (!f) {
        error = type + " has no field \"" + field + "\"";
        return false;
    }
    // The field is read as a path string and looked up in the world; a non-string value or a path
    // that finds nothing gives null.
    Value path = f->get(*c);
    object = path.IsString() ? world_.FindPath(path.AsString()) : nullptr;
    return true;
}

bool ScenarioRunner::Compare(const Value& actual, const std::string& op, const Value& expected, double kEps) {
    // The margin widens ==, <= and >= and narrows !=, < and >, so == and < cannot both hold. With
    // a margin of 0.1, 4.95 equals 5 and is not less than it.
    if (actual.IsNumber() && expected.IsNumber()) {
        double a = actual.AsNumber(), e = expected.AsNumber();
        if (op == "==") return std::abs(a - e) <= kEps;
        if (op == "!=") return std::abs(a - e) > kEps;
        if (op == "<") return a < e - kEps;
        if (op == "<=") return a <= e + kEps;
        if (op == ">") return a > e + kEps;
        if (op == ">=") return a >= e - kEps;
        return false;
    }
    // Other values, including a number against a string, have no order here: <, <=, > and >= give
    // false.
    if (op == "==") return actual == expected;
    if (op == "!=") return !(actual == expected);
    return false;
}

}  // namespace engine
