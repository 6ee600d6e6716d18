// The runner's own commands: the world, time, calls, UI and objects. Their expectations are in
// CoreExpectations.cpp; both register through the one table (ScenarioCommands.h).
#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Reflect.h"
#include "engine/core/WorldLoadContext.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scenario/ScenarioCommands.h"
#include "engine/ui/Ui.h"

namespace engine {

// RegisterCoreExpectations has no run-once guard of its own. It relies on being called from inside
// the guard in RegisterCoreScenarioCommands, so another direct call would add its entries again.
void RegisterCoreExpectations();
void RegisterReplayScenarioCommands();

namespace {

constexpr const char* kSection = "Commands";
// [Units: s] the shortest frame time `dt` takes.
constexpr double kMinFrameTime = 1e-6;

// The two counts cover the tokens after the command name, and a maxArgs of -1 leaves the upper end
// open. The handlers index line.tokens without checking its size, so the counts must match what
// they read: Pref uses t[3] and is therefore registered with 3, 3. Lowering a minimum without
// changing the handler would let it read past the end.
void Add(const char* name, const char* usage, const char* summary, int minArgs, int maxArgs,
         ScenarioRunner::Handler handler) {
    ScenarioCommands::Add({name, usage, summary, minArgs, maxArgs, std::move(handler), kSection});
}

// The object argument at token 1, `PATH` or `* TYPE`, followed by exactly `rest` more tokens; `next`
// is the first of those and `path` names the object in messages.
GameObject* Target(ScenarioRunner& runner, const ScenarioLine& line, size_t rest, const char* usage,
                   size_t& next, std::string& path, std::string& error) {
    GameObject* o = runner.ResolveTarget(line, 1, next, error);
    if (!o) return nullptr;
    // The argument counts in the table allow for both target forms, so they can't tell a star form
    // from a path with a stray token. This check can: `press A B` has 3 tokens but next is 2, so
    // with rest 0 it is refused, while `press * Button` has next 3 and passes. Likewise `teleport
    // * Door 1 2 3` gives 3 + 3 = 6 tokens.
    if (next + rest != line.tokens.size()) {
        error = std::string("usage: ") + usage;
        return nullptr;
    }
    // The star form uses tokens 1 and 2, so the next token is 3; after a plain path it is 2. That
    // is enough to tell which form was written.
    path = next == 3 ? "* " + line.tokens[2].text : line.tokens[1].text;
    return o;
}

bool Store(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    World& world = runner.world();
    // Only the bare word selects the in-memory store. A quoted "memory" falls through to the last
    // branch and opens a file of that name.
    if (t[1].text == "memory" && !t[1].quoted) {
        world.SetPrefs(PrefStore::OpenMemory());
    } else if (t[1].text.empty()) {
        // An empty name can only be written as a quoted token, which still counts as an argument,
        // so the table's count does not catch it.
        return CommandFail(error, "store needs a file name (or memory)");
    } else {
        // OpenFile logs what happened, once; `expect log` reads it.
        world.SetPrefs(std::move(PrefStore::OpenFile(t[1].text).store));
    }
    return true;
}

bool Pref(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    PrefStore& prefs = runner.world().prefs();
    if (t[1].text == "set") {
        int64_t v;
        // The limits are those of int, so the cast on the next line cannot change the value.
        // Out-of-range input fails here and nothing is written.
        if (!ParseInteger(t[3].text, v, error, "INT", INT_MIN, INT_MAX)) return false;
        prefs.SetInt(t[2].text, int(v));
    } else if (t[1].text == "setf") {
        double v;
        // Converting a double outside float's range is undefined in C++, so the limits have to be
        // applied before the cast.
        if (!ParseNumber(t[3].text, v, error, "FLOAT", -FLT_MAX, FLT_MAX)) return false;
        prefs.SetFloat(t[2].text, float(v));
    } else {
        return CommandFail(error, "usage: pref set KEY INT | pref setf KEY FLOAT");
    }
    return true;
}

bool Seed(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    int64_t n;
    if (!ParseInteger(line.tokens[1].text, n, error, "N")) return false;
    // Negative seeds are accepted and wrap modulo 2^64, so `seed -1` seeds with
    // 18446744073709551615. The conversion is well defined and gives the same seed on each run.
    runner.world().random().Seed(uint64_t(n));
    return true;
}

bool FrameTime(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    double d;
    if (!ParseNumber(line.tokens[1].text, d, error, "SECONDS, a positive number", 0, FLT_MAX)) return false;
    // Zero gets its own refusal because Wait divides by the frame time.
    if (d <= 0) return CommandFail(error, "usage: dt SECONDS (a positive number)");
    // A frame time must survive as a float and keep wait's frame counts countable.
    if (d < kMinFrameTime)
        return CommandFail(error, "'" + line.tokens[1].text + "' is below 0.000001 (SECONDS, a frame time)");
    // The new frame time is read by later `wait` and `frames` lines; it does not step the world
    // itself.
    runner.SetFrameTime(float(d));
    return true;
}

bool Network(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const std::string& s = line.tokens[1].text;
    // The words are matched exactly, and anything else fails the line before the device is
    // touched.
    if (s != "on" && s != "off") return CommandFail(error, "usage: network on|off");
    runner.world().device().reachability =
        s == "on" ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
    return true;
}

bool Memory(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    int64_t mb;
    // The upper limit keeps the cast to int lossless, and the lower one rules out a negative size.
    if (!ParseInteger(line.tokens[1].text, mb, error, "MB", 0, INT_MAX)) return false;
    runner.world().device().systemMemoryMB = int(mb);
    return true;
}

bool Focus(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const std::string& s = line.tokens[1].text;
    if (s != "lost" && s != "gained") return CommandFail(error, "usage: focus lost|gained");
    runner.world().SetFocus(s == "gained");
    return true;
}

// The wall clock that ad intervals and expiry read. `clock set HH:MM` makes it manual at that local
// time of its current day (2026-01-01 for a clock that followed the system); `clock advance SECONDS`
// moves a manual clock on. Game time does not move it.
bool Clock(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    WallClock& clock = runner.world().clock();
    if (t[1].text == "set") {
        const std::string& hm = t[2].text;
        const size_t colon = hm.find(':');
        int64_t h = -1, m = -1;
        // The parser's own messages are dropped, because a bad hour, a bad minute and a missing
        // colon are all reported by the one message below, which quotes the whole argument.
        std::string ignored;
        if (colon == std::string::npos || !ParseInteger(hm.substr(0, colon), h, ignored, "hours", 0, 23) ||
            !ParseInteger(hm.substr(colon + 1), m, ignored, "minutes", 0, 59))
            return CommandFail(error, "clock set: '" + hm + "' is not a time HH:MM (00:00 to 23:59)");
        using namespace std::chrono;
        // A manual clock keeps its current local date, so setting an earlier time moves it back
        // within that day and not on to the next. At 23:00, `clock set 01:00` goes back 22 hours.
        const sys_days day = clock.manual() ? floor<days>(clock.LocalNow()) : sys_days(year(2026) / 1 / 1);
        // The sum is a local time, while SetManual takes the time without the offset, so the
        // offset is subtracted. With an offset of +2 hours, 09:30 is stored as 07:30 and LocalNow
        // gives 09:30 again.
        clock.SetManual(day + hours(h) + minutes(m) - clock.localOffset());
        return true;
    }
    if (t[1].text == "utc") {
        // YYYY-MM-DDTHH:MM:SS.mmm: a recorded session's start, to the millisecond.
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
        char tail = 0;
        const std::string& text = t[2].text;
        using namespace std::chrono;
        // Exactly seven conversions must succeed. Text that stops early gives fewer, and a
        // character after the milliseconds fills `tail` and makes eight, so both are refused. The
        // calendar check then rejects dates such as 2026-02-30, and the tests against zero are
        // needed because %d also reads a sign.
        if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &sec, &ms,
                        &tail) != 7 ||
            !year_month_day(year(y), month(unsigned(mo)), day(unsigned(d))).ok() || h > 23 || mi > 59 ||
            sec > 59 || h < 0 || mi < 0 || sec < 0 || ms < 0)
            return CommandFail(error, "clock utc: '" + text + "' is not a time YYYY-MM-DDTHH:MM:SS.mmm");
        // The text is already UTC, so unlike `clock set` no local offset is subtracted here.
        clock.SetManual(sys_days(year(y) / month(unsigned(mo)) / day(unsigned(d))) + hours(h) + minutes(mi) +
                        seconds(sec) + milliseconds(ms));
        return true;
    }
    if (t[1].text == "advance") {
        double seconds;
        if (!ParseNumber(t[2].text, seconds, error, "SECONDS", 0)) return false;
        // Only a clock made manual by `clock set` or `clock utc` can be moved by hand, so one of
        // them has to come earlier in the scenario.
        if (!clock.manual())
            return CommandFail(error,
                               "clock advance: the clock follows the system; set it first (clock set HH:MM)");
        // The duration is held as a double, so a fraction such as 0.25 seconds is handed to the
        // clock unrounded.
        clock.Advance(std::chrono::duration<double>(seconds));
        return true;
    }
    return CommandFail(error,
                       "usage: clock set HH:MM | clock utc YYYY-MM-DDTHH:MM:SS.mmm | clock advance SECONDS");
}

