// AnimatorController: the authored state machine of an animated object, loaded from a JSON file in
// content/anim/ (format in docs/anim.md). It is shared, read-only data: every Animator that names the
// same file shares one controller through the world's AssetCache and keeps its own runtime state.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Status.h"
#include "engine/core/Value.h"

namespace engine {

class World;

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimConditionOp { TriggerSet, Equals, NotEquals, Greater, Less };

struct AnimCondition {
    int parameter = -1;  // index into AnimatorController::parameters
    AnimConditionOp op = AnimConditionOp::TriggerSet;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;
};

// Calls the operation `op` on every component of the animator's object that has it.
struct AnimEvent {
    float time = 0;  // [Units: s] from the start of the state [Limit: 0..length]
    std::string op;
    bool hasArg = false;
    Value arg;
};

struct AnimState {
    std::string name;
    float length = 1;  // [Units: s] [Limit: > 0]
    bool loop = false;
    float speed = 1;                // [Limit: >= 0] multiplies the animator's speed
    std::vector<AnimEvent> events;  // sorted by time
};

struct AnimTransition {
    int from = -1;  // state index; -1: from any state
    int to = 0;
    std::vector<AnimCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // [Units: normalised state time, 1 = one full length] [Limit: >= 0]
    bool canTransitionToSelf = false;  // only for "Any": re-enter `to` while it is already current
};

struct AnimLayer {
    std::string name;
    float defaultWeight = 1;  // [Limit: 0..1]
    int defaultState = -1;    // -1: a layer with no states
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // "Any" transitions first, then in file order

    int FindState(std::string_view stateName) const;
};

class AnimatorController {
public:
    std::string name;  // "name" in the file, or the file's stem
    std::string path;  // content path it was loaded from
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;
    // Set when the file was rejected; the controller is then empty (no parameters, no layers).
    std::string error;

    int FindParameter(std::string_view paramName) const;
    int FindLayer(std::string_view layerName) const;

    // Parses a controller file's text. A failure reads "<path>: <where>: <what is wrong>".
    static Result<std::shared_ptr<AnimatorController>> Parse(std::string_view json, std::string_view path);
};

// The controller at content path `path` through the world's AssetCache. A missing or malformed file
// logs one error naming the file and what is wrong, and gives an empty controller (cached, so the
// error is not repeated for every animator naming it). An empty path gives null.
std::shared_ptr<const AnimatorController> LoadAnimatorController(World& world, std::string_view path);

// A scene field names a controller by its content path: "anim/walker.anim.json".
template <>
struct FieldTraits<std::shared_ptr<const AnimatorController>> {
    static constexpr const char* kName = "animation controller";
    static bool FromValue(const Value& v, std::shared_ptr<const AnimatorController>& out, LoadContext& ctx,
                          std::string& error);
    static Value ToValue(const std::shared_ptr<const AnimatorController>& c);
};

}  // namespace engine
