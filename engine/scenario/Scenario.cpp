#include "engine/scenario/Scenario.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

std::map<std::string, ScenarioRunner::Handler, std::less<>>& ExtraCommands() {
    static std::map<std::string, ScenarioRunner::Handler, std::less<>> commands;
    return commands;
}

bool ParseInt(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

class ScenarioContext : public LoadContext {
public:
    explicit ScenarioContext(World& w) : world_(w) {}
    GameObject* FindObject(std::string_view path) override { return world_.FindPath(path); }
    World& world() override { return world_; }

private:
    World& world_;
};

std::string Join(const ScenarioLine& line, size_t from) {
    std::string s;
    for (size_t i = from; i < line.tokens.size(); ++i) s += (i > from ? " " : "") + line.tokens[i].text;
    return s;
}

}  // namespace

bool ParseScenario(const std::string& text, std::vector<ScenarioLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScenarioLine line;
        line.number = number;
        line.source = raw;
        size_t i = 0;
        while (i < raw.size()) {
            char c = raw[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            if (c == '#') break;
            ScenarioToken tok;
            if (c == '"') {
                tok.quoted = true;
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    if (raw[i] == '\\' && i + 1 < raw.size()) {
                        tok.text += raw[i + 1];
                        i += 2;
                        continue;
                    }
                    if (raw[i] == '"') {
                        closed = true;
                        ++i;
                        break;
                    }
                    tok.text += raw[i++];
                }
                if (!closed) {
                    error = "line " + std::to_string(number) + ": unclosed string";
                    return false;
                }
            } else {
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') tok.text += raw[i++];
            }
            line.tokens.push_back(std::move(tok));
        }
        if (!line.tokens.empty()) out.push_back(std::move(line));
    }
    return true;
}

Value TokenValue(const ScenarioToken& token) {
    if (token.quoted) return Value(token.text);
    if (token.text == "true") return Value(true);
    if (token.text == "false") return Value(false);
    int64_t i;
    if (ParseInt(token.text, i)) return Value(i);
    double d;
    if (ParseFloat(token.text, d)) return Value(d);
    return Value(token.text);
}

ScenarioRunner::ScenarioRunner(World& world, std::ostream& out) : world_(world), out_(out) {}

void ScenarioRunner::AddCommand(std::string name, Handler handler) { ExtraCommands()[std::move(name)] = std::move(handler); }

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        out_ << file.string() << ": cannot open scenario\n";
        ++failed_;
        out_ << passed_ << " passed, " << failed_ << " failed\n";
        return failed_;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Run(ss.str(), file.string());
}