bool Scene(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const ScenarioToken& arg = line.tokens[1];
    World& world = runner.world();
    const auto& list = world.buildList();
    // Quoting decides between index and name: `scene 2` loads build index 2, while `scene "2"`
    // looks for a scene named 2.
    if (!arg.quoted && IsInteger(arg.text)) {
        int64_t index;
        ParseInteger(arg.text, index, error);
        // The comparison is done in int64_t so that a negative index stays negative instead of
        // turning into a huge unsigned number. An empty build list refuses every index.
        if (index < 0 || index >= int64_t(list.size()))
            return CommandFail(error, "no scene with build index " + arg.text + " (the build list has " +
                                          std::to_string(list.size()) + ")");
        world.LoadScene(int(index));
    } else {
        // The name is looked up first so that a misspelt scene fails with its own message and
        // leaves the world as it was.
        bool known =
            std::any_of(list.begin(), list.end(), [&](const SceneEntry& e) { return e.name == arg.text; });
        if (!known) return CommandFail(error, "no scene named \"" + arg.text + "\" in the build list");
        world.LoadScene(arg.text);
    }
    // LoadScene's outcome is read from the world's last load status, so this one check serves both
    // branches and must come straight after them.
    if (!world.lastLoadStatus().ok)
        return CommandFail(error, "scene did not load: " + world.lastLoadStatus().message);
    return true;
}

