/*
 * Turns the JSON text of an animation state machine into an AnimatorController and hands it out
 * through the world's asset cache. Parsing runs top down: parameters first, then each layer's
 * states, its default state and its transitions, because later parts refer to earlier ones by
 * index. Helpers check each value as they read it and throw ControllerError at the first problem,
 * so a half-filled controller is dropped inside Parse, which returns a failed Result instead. The
 * loader replaces such a failure with an empty controller that carries the error text. The field
 * traits at the end let scene data name a controller by path and write that path back.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/AssetCache.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonValue.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A rejected file: carries the message up to Parse, which prefixes the file name.
struct ControllerError {
    std::string message;
};

// Being [[noreturn]] lets callers use a value straight after its check, and lets a function that
// returns a value end in a Fail without a return statement.
[[noreturn]] void Fail(std::string message) {
    throw ControllerError{std::move(message)};
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

Value ToValue(const Json& j) {
    return JsonToValue(j);
}

// Unknown keys are rejected so that a misspelt "exitTime" or "loop" is reported instead of ignored.
void CheckKeys(const Json& j, const std::string& where, std::initializer_list<std::string_view> allowed) {
    // The check also matters for the later lookups: find() on a JSON value that is not an object
    // just returns end(). Without it a file holding only [] would pass as a controller with no
    // parameters and no layers.
    if (!j.is_object()) Fail(where + ": expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            Fail(where + ": unknown key " + Quote(it.key()));
}

// The fallback covers an absent key only; a key that is present with another type, null included,
// is an error even when it is optional. An empty string is returned as it is, so callers that need
// a real name test for that themselves.
std::string GetString(const Json& j, const char* key, const std::string& where, bool required,
                      std::string fallback = {}) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) Fail(where + ": missing " + Quote(key));
        return fallback;
    }
    if (!it->is_string()) Fail(where + ": " + Quote(key) + " must be a string");
    return it->get<std::string>();
}

// A JSON number as a float; past a float's range the conversion would be undefined, so it is refused.
float ToFloat(const Json& number, const std::string& what) {
    // Whole numbers are converted too, so 2 and 2.0 give the same float. 1e39 is a finite double
    // but lies above the largest float, about 3.4e38, and is refused.
    double d = number.get<double>();
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max()))
        Fail(what + " must be a finite number a 32-bit float can hold");
    return float(d);
}

int ToInt(const Json& number, const std::string& what) {
    // The parser stores non-negative integers as unsigned, and these are compared as unsigned
    // before any signed read: 18446744073709551615 read as int64 would turn into -1 and pass.
    // 2147483647 is the largest value accepted, -2147483648 the smallest. Callers must have
    // checked is_number_integer() first.
    if (number.is_number_unsigned() ? number.get<std::uint64_t>() > std::uint64_t(INT32_MAX)
                                    : !std::in_range<int>(number.get<std::int64_t>()))
        Fail(what + " must be a 32-bit integer");
    return int(number.get<std::int64_t>());
}

float GetNumber(const Json& j, const char* key, const std::string& where, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(where + ": " + Quote(key) + " must be a number");
    return ToFloat(*it, where + ": " + Quote(key));
}

bool GetBool(const Json& j, const char* key, const std::string& where, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) Fail(where + ": " + Quote(key) + " must be true or false");
    return it->get<bool>();
}

// Gives null for an absent key, which callers treat as an empty list. The pointer refers into `j`,
// so it is valid only while the parsed document lives.
const Json* GetArray(const Json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) Fail(where + ": " + Quote(key) + " must be a list");
    return &*it;
}

// The match is exact and case-sensitive, so "Float" is refused.
AnimParamType ParseParamType(const std::string& s, const std::string& where) {
    if (s == "float") return AnimParamType::Float;
    if (s == "int") return AnimParamType::Int;
    if (s == "bool") return AnimParamType::Bool;
    if (s == "trigger") return AnimParamType::Trigger;
    Fail(where + ": type " + Quote(s) + " is not one of float, int, bool, trigger");
}

// Appends the parameters in file order. Their positions become the indices that conditions store,
// so this must run before the layers are parsed and the list must not be reordered afterwards.
void ParseParameters(const Json& root, AnimatorController& c) {
    const Json* list = GetArray(root, "parameters", "parameters");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& p = (*list)[i];
        // Errors name the entry by its index until its name is known, then by the quoted name.
        std::string where = "parameter " + std::to_string(i);
        CheckKeys(p, where, {"name", "type", "default"});
        AnimParameter param;
        param.name = GetString(p, "name", where, true);
        where = "parameter " + Quote(param.name);
        if (param.name.empty()) Fail("parameter " + std::to_string(i) + ": empty name");
        // The new entry is not in the list yet, so this compares it with the earlier ones only.
        // FindParameter returns the first match, so a second entry of the same name could not be
        // reached by name.
        if (c.FindParameter(param.name) >= 0) Fail(where + ": declared twice");
        param.type = ParseParamType(GetString(p, "type", where, true), where);
        // Without a default the parameter keeps the zero or false set in AnimParameter.
        auto d = p.find("default");
        if (d != p.end()) {
            switch (param.type) {
                case AnimParamType::Float:
                    if (!d->is_number()) Fail(where + ": default must be a number");
                    param.defaultFloat = ToFloat(*d, where + ": default");
                    break;
                case AnimParamType::Int:
                    // A number written with a fraction part counts as a float in the JSON library,
                    // so 3.0 is refused here while 3 is accepted.
                    if (!d->is_number_integer()) Fail(where + ": default must be an integer");
                    param.defaultInt = ToInt(*d, where + ": default");
                    break;
                case AnimParamType::Bool:
                    if (!d->is_boolean()) Fail(where + ": default must be true or false");
                    param.defaultBool = d->get<bool>();
                    break;
                case AnimParamType::Trigger:
                    Fail(where + ": a trigger has no default");
            }
        }
        c.parameters.push_back(std::move(param));
    }
}

// Reads the events of one state and checks their times against state.length, which must already be
// set.
void ParseEvents(const Json& s, AnimState& state, const std::string& where) {
    const Json* list = GetArray(s, "events", where);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        std::string at = where + " event " + std::to_string(i);
        CheckKeys(e, at, {"time", "op", "arg"});
        AnimEvent event;
        // Tested separately because GetNumber would quietly turn a missing time into its fallback
        // of 0.
        if (!e.contains("time")) Fail(at + ": missing \"time\"");
        event.time = GetNumber(e, "time", at, 0);
        event.op = GetString(e, "op", at, true);
        if (event.op.empty()) Fail(at + ": empty \"op\"");
        // Both ends are allowed: with a length of 2, an event at 2 is accepted and one at 2.5 is
        // refused.
        if (event.time < 0 || event.time > state.length)
            Fail(at + ": time " + std::to_string(event.time) + " is outside the state's length 0.." +
                 std::to_string(state.length));
        auto arg = e.find("arg");
        if (arg != e.end()) {
            // is_primitive() is true for null as well, so null has to be excluded by its own test.
            if (!arg->is_primitive() || arg->is_null())
                Fail(at + ": \"arg\" must be a number, string or bool");
            event.hasArg = true;
            event.arg = ToValue(*arg);
        }
        state.events.push_back(std::move(event));
    }
    // The sort is stable so that events with equal times keep their file order: A at 0.5, B at 0.2
    // and C at 0.5 become B, A, C.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

void ParseStates(const Json& l, AnimLayer& layer, const std::string& where) {
    const Json* list = GetArray(l, "states", where);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        std::string at = where + " state " + std::to_string(i);
        CheckKeys(s, at, {"name", "length", "loop", "speed", "events"});
        AnimState state;
        state.name = GetString(s, "name", at, true);
        at = where + " state " + Quote(state.name);
        if (state.name.empty()) Fail(where + " state " + std::to_string(i) + ": empty name");
        if (layer.FindState(state.name) >= 0) Fail(at + ": declared twice");
        state.length = GetNumber(s, "length", at, 1);
        // The test is made on the float, so a tiny positive number such as 1e-60, which rounds to
        // 0, is refused as well.
        if (!(state.length > 0)) Fail(at + ": length must be above 0 seconds");
        state.loop = GetBool(s, "loop", at, false);
        state.speed = GetNumber(s, "speed", at, 1);
        if (state.speed < 0) Fail(at + ": speed must not be negative");
        // Must come after the length is read, since event times are checked against it.
        ParseEvents(s, state, at);
        layer.states.push_back(std::move(state));
    }
}

// The type of the named parameter decides which operators are allowed and which value field is
// filled; the other value fields keep their defaults.
AnimCondition ParseCondition(const Json& j, const AnimatorController& c, const std::string& where) {
    CheckKeys(j, where, {"param", "op", "value"});
    std::string name = GetString(j, "param", where, true);
    AnimCondition cond;
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) Fail(where + ": unknown parameter " + Quote(name));
    const AnimParameter& p = c.parameters[size_t(cond.parameter)];
    // Read as optional so that each type can decide what a missing op means: triggers and bools
    // accept it, floats and ints reject the empty string below.
    std::string op = GetString(j, "op", where, false);
    auto value = j.find("value");
    switch (p.type) {
        case AnimParamType::Trigger:
            if (!op.empty() && op != "set")
                Fail(where + ": trigger " + Quote(name) + " takes no op but \"set\"");
            if (value != j.end()) Fail(where + ": trigger " + Quote(name) + " takes no value");
            cond.op = AnimConditionOp::TriggerSet;
            break;
        case AnimParamType::Bool:
            // A bool condition may leave out its op and then tests for equality, but it still has
            // to give a value.
            if (op.empty()) op = "==";
            if (op != "==" && op != "!=")
                Fail(where + ": bool " + Quote(name) + " takes op \"==\" or \"!=\"");
            if (value == j.end() || !value->is_boolean())
                Fail(where + ": bool " + Quote(name) + " needs a \"value\" of true or false");
            cond.op = op == "==" ? AnimConditionOp::Equals : AnimConditionOp::NotEquals;
            cond.boolValue = value->get<bool>();
            break;
        case AnimParamType::Float:
            // Floats have strict comparisons only, so a value exactly equal to the limit meets
            // neither of them.
            if (op != ">" && op != "<") Fail(where + ": float " + Quote(name) + " takes op \">\" or \"<\"");
            if (value == j.end() || !value->is_number())
                Fail(where + ": float " + Quote(name) + " needs a number \"value\"");
            cond.op = op == ">" ? AnimConditionOp::Greater : AnimConditionOp::Less;
            cond.floatValue = ToFloat(*value, where + ": \"value\"");
            break;
        case AnimParamType::Int:
            if (op == "==")
                cond.op = AnimConditionOp::Equals;
            else if (op == "!=")
                cond.op = AnimConditionOp::NotEquals;
            else if (op == ">")
                cond.op = AnimConditionOp::Greater;
            else if (op == "<")
                cond.op = AnimConditionOp::Less;
            else
                Fail(where + ": int " + Quote(name) + " takes op \"==\", \"!=\", \">\" or \"<\"");
            if (value == j.end() || !value->is_number_integer())
                Fail(where + ": int " + Quote(name) + " needs an integer \"value\"");
            cond.intValue = ToInt(*value, where + ": \"value\"");
            break;
    }
    return cond;
}

// Resolves state names to indices in this layer and parameter names to indices in `c`, so the
// layer's states and the controller's parameters must be complete before the call.
void ParseTransitions(const Json& l, AnimLayer& layer, const AnimatorController& c,
                      const std::string& where) {
    const Json* list = GetArray(l, "transitions", where);
    if (!list) return;
    // Collected apart so that "Any" transitions can be put first without disturbing the order
    // within each group. A file listing walk -> run, Any -> hit, run -> walk ends up as Any ->
    // hit, walk -> run, run -> walk.
    std::vector<AnimTransition> any, fromState;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& t = (*list)[i];
        std::string at = where + " transition " + std::to_string(i);
        CheckKeys(t, at, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
        AnimTransition tr;
        std::string from = GetString(t, "from", at, true);
        std::string to = GetString(t, "to", at, true);
        at += " (" + from + " -> " + to + ")";
        // For "Any" the index stays at its default of -1. The word is special only as a source; as
        // a target it is looked up like any other state name.
        if (from != "Any") {
            tr.from = layer.FindState(from);
            if (tr.from < 0) Fail(at + ": unknown state " + Quote(from));
        }
        tr.to = layer.FindState(to);
        if (tr.to < 0) Fail(at + ": unknown state " + Quote(to));
        if (const Json* conds = GetArray(t, "conditions", at))
            for (size_t k = 0; k < conds->size(); ++k)
                tr.conditions.push_back(
                    ParseCondition((*conds)[k], c, at + " condition " + std::to_string(k)));
        // The flag records that the key is present, so an exitTime of 0 still counts as one. The
        // fallback passed to GetNumber is not used here.
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = GetNumber(t, "exitTime", at, 1);
            if (tr.exitTime < 0) Fail(at + ": exitTime must not be negative");
        }
        tr.canTransitionToSelf = GetBool(t, "canTransitionToSelf", at, false);
        if (tr.canTransitionToSelf && tr.from >= 0) Fail(at + ": canTransitionToSelf is only for \"Any\"");
        if (tr.conditions.empty() && !tr.hasExitTime)
            Fail(at + ": needs a condition or an exitTime (it would fire at once, every frame)");
        // Stricter than the check above: an "Any" transition with just an exitTime passes that one
        // and is refused here.
        if (tr.from < 0 && tr.conditions.empty())
            Fail(at + ": an \"Any\" transition needs a condition (it would fire every frame)");
        (tr.from < 0 ? any : fromState).push_back(std::move(tr));
    }
    layer.transitions = std::move(any);
    for (AnimTransition& tr : fromState) layer.transitions.push_back(std::move(tr));
}

void ParseLayers(const Json& root, AnimatorController& c) {
    const Json* list = GetArray(root, "layers", "layers");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& l = (*list)[i];
        std::string where = "layer " + std::to_string(i);
        CheckKeys(l, where, {"name", "weight", "defaultState", "states", "transitions"});
        AnimLayer layer;
        layer.name = GetString(l, "name", where, true);
        if (layer.name.empty()) Fail(where + ": empty name");
        where = "layer " + Quote(layer.name);
        if (c.FindLayer(layer.name) >= 0) Fail(where + ": declared twice");
        // The first layer is the base layer and plays at full weight unless told otherwise.
        layer.defaultWeight = GetNumber(l, "weight", where, i == 0 ? 1.0f : 0.0f);
        // Both ends are valid; a weight outside the range is an error and is not clamped.
        if (layer.defaultWeight < 0 || layer.defaultWeight > 1) Fail(where + ": weight must be within 0..1");
        ParseStates(l, layer, where);
        // Looked up after ParseStates because the name has to match a state already in the layer.
        // An empty string counts as not given.
        std::string def = GetString(l, "defaultState", where, false);
        if (!def.empty()) {
            layer.defaultState = layer.FindState(def);
            if (layer.defaultState < 0)
                Fail(where + ": defaultState " + Quote(def) + " is not one of its states");
        } else if (!layer.states.empty()) {
            // With no defaultState given, the first state in the file is used. A layer without
            // states keeps -1.
            layer.defaultState = 0;
        }
        ParseTransitions(l, layer, c, where);
        c.layers.push_back(std::move(layer));
    }
}

int LineOf(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(byte), '\n'));
}

}  // namespace

// A linear search by exact name that gives -1 when nothing matches; the parsing code relies on
// that both to reject unknown names and to detect duplicates.
int AnimLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return int(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return int(i);
    return -1;
}

Result<std::shared_ptr<AnimatorController>> AnimatorController::Parse(std::string_view json,
                                                                      std::string_view path) {
    Json root;
    // parse_error derives from Json::exception, so its handler must come first or the line number
    // would be lost.
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        return Status::Fail(std::string(path) + ": not valid JSON (line " +
                            std::to_string(LineOf(json, e.byte)) + "): " + e.what());
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e400").
        return Status::Fail(std::string(path) + ": " + e.what());
    }
    auto c = std::make_shared<AnimatorController>();
    c->path = std::string(path);
    try {
        // "generated" is the content generator's note that the file is written by a tool; never read.
        CheckKeys(root, "top level", {"generated", "name", "parameters", "layers"});
        // The result is dropped on purpose; the call is there to reject a value that is not a
        // string.
        GetString(root, "generated", "top level", false);
        // Two stem() calls remove both extensions: "anim/walker.anim.json" becomes "walker.anim"
        // and then "walker".
        c->name =
            GetString(root, "name", "top level", false, std::filesystem::path(path).stem().stem().string());
        // This order is required, because conditions inside the layers look up their parameters by
        // name in `c`.
        ParseParameters(root, *c);
        ParseLayers(root, *c);
    } catch (const ControllerError& e) {
        return Status::Fail(std::string(path) + ": " + e.message);
    } catch (const Json::exception& e) {
        // A number out of range for its type and the like.
        return Status::Fail(std::string(path) + ": " + e.what());
    }
    return c;
}

// Null comes back for an empty or refused path, while a file that cannot be opened or parsed gives
// an empty controller, so callers must handle both.
std::shared_ptr<const AnimatorController> LoadAnimatorController(World& world, std::string_view path) {
    if (path.empty()) return nullptr;
    // Checked before the cache and the disk are touched, so a refused path never reaches the file
    // system from here.
    if (Status inside = CheckContentPath(path); !inside.ok) {
        Log::Error("animation controller " + inside.message);
        return nullptr;
    }
    return world.assets().GetOrLoad<AnimatorController>(path, [&world](const std::string& p) {
        std::string error;
        std::shared_ptr<AnimatorController> c;
        // Binary mode hands the parser the bytes as they are stored, without line-ending
        // conversion.
        std::ifstream in(world.contentDir() / p, std::ios::binary);
        if (!in) {
            error = p + ": cannot open the animation controller file (looked in " +
                    (world.contentDir() / p).string() + ")";
        } else {
            std::stringstream text;
            // An empty file puts nothing in the stream, and Parse then rejects the empty text as
            // invalid JSON.
            text << in.rdbuf();
            Result<std::shared_ptr<AnimatorController>> parsed = AnimatorController::Parse(text.str(), p);
            // On failure the value is expected to be null, which the test below relies on; the
            // message then says why.
            c = std::move(parsed.value);
            error = std::move(parsed.message);
        }
        if (!c) {
            Log::Error(error);
            c = std::make_shared<AnimatorController>();
            c->path = p;
            c->name = std::filesystem::path(p).stem().stem().string();
            c->error = error;
        }
        return c;
    });
}

bool FieldTraits<std::shared_ptr<const AnimatorController>>::FromValue(
    const Value& v, std::shared_ptr<const AnimatorController>& out, LoadContext& ctx, std::string& error) {
    // An explicit null clears the field and counts as success.
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    if (!v.IsString()) return detail::FailType(v, "a content path to an animation controller", error);
    // A refused path fails the field here with a message for the caller, before the loader would
    // log it and return null. An empty string is let through and gives a null controller, the same
    // as null.
    if (Status inside = CheckContentPath(v.AsString()); !v.AsString().empty() && !inside.ok) {
        error = "animation controller " + inside.message;
        return false;
    }
    // A bad controller file is logged by the loader and leaves an empty, usable controller: the scene
    // still loads.
    out = LoadAnimatorController(ctx.world(), v.AsString());
    return true;
}

// Writes the path alone, which FromValue can load again; a null controller becomes a null value.
Value FieldTraits<std::shared_ptr<const AnimatorController>>::ToValue(
    const std::shared_ptr<const AnimatorController>& c) {
    return c ? Value(c->path) : Value();
}

}  // namespace engine