int ScenarioRunner::Run(const std::string& text, const std::string& fileName) {
    file_ = fileName;
    logStart_ = Log::Lines().size();
    eventStart_ = world_.analytics().events().size();
    std::vector<ScenarioLine> lines;
    std::string error;
    if (!ParseScenario(text, lines, error)) {
        out_ << file_ << ": " << error << "\n";
        ++failed_;
    } else {
        for (const ScenarioLine& line : lines) {
            if (!quiet_)
                out_ << "[" << Format::Shortest(float(world_.time().unscaledTime)) << "s] " << line.source << "\n";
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

void ScenarioRunner::Expect(const ScenarioLine& line, bool ok, const std::string& expected, const std::string& actual) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << file_ << ":" << line.number << ": FAILED " << line.source << "\n    expected: " << expected
         << "\n    actual:   " << actual << "\n";
}

GameObject* ScenarioRunner::ResolvePath(const std::string& path, const std::string& componentType, std::string& error) {
    if (path == "*") {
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

Component* ScenarioRunner::ResolveComponent(const std::string& path, const std::string& componentType, std::string& error) {
    GameObject* o = ResolvePath(path, componentType, error);
    if (!o) return nullptr;
    Component* c = o->GetComponent(componentType);
    if (!c) error = "\"" + path + "\" has no " + componentType;
    return c;
}

namespace {
bool SplitDotted(const std::string& s, std::string& type, std::string& member, std::string& error) {
    // At the last dot: type names may hold dots ("GrannyCat.PlayerSelection.Buy").
    size_t dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) {
        error = "expected COMPONENT.NAME, got \"" + s + "\"";
        return false;
    }
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

bool NeedArgs(const ScenarioLine& line, size_t n, const char* usage, std::string& error) {
    if (line.tokens.size() >= n) return true;
    error = std::string("usage: ") + usage;
    return false;
}
}  // namespace

bool ScenarioRunner::Execute(const ScenarioLine& line, std::string& error) {
    const std::string& cmd = line.tokens[0].text;
    const auto& t = line.tokens;
    if (cmd == "expect") return ExpectCommand(line, error);
    if (cmd == "store") {
        if (!NeedArgs(line, 2, "store FILE | store memory", error)) return false;
        if (t[1].text == "memory" && !t[1].quoted) {
            world_.SetPrefs(PrefStore::OpenMemory());
        } else {
            auto result = PrefStore::OpenFile(t[1].text);
            if (!result.message.empty()) out_ << "store: " << result.message << "\n";
            world_.SetPrefs(std::move(result.store));
        }
        return true;
    }
    if (cmd == "pref") {
        if (!NeedArgs(line, 4, "pref set KEY INT | pref setf KEY FLOAT", error)) return false;
        Value v = TokenValue(t[3]);
        if (t[1].text == "set" && v.IsInt()) world_.prefs().SetInt(t[2].text, int(v.AsInt()));
        else if (t[1].text == "setf" && v.IsNumber()) world_.prefs().SetFloat(t[2].text, float(v.AsNumber()));
        else {
            error = "usage: pref set KEY INT | pref setf KEY FLOAT";
            return false;
        }
        return true;
    }
    if (cmd == "seed") {
        int64_t n;
        if (t.size() < 2 || !ParseInt(t[1].text, n)) {
            error = "usage: seed N";
            return false;
        }
        world_.random().Seed(uint64_t(n));
        return true;
    }
    if (cmd == "dt") {
        double d;
        if (t.size() < 2 || !ParseFloat(t[1].text, d) || d <= 0) {
            error = "usage: dt SECONDS (a positive number)";
            return false;
        }
        dt_ = float(d);
        return true;
    }
    if (cmd == "network") {
        if (t.size() < 2 || (t[1].text != "on" && t[1].text != "off")) {
            error = "usage: network on|off";
            return false;
        }
        world_.device().reachability =
            t[1].text == "on" ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
        return true;
    }
    if (cmd == "focus") {
        if (t.size() != 2 || (t[1].text != "lost" && t[1].text != "gained")) {
            error = "usage: focus lost|gained";
            return false;
        }
        world_.SetFocus(t[1].text == "gained");
        return true;
    }
    if (cmd == "clock") return ClockCommand(line, error);
    if (cmd == "memory") {
        int64_t mb;
        if (t.size() < 2 || !ParseInt(t[1].text, mb)) {
            error = "usage: memory MB";
            return false;
        }
        world_.device().systemMemoryMB = int(mb);
        return true;
    }
    if (cmd == "scene") {
        if (!NeedArgs(line, 2, "scene NAME | scene INDEX", error)) return false;
        int64_t index;
        const auto& list = world_.buildList();
        if (!t[1].quoted && ParseInt(t[1].text, index)) {
            if (index < 0 || index >= int64_t(list.size())) {
                error = "no scene with build index " + t[1].text + " (the build list has " + std::to_string(list.size()) + ")";
                return false;
            }
            world_.LoadScene(int(index));
        } else {
            bool known = std::any_of(list.begin(), list.end(), [&](const SceneEntry& e) { return e.name == t[1].text; });
            if (!known) {
                error = "no scene named \"" + t[1].text + "\" in the build list";
                return false;
            }
            world_.LoadScene(t[1].text);
        }
        if (!world_.lastLoadStatus().ok) {
            error = "scene did not load: " + world_.lastLoadStatus().message;
            return false;
        }
        return true;
    }
    if (cmd == "wait") {
        double s;
        if (t.size() < 2 || !ParseFloat(t[1].text, s) || s < 0) {
            error = "usage: wait SECONDS";
            return false;
        }
        world_.Advance(float(s), dt_);
        return true;
    }
    if (cmd == "frames") {
        int64_t n;
        if (t.size() < 2 || !ParseInt(t[1].text, n) || n < 0) {
            error = "usage: frames N";
            return false;
        }
        world_.StepFrames(int(n), dt_);
        return true;
    }
    if (cmd == "call") {
        if (!NeedArgs(line, 3, "call PATH COMPONENT.OPERATION [ARG...]", error)) return false;
        std::string type, op;
        if (!SplitDotted(t[2].text, type, op, error)) return false;
        Component* c = ResolveComponent(t[1].text, type, error);
        if (!c) return false;
        std::vector<Value> args;
        for (size_t i = 3; i < t.size(); ++i) args.push_back(TokenValue(t[i]));
        const OpInfo* info = c->type().FindOp(op);
        if (!info) {
            error = type + " has no operation \"" + op + "\"";
            return false;
        }
        ScenarioContext ctx(world_);
        if (!info->call(*c, args, &ctx, error)) {
            error = "call " + type + "." + op + ": " + error;
            return false;
        }
        return true;
    }
    if (cmd == "press") {
        if (!NeedArgs(line, 2, "press PATH", error)) return false;
        GameObject* o = world_.FindPath(t[1].text);
        if (!o) {
            error = "no object at path \"" + t[1].text + "\"";
            return false;
        }
        Button* b = o->GetComponent<Button>();
        if (!b) {
            error = "\"" + t[1].text + "\" has no Button";
            return false;
        }
        if (!b->Press()) {
            error = "button \"" + t[1].text + "\" is not pressable (inactive, disabled or not interactable)";
            return false;
        }
        return true;
    }
    if (cmd == "tap") {
        if (!NeedArgs(line, 2, "tap PATH", error)) return false;
        GameObject* o = world_.FindPath(t[1].text);
        if (!o) {
            error = "no object at path \"" + t[1].text + "\"";
            return false;
        }
        if (!o->activeInHierarchy()) {
            error = "\"" + t[1].text + "\" is not active";
            return false;
        }
        std::vector<Component*> comps;
        for (const auto& c : o->components()) comps.push_back(c.get());
        Ref<GameObject> alive(o);
        for (Component* c : comps)
            if (alive && c->IsAlive() && c->isActiveAndEnabled()) c->OnTap();
        return true;
    }
    if (cmd == "teleport") {
        double x, y, z;
        if (t.size() < 5 || !ParseFloat(t[2].text, x) || !ParseFloat(t[3].text, y) || !ParseFloat(t[4].text, z)) {
            error = "usage: teleport PATH X Y Z";
            return false;
        }
        GameObject* o = world_.FindPath(t[1].text);
        if (!o) {
            error = "no object at path \"" + t[1].text + "\"";
            return false;
        }
        o->transform().SetPosition(glm::vec3(float(x), float(y), float(z)));
        return true;
    }
    if (cmd == "aim") {
        if (!NeedArgs(line, 2, "aim PATH", error)) return false;
        GameObject* o = world_.FindPath(t[1].text);
        if (!o) {
            error = "no object at path \"" + t[1].text + "\"";
            return false;
        }
        GameObject* cam = world_.FindWithTag("MainCamera");
        if (!cam) {
            error = "no main camera (an active object tagged \"MainCamera\")";
            return false;
        }
        cam->transform().LookAt(o->transform().position());
        return true;
    }
    auto& extra = ExtraCommands();
    if (auto it = extra.find(cmd); it != extra.end()) return it->second(*this, line, error);
    error = "unknown command \"" + cmd + "\"";
    return false;
}

bool ScenarioRunner::Compare(const Value& actual, const std::string& op, const Value& expected, double kEps) const {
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
    if (op == "==") return actual == expected;
    if (op == "!=") return !(actual == expected);
    return false;
}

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
    Value path = f->get(*c);
    object = path.IsString() ? world_.FindPath(path.AsString()) : nullptr;
    return true;
}

// The wall clock that ad intervals and expiry read: `clock set HH:MM` makes it manual at that local
// time of the current day (2026-01-01 for a clock that followed the system), `clock advance SECONDS`
// moves a manual clock on.
bool ScenarioRunner::ClockCommand(const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    constexpr const char* kUsage = "usage: clock set HH:MM | clock advance SECONDS";
    WallClock& clock = world_.clock();
    if (t.size() == 3 && t[1].text == "set") {
        const std::string& hm = t[2].text;
        int64_t h = -1, m = -1;
        const size_t colon = hm.find(':');
        if (colon == std::string::npos || !ParseInt(hm.substr(0, colon), h) || !ParseInt(hm.substr(colon + 1), m) ||
            h < 0 || h > 23 || m < 0 || m > 59) {
            error = "clock set: \"" + hm + "\" is not a time HH:MM (00:00 to 23:59)";
            return false;
        }
        using namespace std::chrono;
        const sys_days day = clock.manual() ? floor<days>(clock.LocalNow()) : sys_days(year(2026) / 1 / 1);
        const WallClock::TimePoint local = day + hours(h) + minutes(m);
        clock.SetManual(local - clock.localOffset());
        return true;
    }
    if (t.size() == 3 && t[1].text == "advance") {
        double s;
        if (!ParseFloat(t[2].text, s) || s < 0) {
            error = "clock advance takes a number of seconds >= 0";
            return false;
        }
        if (!clock.manual()) {
            error = "clock advance: the clock follows the system; set it first (clock set HH:MM)";
            return false;
        }
        clock.Advance(std::chrono::duration<double>(s));
        return true;
    }
    error = kUsage;
    return false;
}

bool ScenarioRunner::ExpectCommand(const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() < 2) {
        error = "usage: expect WHAT ...";
        return false;
    }
    const std::string& what = t[1].text;
    auto isOp = [](const std::string& s) {
        return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
    };
    if (what == "pref") {
        if (t.size() < 5 || !isOp(t[3].text)) {
            error = "usage: expect pref KEY OP VALUE";
            return false;
        }
        Value expected = TokenValue(t[4]);
        if (!expected.IsNumber()) {
            error = "expect pref compares with a number";
            return false;
        }
        PrefStore& p = world_.prefs();
        // The key's stored type decides the read; an absent key reads as the expected value's type.
        std::optional<PrefType> type = p.KeyType(t[2].text);
        bool asFloat = type ? *type == PrefType::Float : !expected.IsInt();
        Value actual = asFloat ? Value(double(p.GetFloat(t[2].text))) : Value(int64_t(p.GetInt(t[2].text)));
        Expect(line, Compare(actual, t[3].text, expected), t[2].text + " " + t[3].text + " " + expected.ToString(),
               actual.ToString());
        return true;
    }
    if (what == "active" || what == "activeof") {
        bool of = what == "activeof";
        if (t.size() < 4 || (t[3].text != "true" && t[3].text != "false")) {
            error = of ? "usage: expect activeof COMPONENT.FIELD true|false" : "usage: expect active PATH true|false";
            return false;
        }
        GameObject* o = nullptr;
        if (of) {
            if (!ObjectOfField(t[2].text, o, error)) return false;
            if (!o) {
                Expect(line, false, t[3].text, "the field refers to no object");
                return true;
            }
        } else {
            o = world_.FindPath(t[2].text);
            if (!o) {
                Expect(line, false, t[3].text, "no object at path \"" + t[2].text + "\"");
                return true;
            }
        }
        bool want = t[3].text == "true";
        Expect(line, o->activeInHierarchy() == want, t[3].text, o->activeInHierarchy() ? "true" : "false");
        return true;
    }
    if (what == "text" || what == "textof" || what == "fill" || what == "fillof") {
        bool of = what == "textof" || what == "fillof";
        bool isText = what == "text" || what == "textof";
        GameObject* o = nullptr;
        if (of) {
            if (t.size() < 3) {
                error = "usage: expect " + what + " COMPONENT.FIELD ...";
                return false;
            }
            if (!ObjectOfField(t[2].text, o, error)) return false;
        } else {
            if (t.size() < 3) {
                error = "usage: expect " + what + " PATH ...";
                return false;
            }
            o = world_.FindPath(t[2].text);
        }
        if (isText) {
            if (t.size() < 4) {
                error = "usage: expect " + what + " ... \"TEXT\"";
                return false;
            }
            Text* text = o ? o->GetComponent<Text>() : nullptr;
            if (!text) {
                Expect(line, false, "\"" + t[3].text + "\"", o ? "the object has no Text" : "no such object");
                return true;
            }
            Expect(line, text->text == t[3].text, "\"" + t[3].text + "\"", "\"" + text->text + "\"");
            return true;
        }
        if (t.size() < 5 || !isOp(t[3].text)) {
            error = "usage: expect " + what + " ... OP VALUE";
            return false;
        }
        Image* image = o ? o->GetComponent<Image>() : nullptr;
        if (!image) {
            Expect(line, false, t[4].text, o ? "the object has no Image" : "no such object");
            return true;
        }
        Value actual(double(image->fillAmount()));
        Expect(line, Compare(actual, t[3].text, TokenValue(t[4])), t[3].text + " " + t[4].text, actual.ToString());
        return true;
    }
    if (what == "field") {
        if (t.size() < 6 || !isOp(t[4].text)) {
            error = "usage: expect field PATH COMPONENT.FIELD OP VALUE";
            return false;
        }
        std::string type, field;
        if (!SplitDotted(t[3].text, type, field, error)) return false;
        Component* c = ResolveComponent(t[2].text, type, error);
        if (!c) return false;
        const FieldInfo* f = c->type().FindField(field);
        if (!f) {
            error = type + " has no field \"" + field + "\"";
            return false;
        }
        Value actual = f->get(*c);
        Value expected = TokenValue(t[5]);
        if (actual.IsBool() && expected.IsInt()) expected = Value(expected.AsInt() != 0);
        Expect(line, Compare(actual, t[4].text, expected), t[4].text + " " + expected.ToString(), actual.ToString());
        return true;
    }
    if (what == "log" || what == "nolog") {
        if (t.size() < 3) {
            error = "usage: expect " + what + " \"SUBSTRING\"";
            return false;
        }
        const auto& lines = Log::Lines();
        bool found = false;
        for (size_t i = std::min(logStart_, lines.size()); i < lines.size() && !found; ++i)
            found = lines[i].text.find(t[2].text) != std::string::npos;
        bool want = what == "log";
        Expect(line, found == want, (want ? "a log line containing \"" : "no log line containing \"") + t[2].text + "\"",
               found ? "found" : "not found");
        return true;
    }
    if (what == "event") {
        if (t.size() != 3 && !(t.size() == 6 && isOp(t[4].text))) {
            error = "usage: expect event \"NAME\" [PARAM OP VALUE]";
            return false;
        }
        const auto& events = world_.analytics().events();
        if (t.size() == 3) {
            bool found = false;
            for (size_t i = std::min(eventStart_, events.size()); i < events.size() && !found; ++i)
                found = events[i].name == t[2].text;
            Expect(line, found, "event \"" + t[2].text + "\"", found ? "sent" : "not sent");
            return true;
        }
        // Some event of the name since the start whose parameter compares true.
        const Value expected = TokenValue(t[5]);
        bool found = false;
        std::string seen;
        for (size_t i = std::min(eventStart_, events.size()); i < events.size() && !found; ++i) {
            if (events[i].name != t[2].text) continue;
            for (const AnalyticsParam& p : events[i].params) {
                if (p.name != t[3].text) continue;
                Value actual;
                if (auto* n = std::get_if<int64_t>(&p.value)) actual = Value(*n);
                else if (auto* d = std::get_if<double>(&p.value)) actual = Value(*d);
                else actual = Value(std::get<std::string>(p.value));
                // Amounts such as ad revenue are tiny: compare them more tightly than scene values.
                found = Compare(actual, t[4].text, expected, kEventEps);
                seen += (seen.empty() ? "" : ", ") + actual.ToString();
            }
        }
        Expect(line, found, "event \"" + t[2].text + "\" with " + t[3].text + " " + t[4].text + " " + expected.ToString(),
               seen.empty() ? "no such event with " + t[3].text : t[3].text + " " + seen);
        return true;
    }
    if (what == "invokes") {
        int64_t want;
        if (t.size() != 6 || !isOp(t[4].text) || !ParseInt(t[5].text, want)) {
            error = "usage: expect invokes PATH COMPONENT.OPERATION OP N";
            return false;
        }
        std::string type, op;
        if (!SplitDotted(t[3].text, type, op, error)) return false;
        Component* c = ResolveComponent(t[2].text, type, error);
        if (!c) return false;
        if (!c->type().FindOp(op)) {
            error = type + " has no operation \"" + op + "\"";
            return false;
        }
        const int n = c->InvokeCount(op);
        Expect(line, Compare(Value(int64_t(n)), t[4].text, Value(want)), t[4].text + " " + t[5].text, std::to_string(n));
        return true;
    }
    if (what == "scene") {
        if (t.size() < 3) {
            error = "usage: expect scene \"NAME\"";
            return false;
        }
        Expect(line, world_.activeSceneName() == t[2].text, "\"" + t[2].text + "\"",
               "\"" + world_.activeSceneName() + "\"");
        return true;
    }
    auto& extra = ExtraCommands();
    if (auto it = extra.find("expect " + what); it != extra.end()) return it->second(*this, line, error);
    error = "unknown expectation \"" + what + "\" (" + Join(line, 1) + ")";
    return false;
}

}  // namespace engine