bool Wait(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    double s;
    if (!ParseNumber(line.tokens[1].text, s, error, "SECONDS", 0)) return false;
    // The wait is counted in whole frames, rounded up, and the count has to fit an int. With dt at
    // 0.000001, `wait 3000` would need about 3,000,000,000 frames, more than 2,147,483,647, and is
    // refused before any frame runs.
    if (std::ceil(s / double(runner.frameTime())) > double(INT_MAX))
        return CommandFail(error, "'" + line.tokens[1].text + "' seconds are more than " +
                                      std::to_string(INT_MAX) + " frames of dt");
    runner.world().Advance(float(s), runner.frameTime());
    return true;
}

bool Frames(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    int64_t n;
    // Zero is accepted, and the upper limit keeps the cast to int exact.
    if (!ParseInteger(line.tokens[1].text, n, error, "N", 0, INT_MAX)) return false;
    runner.world().StepFrames(int(n), runner.frameTime());
    return true;
}

bool Call(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    std::string type, op;
    // Token 2 holds the component type and the operation joined by a dot. It is split before the
    // component lookup, because ResolveComponent needs the type as well as the path.
    if (!SplitDotted(t[2].text, type, op, error)) return false;
    Component* c = runner.ResolveComponent(t[1].text, type, error);
    if (!c) return false;
    std::vector<Value> args;
    // Everything from token 3 on is an argument, converted by the same TokenValue that the
    // expectations use. With no further tokens the operation gets an empty list.
    for (size_t i = 3; i < t.size(); ++i) args.push_back(TokenValue(t[i]));
    const OpInfo* info = c->type().FindOp(op);
    if (!info) return CommandFail(error, type + " has no operation \"" + op + "\"");
    WorldLoadContext ctx(runner.world());
    // The operation puts its reason in `error`, and the prefix is added around it. The new message
    // is built in full before CommandFail receives it, so reading `error` in the expression is
    // fine.
    if (!info->call(*c, args, &ctx, error))
        return CommandFail(error, "call " + type + "." + op + ": " + error);
    return true;
}

bool Press(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    size_t next;
    std::string path;
    GameObject* o = Target(runner, line, 0, "press PATH", next, path, error);
    if (!o) return false;
    Button* b = o->GetComponent<Button>();
    if (!b) return CommandFail(error, "\"" + path + "\" has no Button");
    // Press itself decides whether the button reacts, and a refusal fails the line. A scenario
    // therefore cannot go on as if a dead button had been clicked.
    if (!b->Press())
        return CommandFail(
            error, "button \"" + path + "\" is not pressable (inactive, disabled or not interactable)");
    return true;
}

bool Tap(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    size_t next;
    std::string path;
    GameObject* o = Target(runner, line, 0, "tap PATH", next, path, error);
    if (!o) return false;
    // An inactive object fails the line, but an active one succeeds even if none of its components
    // is enabled. To check that a tap did something, follow it with an expectation.
    if (!o->activeInHierarchy()) return CommandFail(error, "\"" + path + "\" is not active");
    std::vector<Component*> comps;
    // The pointers are copied first because OnTap may add or remove components, which would
    // disturb a loop over the object's own list. Components added during the tap are not called.
    for (const auto& c : o->components()) comps.push_back(c.get());
    Ref<GameObject> alive(o);
    // State is checked again before each call, since an earlier OnTap may have destroyed the
    // object or disabled a later component. The object's reference is tested first, so once the
    // object is gone no component pointer is used.
    for (Component* c : comps)
        if (alive && c->IsAlive() && c->isActiveAndEnabled()) c->OnTap();
    return true;
}

