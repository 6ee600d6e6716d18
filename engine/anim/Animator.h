// Animator: plays an AnimatorController on its object. Headless, an animation is its parameters, the
// current state of each layer with its normalised time, and a timeline of what happened (states
// entered, events fired, triggers set) that tests read. The AnimationSystem advances every enabled
// animator once a frame, after Update, timers and timed sequences (order in docs/anim.md).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ring.h"

namespace engine {

class AnimationSystem;

enum class AnimatorUpdateMode {
    Normal,        // game time: time scale 0 pauses the animator
    UnscaledTime,  // runs while the game is paused (loading screens, pause menus)
};

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr const char* kNamesArr[] = {"Normal", "UnscaledTime"};
    static constexpr std::span<const char* const> kNames{kNamesArr};
};

struct AnimatorStateInfo {
    std::string_view name;     // empty when the layer has no state
    float normalizedTime = 0;  // 1 = one full length; keeps counting past the end and across loops
    float length = 0;          // [Units: s]
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

enum class AnimTimelineKind { StateEntered, EventFired, TriggerSet };

// One recorded happening. Names point into the controller's data, which the animator keeps alive.
struct AnimTimelineEntry {
    AnimTimelineKind kind;
    int layer = -1;          // -1 for TriggerSet
    std::string_view state;  // state entered, or the state whose event fired
    std::string_view name;   // the event's operation or the trigger; the state for StateEntered
    double time = 0;         // [Units: s] game time when it happened
};

class Animator : public Component {
public:
    static constexpr std::string_view kTypeName = "Animator";
    static constexpr int kMaxTimeline = 1024;  // the newest entries kept; older ones are overwritten

    float speed = 1;  // [Limit: >= 0] multiplies every state's speed
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // The object's name, like the usual engine's Component.name.
    const std::string& name() const;

    // controller
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Resets parameters, layers and weights to the controller's defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // By content path through the asset cache; a bad file leaves an empty controller (logged once).
    void SetController(std::string_view path);

    // parameters; an unknown name or a wrong type logs one warning and does nothing
    void SetTrigger(std::string_view param);
    void ResetTrigger(std::string_view param);
    bool IsTriggerSet(std::string_view param) const;
    void SetBool(std::string_view param, bool value);
    bool GetBool(std::string_view param) const;
    void SetFloat(std::string_view param, float value);
    float GetFloat(std::string_view param) const;
    void SetInteger(std::string_view param, int value);
    int GetInteger(std::string_view param) const;
    bool HasParameter(std::string_view param) const;

    // states. Play(name) with layer -1 takes the first layer that has the state; while that state is
    // already current it keeps playing (like the usual engine). With `normalizedTime` >= 0 the state
    // (re)starts at that point. An unknown state logs one warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = -1);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;

    // layers: GetLayerIndex is -1 when absent (the existence test)
    int layerCount() const { return int(layers_.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    std::string_view GetLayerName(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1
    float GetLayerWeight(int layer) const;

    // timeline
    const Ring<AnimTimelineEntry>& timeline() const { return timeline_; }
    // Entries of `kind` whose name is `name` (the state for StateEntered, the operation for
    // EventFired, the trigger for TriggerSet).
    int CountTimeline(AnimTimelineKind kind, std::string_view name) const;
    void ClearTimeline() { timeline_.Clear(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    friend class AnimationSystem;
    // Advances by `dt` seconds of this animator's clock; only inside a frame, where an object that an
    // event's operation destroys stays in memory until the end of the frame.
    void Advance(float dt);

    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct LayerRuntime {
        int state = -1;
        double time = 0;    // [Units: s] state time since entry (speeds applied); counts past the end
        bool fresh = true;  // entered and not yet advanced: events at the entry time are still due
        float weight = 1;
        uint32_t entries = 0;  // bumps on every entry, so an event that switches state stops the old one
    };

    void OpSetTrigger(std::string param) { SetTrigger(param); }
    void OpResetTrigger(std::string param) { ResetTrigger(param); }
    void OpSetBool(std::string param, bool value) { SetBool(param, value); }
    void OpSetFloat(std::string param, float value) { SetFloat(param, value); }
    void OpSetInteger(std::string param, int value) { SetInteger(param, value); }
    void OpPlay(std::string state) { Play(state); }
    const std::shared_ptr<const AnimatorController>& ControllerField() const { return controller_; }
    void SetControllerField(const std::shared_ptr<const AnimatorController>& c) { SetController(c); }

    const AnimParameter* FindParam(std::string_view param, AnimParamType want, int& index) const;
    // True the first time this animator meets (kind, name); callers build the message only then, so a
    // bad name repeated every frame costs no allocation.
    bool FirstWarning(std::string_view kind, std::string_view name) const;
    void Warn(const std::string& message) const;
    bool ConditionsHold(const AnimTransition& t) const;
    void EvaluateTransitions(int layer);
    void EnterState(int layer, int state, double time);
    // False when the layer must stop for this frame (its state or the controller changed, or the
    // animator was disabled or destroyed by an event's operation).
    bool FireEvents(int layer, double from, bool inclusive, double to);
    bool FireEvent(int layer, const AnimState& state, const AnimEvent& event);
    void Record(AnimTimelineKind kind, int layer, std::string_view state, std::string_view name);

    std::shared_ptr<const AnimatorController> controller_;
    // Earlier controllers stay alive while the timeline still names their states.
    std::vector<std::shared_ptr<const AnimatorController>> retired_;
    uint32_t controllerChanges_ = 0;
    std::vector<ParamValue> params_;
    std::vector<LayerRuntime> layers_;
    Ring<AnimTimelineEntry> timeline_{size_t(kMaxTimeline)};  // made at the first entry, then reused
    // (kind, name) pairs already warned about
    mutable std::vector<std::pair<std::string, std::string>> warned_;
    AnimationSystem* system_ = nullptr;
};

void RegisterAnimComponents();

}  // namespace engine
