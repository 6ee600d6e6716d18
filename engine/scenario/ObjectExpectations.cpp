// Expectations about one object's state: components' enabled flags, whether something on it plays,
// where it stands and which way it faces, and vector and colour fields. The modules add their own
// (`expect anim`, `expect clip`) and what counts as playing.
#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/scenario/ScenarioCommands.h"

namespace engine {

namespace {

// Files each command under the "Expectations" section of the listing. minArgs and maxArgs leave
// out the two name words, so `expect enabled PATH COMPONENT true` counts as three arguments.
void Add(const char* name, const char* usage, const char* summary, int minArgs, int maxArgs,
         ScenarioRunner::Handler handler) {
    ScenarioCommands::Add({name, usage, summary, minArgs, maxArgs, std::move(handler), "Expectations"});
}

// `PATH` or `*`, for commands whose component type is known.
std::string Vec(const glm::vec3& v) {
    return Format::Shortest(v.x) + " " + Format::Shortest(v.y) + " " + Format::Shortest(v.z);
}

// Reads the numbers at tokens [from, end) and an optional trailing `within D`.
bool NumbersWithin(const ScenarioLine& line, size_t from, std::vector<double>& values, double& tolerance,
                   bool& hasWithin, const char* what, std::string& error) {
    // With from 5, `expect field P C.F == 1 2 3 within 0.5` has ten tokens: token 8 is `within`,
    // so end drops to 8 and the values are 1, 2 and 3. Without `within` the tolerance is left
    // untouched, which lets a caller set its own default first.
    const auto& t = line.tokens;
    size_t end = t.size();
    // A quoted "within" is an ordinary value, not the keyword. The size test comes first because
    // end - 2 would wrap around or reach back into the command's own words on a short line.
    hasWithin = end >= from + 2 && t[end - 2].text == "within" && !t[end - 2].quoted;
    if (hasWithin) {
        if (!ParseNumber(t[end - 1].text, tolerance, error, "within D", 0)) return false;
        end -= 2;
    }
    values.clear();
    for (size_t i = from; i < end; ++i) {
        double v;
        if (!ParseNumber(t[i].text, v, error, what)) return false;
        values.push_back(v);
    }
    return true;
}

// The runner has already checked for exactly three arguments, so tokens 2 to 4 exist. A malformed
// flag is a command error, reported through the false return.
bool ExpectEnabled(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    bool want;
    if (!ReadFlag(t[4], want, "expect enabled PATH COMPONENT true|false", error)) return false;
    Component* c = runner.ResolveComponent(t[2].text, t[3].text, error);
    // A missing object or component is recorded as a failed expectation, with the resolver's
    // message as the actual value. Returning true afterwards matters: false would make the runner
    // count the same failure a second time.
    if (!c) {
        runner.Expect(line, false, t[4].text, error);
        error.clear();
        return true;
    }
    runner.Expect(line, c->enabled() == want, t[4].text, FlagWord(c->enabled()));
    return true;
}

// Resolves the target, then asks each registered playable kind that the object carries whether it
// plays. One playing kind is enough, so `false` passes only when all the kinds found on the object
// are idle.
bool ExpectPlaying(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    size_t next = 0;
    GameObject* o = runner.ResolveTarget(line, 2, next, error);
    if (!o) return false;
    // The flag must be the last token. For `PATH true` next is 3 of 4 tokens, for `* TYPE true` it
    // is 4 of 5; the argument range of two to three cannot tell `PATH true extra` from the second
    // form, so this check does. It also keeps tokens[next] in range.
    if (next != line.tokens.size() - 1) return CommandFail(error, "usage: expect playing PATH true|false");
    bool want;
    if (!ReadFlag(line.tokens[next], want, "expect playing PATH true|false", error)) return false;
    bool any = false, playing = false;
    std::string kinds;
    // The kind names are gathered along the way only for the error below, which then lists what
    // would have counted, joined by " or ".
    for (const ScenarioPlayable& p : ScenarioPlayables()) {
        kinds += (kinds.empty() ? "" : " or ") + p.typeName;
        if (const Component* c = o->GetComponent(p.typeName)) {
            any = true;
            playing |= p.isPlaying(*c);
        }
    }
    // An object with nothing playable is a command error rather than "not playing". Otherwise
    // `expect playing PATH false` would pass on an object that could not play at all.
    if (!any) return CommandFail(error, "\"" + o->Path() + "\" has no " + (kinds.empty() ? "player" : kinds));
    runner.Expect(line, playing == want, line.tokens[next].text, FlagWord(playing));
    return true;
}

// `PATH|* TYPE`, then exactly `count` numbers and `within D`.
GameObject* TargetNumbersWithin(ScenarioRunner& runner, const ScenarioLine& line, size_t count,
                                const char* usage, const char* what, std::vector<double>& v,
                                double& tolerance, std::string& error) {
    // A null return comes with error set. A non-null one guarantees that v holds exactly count
    // numbers and that a tolerance was given, so callers index v without checking.
    size_t next = 0;
    GameObject* o = runner.ResolveTarget(line, 2, next, error);
    if (!o) return nullptr;
    bool within = false;
    // next is 3 after PATH and 4 after `* TYPE`; the 2 stands for `within D`. A position therefore
    // needs 8 or 9 tokens in total.
    if (line.tokens.size() != next + count + 2) {
        CommandFail(error, usage);
        return nullptr;
    }
    if (!NumbersWithin(line, next, v, tolerance, within, what, error)) return nullptr;
    // The token count alone would accept five plain numbers for a position, since 3 + 2 is also 5.
    // In that case within is false and the usage error is given.
    if (!within || v.size() != count) {
        CommandFail(error, usage);
        return nullptr;
    }
    return o;
}

// The tolerance is a straight-line distance, not a limit on each axis: an object at 0.8 0.8 0 is
// about 1.13 from the origin, so it fails `0 0 0 within 1` although no axis is off by more than 1.
bool ExpectPosition(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    std::vector<double> v;
    double tolerance = 0;
    GameObject* o = TargetNumbersWithin(runner, line, 3, "usage: expect position PATH X Y Z within D",
                                        "X Y Z", v, tolerance, error);
    if (!o) return false;
    const glm::vec3 want{float(v[0]), float(v[1]), float(v[2])};
    const glm::vec3 actual = o->transform().position();
    runner.Expect(line, glm::length(actual - want) <= tolerance,
                  Vec(want) + " within " + Format::Shortest(float(tolerance)), Vec(actual));
    return true;
}

// Compares only the heading. The y part of the forward axis is ignored, so pitch does not count,
// and for an object facing straight up or down the yaw carries no useful information.
bool ExpectRotation(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    std::vector<double> v;
    double tolerance = 0;
    GameObject* o = TargetNumbersWithin(runner, line, 1, "usage: expect rotation PATH YAW within DEG", "YAW",
                                        v, tolerance, error);
    if (!o) return false;
    // The heading of the forward (+Z) axis around world up: 0 faces +Z, 90 faces +X.
    const glm::vec3 f = o->transform().forward();
    // The result lies between -180 and 180, so a failure may print a yaw of -170 where the
    // scenario asked for 190, although the two are the same heading.
    const double yaw = std::atan2(double(f.x), double(f.z)) * 180.0 / 3.14159265358979323846;
    // Takes the shorter way round the circle. A yaw of -170 against a wanted 170 differs by 340,
    // which becomes 20; against a wanted 190 it differs by 360, which becomes 0.
    double diff = std::fmod(std::abs(yaw - v[0]), 360.0);
    if (diff > 180) diff = 360 - diff;
    runner.Expect(line, diff <= tolerance,
                  "yaw " + Format::Shortest(float(v[0])) + " within " + Format::Shortest(float(tolerance)),
                  "yaw " + Format::Shortest(float(yaw)));
    return true;
}

}  // namespace

// `expect field` with several numbers: a vector or colour field compared component by component.
bool ExpectVectorField(ScenarioRunner& runner, const ScenarioLine& line, const Value& actual,
                       std::string& error) {
    // Tokens 2 to 4 are the path, COMPONENT.FIELD and the operator, so the wanted values begin at
    // token 5. The caller has already read the field and passes its value as actual.
    const auto& t = line.tokens;
    const std::string& op = t[4].text;
    std::vector<double> want;
    // Applies when the line has no `within D`.
    double tolerance = 1e-4;
    bool within = false;
    if (!NumbersWithin(line, 5, want, tolerance, within, "VALUE", error)) return false;
    if (want.empty())
        return CommandFail(error, "usage: expect field PATH COMPONENT.FIELD OP VALUE... [within D]");
    std::string expected = op;
    for (double w : want) expected += " " + Format::Shortest(float(w));
    if (within) expected += " within " + Format::Shortest(float(tolerance));
    // One number against a number field is handled here. Everything after this block needs an
    // array.
    if (want.size() == 1 && actual.IsNumber()) {
        const double d = std::abs(actual.AsNumber() - want[0]);
        if (op != "==" && op != "!=") return CommandFail(error, "`within` compares with == or !=");
        runner.Expect(line, op == "==" ? d <= tolerance : d > tolerance, expected, actual.ToString());
        return true;
    }
    if (op != "==" && op != "!=") return CommandFail(error, "vectors and colours compare with == or !=");
    // The empty test is needed because all_of is true for an empty array.
    const bool isVector = actual.IsArray() && !actual.AsArray().empty() &&
                          std::all_of(actual.AsArray().begin(), actual.AsArray().end(),
                                      [](const Value& v) { return v.IsNumber(); });
    if (!isVector)
        return CommandFail(error, t[3].text + " is not a vector or colour (it is " + actual.ToString() + ")");
    const auto& a = actual.AsArray();
    // A colour may be given without its alpha.
    if (want.size() != a.size() && !(a.size() == 4 && want.size() == 3))
        return CommandFail(error, t[3].text + " has " + std::to_string(a.size()) + " components, not " +
                                      std::to_string(want.size()));
    // Each component is held to the tolerance on its own, unlike the distance in `expect
    // position`. The loop runs over the wanted values, so an omitted alpha is not compared: 1 0 0
    // equals a colour of 1 0 0 0.5. `!=` passes as soon as one component is off.
    bool same = true;
    for (size_t i = 0; i < want.size(); ++i) same &= std::abs(a[i].AsNumber() - want[i]) <= tolerance;
    runner.Expect(line, op == "==" ? same : !same, expected, actual.ToString());
    return true;
}

// Must run once, because ScenarioCommands::Add aborts on a name that is already taken. Where the
// maximum is one above the minimum, the extra argument makes room for `* TYPE` in place of PATH;
// `expect enabled` needs none, as its COMPONENT already names the type.
void RegisterObjectExpectations() {
    Add("expect enabled", "expect enabled PATH COMPONENT true|false", "a component's own enabled flag", 3, 3,
        ExpectEnabled);
    Add("expect playing", "expect playing PATH true|false",
        "something on the object plays (an AudioSource, a ParticleSystem)", 2, 3, ExpectPlaying);
    Add("expect position", "expect position PATH X Y Z within D",
        "an object's world position, within D metres", 6, 7, ExpectPosition);
    Add("expect rotation", "expect rotation PATH YAW within DEG",
        "an object's heading around world up in degrees (0 faces +Z, 90 faces +X)", 4, 5, ExpectRotation);
}

}  // namespace engine