bool Teleport(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    size_t next;
    std::string path;
    GameObject* o = Target(runner, line, 3, "teleport PATH X Y Z", next, path, error);
    if (!o) return false;
    double v[3];
    // All three numbers are read before the object moves, so a bad Z leaves it where it was.
    // Counting from `next` makes the loop work for both a path and the star form.
    for (size_t i = 0; i < 3; ++i)
        if (!ParseNumber(line.tokens[next + i].text, v[i], error, "X Y Z", -FLT_MAX, FLT_MAX)) return false;
    o->transform().SetPosition(glm::vec3(float(v[0]), float(v[1]), float(v[2])));
    return true;
}

bool Aim(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    size_t next;
    std::string path;
    GameObject* o = Target(runner, line, 0, "aim PATH", next, path, error);
    if (!o) return false;
    // The camera is found by tag each time, so the command follows whichever object carries the
    // tag after a scene change.
    GameObject* cam = runner.world().FindWithTag("MainCamera");
    if (!cam) return CommandFail(error, "no main camera (an active object tagged \"MainCamera\")");
    cam->transform().LookAt(o->transform().position());
    return true;
}

// `active PATH true|false` or `active * TYPE true|false`: SetActive on the object, so a scenario can
// show a hidden panel it knows only by its component.
bool Active(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    size_t next;
    std::string path;
    GameObject* o = Target(runner, line, 1, "active PATH true|false", next, path, error);
    if (!o) return false;
    bool on;
    // Target has made sure that exactly one token is left: in `active * Panel false` next is 3,
    // and in `active Menu false` it is 2.
    if (!ReadFlag(line.tokens[next], on, "active PATH true|false", error)) return false;
    o->SetActive(on);
    return true;
}

}  // namespace

void RegisterCoreScenarioCommands() {
    // The initialiser of a local static runs once per process, so later calls return without
    // adding the entries again.
    static const bool once = [] {
        Add("store", "store FILE | store memory", "use a store file or a fresh in-memory store", 1, 1, Store);
        Add("pref", "pref set KEY INT | pref setf KEY FLOAT", "write a preference", 3, 3, Pref);
        Add("seed", "seed N", "seed the random source", 1, 1, Seed);
        Add("dt", "dt SECONDS", "frame time for wait/frames (default 1/60)", 1, 1, FrameTime);
        Add("network", "network on|off", "device reachability", 1, 1, Network);
        Add("memory", "memory MB", "device memory", 1, 1, Memory);
        Add("focus", "focus lost|gained", "the app loses or regains focus (OnApplicationFocus)", 1, 1, Focus);
        Add("clock", "clock set HH:MM | clock utc YYYY-MM-DDTHH:MM:SS.mmm | clock advance SECONDS",
            "the wall clock (ad intervals, app-open expiry): set to a local or UTC time, then moved by hand",
            2, 2, Clock);
        Add("scene", "scene NAME | scene INDEX", "load a scene (takes effect like a real load)", 1, 1, Scene);
        Add("wait", "wait SECONDS", "advance the game by whole frames of dt until SECONDS passed", 1, 1,
            Wait);
        Add("frames", "frames N", "advance the game by N frames of dt", 1, 1, Frames);
        // There is no upper count because each operation takes its own number of arguments.
        Add("call", "call PATH COMPONENT.OPERATION [ARG...]", "call a registered operation", 2, -1, Call);
        // Two arguments are allowed for the `* TYPE` form; the same goes for the extra one in tap,
        // teleport, active and aim.
        Add("press", "press PATH", "click a UI button (fails when it is inactive or not interactable)", 1, 2,
            Press);
        Add("tap", "tap PATH", "tap a collider: OnTap on the object's enabled components", 1, 2, Tap);
        Add("teleport", "teleport PATH X Y Z", "set an object's world position", 4, 5, Teleport);
        Add("active", "active PATH true|false", "switch an object on or off (SetActive)", 2, 3, Active);
        Add("aim", "aim PATH", "turn the main camera (tagged \"MainCamera\") to look at the object", 1, 2,
            Aim);
        // Called inside the guard so that the commands and these two groups are registered
        // together and only once.
        RegisterCoreExpectations();
        RegisterReplayScenarioCommands();
        return true;
    }();
    (void)once;
}

}  // namespace engine
