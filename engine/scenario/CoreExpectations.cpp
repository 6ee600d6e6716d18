// The runner's own expectations, and the kinds of record (log lines, analytics events, opened
// addresses, attribution records) whose positive and negative forms come from one entry each: a new
// kind of record (the OS's intents, say) is one more AddScenarioRecordKind in AddRecordKinds.
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scenario/ScenarioCommands.h"
#include "engine/ui/Ui.h"

namespace engine {

void RegisterObjectExpectations();
// ExpectField passes a line on to this when more than one token follows the operator.
bool ExpectVectorField(ScenarioRunner& runner, const ScenarioLine& line, const Value& actual,
                       std::string& error);

namespace {

constexpr const char* kSection = "Expectations";

// The counts leave out both words of the name, so the first argument is token 2. `expect pref KEY
// OP VALUE` has 3 arguments, and its handler reads t[2] to t[4].
void Add(const char* name, const char* usage, const char* summary, int minArgs, int maxArgs,
         ScenarioRunner::Handler handler) {
    ScenarioCommands::Add({name, usage, summary, minArgs, maxArgs, std::move(handler), kSection});
}

// The expectation handlers here share one rule: returning false means the line itself is broken,
// while a wrong value is reported through runner.Expect and the handler still returns true.
bool ExpectPref(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (!IsCompareOp(t[3].text)) return CommandFail(error, "usage: expect pref KEY OP VALUE");
    Value expected = TokenValue(t[4]);
    if (!expected.IsNumber()) return CommandFail(error, "expect pref compares with a number");
    PrefStore& p = runner.world().prefs();
    // The key's stored type decides the read; an absent key reads as the expected value's type.
    std::optional<PrefType> type = p.KeyType(t[2].text);
    // A stored float is read as a float even against a whole number such as 1, and a stored int is
    // read as an int even against 0.5. For an absent key, `== 0.5` reads a float and `== 0` reads
    // an int.
    bool asFloat = type ? *type == PrefType::Float : !expected.IsInt();
    Value actual = asFloat ? Value(double(p.GetFloat(t[2].text))) : Value(int64_t(p.GetInt(t[2].text)));
    runner.Expect(line, ScenarioRunner::Compare(actual, t[3].text, expected),
                  t[2].text + " " + t[3].text + " " + expected.ToString(), actual.ToString());
    return true;
}

bool ExpectActive(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    const char* usage = "expect active PATH true|false";
    const bool star = t[2].text == "*" && !t[2].quoted;
    // The table allows 2 or 3 arguments, but each form needs its exact size: `expect active *
    // Panel true` has 5 tokens and `expect active Menu true` has 4. This also makes the last token
    // the flag in both.
    if (t.size() != (star ? 5u : 4u)) return CommandFail(error, std::string("usage: ") + usage);
    const ScenarioToken& flag = t.back();
    bool want;
    if (!ReadFlag(flag, want, usage, error)) return false;
    size_t next = 0;
    GameObject* o = runner.ResolveTarget(line, 2, next, error);
    if (!o) {
        // A missing object is a failed expectation, not a broken line.
        runner.Expect(line, false, flag.text, error);
        error.clear();
        return true;
    }
    runner.Expect(line, o->activeInHierarchy() == want, flag.text, FlagWord(o->activeInHierarchy()));
    return true;
}

bool ExpectActiveOf(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    bool want;
    if (!ReadFlag(t[3], want, "expect activeof COMPONENT.FIELD true|false", error)) return false;
    GameObject* o = nullptr;
    // A field that cannot be looked up breaks the line, but one that is found and refers to
    // nothing is a failed expectation, even when `false` was wanted.
    if (!runner.ObjectOfField(t[2].text, o, error)) return false;
    if (!o) {
        runner.Expect(line, false, t[3].text, "the field refers to no object");
        return true;
    }
    runner.Expect(line, o->activeInHierarchy() == want, t[3].text, FlagWord(o->activeInHierarchy()));
    return true;
}

// `text`/`fill` find the object by path; `textof`/`fillof` through a component's reference field.
bool TargetObject(ScenarioRunner& runner, const ScenarioLine& line, bool ofField, GameObject*& o,
                  std::string& error) {
    // The output is cleared first, so callers can test it whatever happens next. A path that finds
    // nothing returns true with a null object, leaving the caller to report that as a failed
    // expectation.
    o = nullptr;
    if (ofField) return runner.ObjectOfField(line.tokens[2].text, o, error);
    o = runner.world().FindPath(line.tokens[2].text);
    return true;
}

bool ExpectText(ScenarioRunner& runner, const ScenarioLine& line, bool ofField, std::string& error) {
    GameObject* o;
    if (!TargetObject(runner, line, ofField, o, error)) return false;
    const std::string& want = line.tokens[3].text;
    // A missing object and an object without a Text both end as null here. The branch below looks
    // at `o` again to say which of the two it was.
    Text* text = o ? o->GetComponent<Text>() : nullptr;
    if (!text) {
        runner.Expect(line, false, "\"" + want + "\"", o ? "the object has no Text" : "no such object");
        return true;
    }
    // The whole string must match, including case and spaces; this is not a substring search.
    runner.Expect(line, text->text == want, "\"" + want + "\"", "\"" + text->text + "\"");
    return true;
}

bool ExpectFill(ScenarioRunner& runner, const ScenarioLine& line, bool ofField, std::string& error) {
    const auto& t = line.tokens;
    // The operator is checked before any lookup. The message takes its name from token 1, so it is
    // right for both `fill` and `fillof`.
    if (!IsCompareOp(t[3].text)) return CommandFail(error, "usage: expect " + t[1].text + " ... OP VALUE");
    GameObject* o;
    if (!TargetObject(runner, line, ofField, o, error)) return false;
    Image* image = o ? o->GetComponent<Image>() : nullptr;
    if (!image) {
        runner.Expect(line, false, t[4].text, o ? "the object has no Image" : "no such object");
        return true;
    }
    // The fill amount is widened to double so that it is compared as a number Value, like the
    // other expectations.
    Value actual(double(image->fillAmount()));
    runner.Expect(line, ScenarioRunner::Compare(actual, t[3].text, TokenValue(t[4])),
                  t[3].text + " " + t[4].text, actual.ToString());
    return true;
}

bool ExpectField(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (!IsCompareOp(t[4].text))
        return CommandFail(error, "usage: expect field PATH COMPONENT.FIELD OP VALUE");
    std::string type, field;
    if (!SplitDotted(t[3].text, type, field, error)) return false;
    Component* c = runner.ResolveComponent(t[2].text, type, error);
    // An object or component that cannot be resolved breaks the line here, whereas `expect text`
    // reports a missing object as a failed expectation.
    if (!c) return false;
    const FieldInfo* f = c->type().FindField(field);
    if (!f) return CommandFail(error, type + " has no field \"" + field + "\"");
    Value actual = f->get(*c);
    // With a single value the line has exactly 6 tokens. `expect field Door Mover.offset == 1 2 3`
    // has 8, and a `within D` also adds two, so both go to the vector comparison.
    if (t.size() > 6) return ExpectVectorField(runner, line, actual, error);
    Value expected = TokenValue(t[5]);
    // Lets a scenario write 1 or 0 for a bool field. Any nonzero integer counts as true, so 2
    // matches a true field as well.
    if (actual.IsBool() && expected.IsInt()) expected = Value(expected.AsInt() != 0);
    runner.Expect(line, ScenarioRunner::Compare(actual, t[4].text, expected),
                  t[4].text + " " + expected.ToString(), actual.ToString());
    return true;
}

// The error parameter has no name because this handler has no way to fail: the table's count
// guarantees the token, and a different scene is just a failed expectation.
bool ExpectScene(ScenarioRunner& runner, const ScenarioLine& line, std::string&) {
    const std::string& want = line.tokens[2].text;
    const std::string& scene = runner.world().activeSceneName();
    runner.Expect(line, scene == want, "\"" + want + "\"", "\"" + scene + "\"");
    return true;
}

// Each entry gives the texts for its positive and negative forms, then a function that counts the
// records and one that tests the record at an index. An entry may add a function that reads a
// named value, with that argument's name and the tolerance for numbers. The fields are filled by
// position, so their order must stay as it is.
void AddRecordKinds() {
    AddScenarioRecordKind({"log", "\"SUBSTRING\"", "some log line since the scenario started contains it",
                           "no log line since the scenario started contains it", "a log line containing",
                           "no log line containing", "found", "not found",
                           [](World&) { return size_t(Log::Lines().written()); },
                           [](World&, size_t i, const std::string& text) {
                               // At may return null for an index, and such a line counts as no
                               // match.
                               const LogLine* line = Log::Lines().At(i);
                               return line && line->text.find(text) != std::string::npos;
                           }});
    AddScenarioRecordKind(
        {"event", "\"NAME\"",
         "an analytics event was sent since the scenario started (with PARAM: one whose parameter compares; "
         "numbers within 1e-9)",
         "no analytics event of that name since the scenario started", "event", "no event", "sent",
         "not sent", [](World& w) { return w.analytics().events().size(); },
         [](World& w, size_t i, const std::string& text) { return w.analytics().events()[i].name == text; },
         [](World& w, size_t i, const std::string& param) -> std::optional<Value> {
             // The first parameter with the name is used. Returning nothing means that this event
             // has no such parameter, which differs from having an empty one.
             for (const AnalyticsParam& p : w.analytics().events()[i].params) {
                 if (p.name != param) continue;
                 if (auto* n = std::get_if<int64_t>(&p.value)) return Value(*n);
                 if (auto* d = std::get_if<double>(&p.value)) return Value(*d);
                 // This is reached only when the value is neither an integer nor a double.
                 // std::get throws if the variant holds another type, so a new alternative needs
                 // its own branch above.
                 return Value(std::get<std::string>(p.value));
             }
             return std::nullopt;
         },
         "PARAM", 1e-9});
    // The address must be equal in full, unlike the log kind, which looks for a substring. The
    // entry has no value reader, so it takes no PARAM.
    AddScenarioRecordKind(
        {"url", "\"ADDRESS\"", "the device opened this web address",
         "the device did not open this web address (a refused one never counts)", "opened", "not opened",
         "opened", "not opened", [](World& w) { return w.device().openedUrls.size(); },
         [](World& w, size_t i, const std::string& text) { return w.device().openedUrls[i] == text; }});
    AddScenarioRecordKind(
        {"attribution", "\"NAME\"",
         "an ad revenue record whose network, mediation network or a parameter (ad unit, ad type) is NAME "
         "(with FIELD: network, mediation, revenue, currency or a parameter's name; numbers within 1e-9)",
         "no ad revenue record whose network, mediation network or a parameter is NAME",
         "an attribution record for", "no attribution record for", "recorded", "not recorded",
         [](World& w) { return w.attribution().records().size(); },
         [](World& w, size_t i, const std::string& text) {
             const AdRevenueRecord& r = w.attribution().records()[i];
             if (r.monetizationNetwork == text || r.mediationNetwork == text) return true;
             // Only the parameter values are compared with NAME, not their names.
             for (const auto& [name, value] : r.parameters)
                 if (value == text) return true;
             return false;
         },
         [](World& w, size_t i, const std::string& field) -> std::optional<Value> {
             const AdRevenueRecord& r = w.attribution().records()[i];
             // The four fixed names are tested before the parameters, so a parameter called
             // `revenue` or `currency` cannot be reached through FIELD.
             if (field == "network") return Value(r.monetizationNetwork);
             if (field == "mediation") return Value(r.mediationNetwork);
             if (field == "revenue") return Value(r.revenue);
             if (field == "currency") return Value(r.currency);
             for (const auto& [name, value] : r.parameters)
                 if (name == field) return Value(value);
             return std::nullopt;
         },
         "FIELD", 1e-9});
}

}  // namespace

// Runs inside the guard of RegisterCoreScenarioCommands and adds the entries each time it is
// called.
void RegisterCoreExpectations() {
    Add("expect pref", "expect pref KEY OP VALUE", "OP is == != < <= > >=; floats compare within 1e-4", 3, 3,
        ExpectPref);
    Add("expect active", "expect active PATH true|false", "active in hierarchy", 2, 3, ExpectActive);
    // The text and fill handlers take one more argument than the table's handler type, so a small
    // lambda supplies it: false finds the object by path, and true, used by `textof` and `fillof`,
    // goes through a component's field.
    Add("expect text", "expect text PATH \"TEXT\"", "a UI text's exact content", 2, 2,
        [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) { return ExpectText(r, l, false, e); });
    // The upper count is open because a vector or colour brings several numbers and perhaps a
    // `within D`. ExpectField and ExpectVectorField sort out the rest of the line.
    Add("expect field", "expect field PATH COMPONENT.FIELD OP VALUE... [within D]",
        "a component field; several numbers: a vector or colour, each within D (default 1e-4)", 4, -1,
        ExpectField);
    Add("expect fill", "expect fill PATH OP VALUE", "an image's fill amount", 3, 3,
        [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) { return ExpectFill(r, l, false, e); });
    RegisterObjectExpectations();
    AddRecordKinds();
    Add("expect scene", "expect scene \"NAME\"", "the active scene", 1, 1, ExpectScene);
    Add("expect textof", "expect textof COMPONENT.FIELD \"TEXT\"",
        "the UI text that a component's field refers to", 2, 2,
        [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) { return ExpectText(r, l, true, e); });
    Add("expect activeof", "expect activeof COMPONENT.FIELD true|false",
        "the object that a component's field refers to", 2, 2, ExpectActiveOf);
    Add("expect fillof", "expect fillof COMPONENT.FIELD OP VALUE",
        "the image that a component's field refers to", 3, 3,
        [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) { return ExpectFill(r, l, true, e); });
}

}  // namespace engine
