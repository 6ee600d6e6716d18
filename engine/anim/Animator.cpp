/*
 * Runs a layered state machine over a shared, read-only controller, keeping its own parameter
 * values and a time for each layer. Every step evaluates a layer's transitions first, then moves
 * its time and fires the events that time passed over. Parameters are shared by the layers, while
 * state entries, fired events and set triggers go into a timeline. Event receivers can call back
 * into the animator, so the stepping code checks after each event whether its controller, state
 * and object are still the ones it started with.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A frame clamped by the world's maximum frame time crosses few loops; this bounds a tiny state length.
constexpr int64_t kMaxLoopsPerFrame = 16;

const char* TypeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Float:
            return "float";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Trigger:
            return "trigger";
    }
    return "?";
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}
}  // namespace

const std::string& Animator::name() const {
    return gameObject().name();
}

// An animation event finds its receivers by operation name among all the object's components, so
// these operations can also be called on the animator by its own events.
void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Property("controller", &Animator::ControllerField, &Animator::SetControllerField)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Op("SetTrigger", &Animator::OpSetTrigger)
        .Op("ResetTrigger", &Animator::OpResetTrigger)
        .Op("SetBool", &Animator::OpSetBool)
        .Op("SetFloat", &Animator::OpSetFloat)
        .Op("SetInteger", &Animator::OpSetInteger)
        .Op("Play", &Animator::OpPlay);
}

void Animator::Awake() {
    system_ = &world().GetSystem<AnimationSystem>();
}

void Animator::OnEnable() {
    // Looked up here too, so enabling does not depend on Awake having run.
    if (!system_) system_ = &world().GetSystem<AnimationSystem>();
    system_->Add(this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(this);
}

// controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Timeline entries hold views of the controller's names, so a controller that may be named
    // there is kept alive after it is replaced.
    if (controller_ && !timeline_.empty()) retired_.push_back(controller_);
    controller_ = std::move(controller);
    // Counted rather than compared by pointer, so a step in progress also notices the same
    // controller being set again, which resets everything below.
    ++controllerChanges_;
    params_.clear();
    layers_.clear();
    warned_.clear();
    if (!controller_) return;
    // Values sit at the same index as their definitions in the controller. They are filled before
    // any layer enters its default state.
    params_.resize(controller_->parameters.size());
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimParameter& p = controller_->parameters[i];
        params_[i].f = p.defaultFloat;
        params_[i].i = p.defaultInt;
        params_[i].b = p.defaultBool;
    }
    layers_.resize(controller_->layers.size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimLayer& layer = controller_->layers[l];
        layers_[l].weight = layer.defaultWeight;
        if (layer.defaultState >= 0) EnterState(int(l), layer.defaultState, 0);
    }
}

void Animator::SetController(std::string_view path) {
    SetController(LoadAnimatorController(world(), path));
}

// parameters

bool Animator::FirstWarning(std::string_view kind, std::string_view name) const {
    // A kind and name pair is reported once until SetController clears the list, so a bad call
    // made every frame does not flood the log.
    for (const auto& [k, n] : warned_)
        if (k == kind && n == name) return false;
    warned_.emplace_back(std::string(kind), std::string(name));
    return true;
}

void Animator::Warn(const std::string& message) const {
    std::string file = controller_ ? controller_->path : std::string("no controller");
    Log::Warning("Animator on " + gameObject().Path() + " (" + file + "): " + message);
}

// On failure the result is null and index is -1. A wrong type counts as failure, so callers touch
// the value slot only when its type matches; getters then fall back to false or zero.
const AnimParameter* Animator::FindParam(std::string_view param, AnimParamType want, int& index) const {
    index = controller_ ? controller_->FindParameter(param) : -1;
    if (index < 0) {
        if (FirstWarning("param", param)) Warn("no parameter " + Quoted(param));
        return nullptr;
    }
    const AnimParameter& p = controller_->parameters[size_t(index)];
    if (p.type != want) {
        if (FirstWarning("type", param))
            Warn(std::string("parameter is a ") + TypeName(p.type) + ", not a " + TypeName(want) + ": " +
                 Quoted(param));
        index = -1;
        return nullptr;
    }
    return &p;
}

void Animator::SetTrigger(std::string_view param) {
    int i;
    const AnimParameter* p = FindParam(param, AnimParamType::Trigger, i);
    if (!p) return;
    params_[size_t(i)].b = true;
    // Records the controller's copy of the name, since the caller's text may be gone when the
    // timeline is read. Setting a trigger that is already set adds another entry.
    Record(AnimTimelineKind::TriggerSet, -1, {}, p->name);
}

void Animator::ResetTrigger(std::string_view param) {
    int i;
    if (FindParam(param, AnimParamType::Trigger, i)) params_[size_t(i)].b = false;
}

bool Animator::IsTriggerSet(std::string_view param) const {
    int i;
    return FindParam(param, AnimParamType::Trigger, i) && params_[size_t(i)].b;
}

void Animator::SetBool(std::string_view param, bool value) {
    int i;
    if (FindParam(param, AnimParamType::Bool, i)) params_[size_t(i)].b = value;
}

bool Animator::GetBool(std::string_view param) const {
    int i;
    return FindParam(param, AnimParamType::Bool, i) && params_[size_t(i)].b;
}

void Animator::SetFloat(std::string_view param, float value) {
    int i;
    if (FindParam(param, AnimParamType::Float, i)) params_[size_t(i)].f = value;
}

float Animator::GetFloat(std::string_view param) const {
    int i;
    return FindParam(param, AnimParamType::Float, i) ? params_[size_t(i)].f : 0.0f;
}

void Animator::SetInteger(std::string_view param, int value) {
    int i;
    if (FindParam(param, AnimParamType::Int, i)) params_[size_t(i)].i = value;
}

int Animator::GetInteger(std::string_view param) const {
    int i;
    return FindParam(param, AnimParamType::Int, i) ? params_[size_t(i)].i : 0;
}

bool Animator::HasParameter(std::string_view param) const {
    return controller_ && controller_->FindParameter(param) >= 0;
}

// states and layers

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer < -1 || layer >= layerCount()) {
        if (FirstWarning("play-layer", stateName))
            Warn("Play: no layer " + std::to_string(layer) + " for state " + Quoted(stateName));
        return;
    }
    int state = -1;
    if (layer == -1) {
        // The first layer that has the state wins, and layer takes its index for the code below.
        for (int l = 0; l < layerCount() && state < 0; ++l)
            if ((state = controller_->layers[size_t(l)].FindState(stateName)) >= 0) layer = l;
    } else {
        state = controller_->layers[size_t(layer)].FindState(stateName);
    }
    if (state < 0) {
        if (FirstWarning("play-state", stateName)) Warn("Play: no state " + Quoted(stateName));
        return;
    }
    LayerRuntime& rt = layers_[size_t(layer)];
    // A negative time means no particular start: a state already playing is left undisturbed, any
    // other starts at zero. Passing 0 restarts it.
    if (normalizedTime < 0 && rt.state == state) return;
    const AnimState& s = controller_->layers[size_t(layer)].states[size_t(state)];
    // Time is stored in seconds: 0.5 in a 2 s state starts at 1 s. Values above 1 are kept, so 1.5
    // starts at 3 s, halfway through the second loop if the state loops.
    EnterState(layer, state, double(std::max(normalizedTime, 0.0f)) * double(s.length));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount() || layers_[size_t(layer)].state < 0) return info;
    const LayerRuntime& rt = layers_[size_t(layer)];
    const AnimState& s = controller_->layers[size_t(layer)].states[size_t(rt.state)];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    // Layer time is not wrapped at the end of a loop, so this grows past 1: 3 s into a 2 s state
    // gives 1.5.
    info.normalizedTime = float(rt.time / double(s.length));
    return info;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    return GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

std::string_view Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[size_t(layer)].name;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        // The empty name makes one warning cover all bad indexes.
        if (FirstWarning("set-layer", {}))
            Warn("SetLayerWeight: no layer with index " + std::to_string(layer));
        return;
    }
    // NaN would pass through clamp, so non-finite weights become 0 first; this includes positive
    // infinity, which does not become 1.
    layers_[size_t(layer)].weight = std::clamp(std::isfinite(weight) ? weight : 0.0f, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        if (FirstWarning("get-layer", {}))
            Warn("GetLayerWeight: no layer with index " + std::to_string(layer));
        return 0;
    }
    return layers_[size_t(layer)].weight;
}

// timeline

void Animator::Record(AnimTimelineKind kind, int layer, std::string_view state, std::string_view name) {
    // The entry stores the views it is given, so both names must belong to a controller, not to a
    // temporary string.
    timeline_.Next() = {kind, layer, state, name, world().time().time};
}

int Animator::CountTimeline(AnimTimelineKind kind, std::string_view name) const {
    return int(std::count_if(timeline_.begin(), timeline_.end(),
                             [&](const AnimTimelineEntry& e) { return e.kind == kind && e.name == name; }));
}

// advancing

void Animator::EnterState(int layer, int state, double time) {
    LayerRuntime& rt = layers_[size_t(layer)];
    rt.state = state;
    rt.time = time;
    // Makes the first step include its starting time, so an event at time 0 fires.
    rt.fresh = true;
    // Goes up even when the same state is entered again, which is how FireEvent notices a restart.
    ++rt.entries;
    const std::string& name = controller_->layers[size_t(layer)].states[size_t(state)].name;
    Record(AnimTimelineKind::StateEntered, layer, name, name);
}

// All conditions must hold, so a transition without conditions passes at once.
bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const ParamValue& v = params_[size_t(c.parameter)];
        bool ok = false;
        switch (controller_->parameters[size_t(c.parameter)].type) {
            case AnimParamType::Trigger:
                ok = v.b;
                break;
            case AnimParamType::Bool:
                // Equality is compared with the wanted operator: value false, boolValue true and
                // NotEquals give false == false, so the condition holds.
                ok = (v.b == c.boolValue) == (c.op == AnimConditionOp::Equals);
                break;
            case AnimParamType::Float:
                // A value exactly at the threshold satisfies neither comparison.
                ok = c.op == AnimConditionOp::Greater ? v.f > c.floatValue : v.f < c.floatValue;
                break;
            case AnimParamType::Int:
                switch (c.op) {
                    case AnimConditionOp::Equals:
                        ok = v.i == c.intValue;
                        break;
                    case AnimConditionOp::NotEquals:
                        ok = v.i != c.intValue;
                        break;
                    case AnimConditionOp::Greater:
                        ok = v.i > c.intValue;
                        break;
                    case AnimConditionOp::Less:
                        ok = v.i < c.intValue;
                        break;
                    case AnimConditionOp::TriggerSet:
                        break;
                }
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition in list order that passes, at most one per layer and step. A negative
// from matches any current state, and such a transition re-enters its own target only if
// canTransitionToSelf allows it.
void Animator::EvaluateTransitions(int layer) {
    const AnimLayer& def = controller_->layers[size_t(layer)];
    LayerRuntime& rt = layers_[size_t(layer)];
    if (rt.state < 0) return;
    for (const AnimTransition& t : def.transitions) {
        if (t.from >= 0 && t.from != rt.state) continue;
        if (t.from < 0 && t.to == rt.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime) {
            // Counts finished loops too: an exit time of 0.75 in a 2 s state is reached at 1.5 s
            // and stays satisfied in later loops. The small tolerance keeps rounding from delaying
            // the exit by a frame.
            double normalized = rt.time / double(def.states[size_t(rt.state)].length);
            if (normalized + 1e-6 < double(t.exitTime)) continue;
        }
        if (!ConditionsHold(t)) continue;
        // Triggers are used up only when their transition is taken. As layers share them and run
        // in index order, a lower layer can consume a trigger before a higher one sees it.
        for (const AnimCondition& c : t.conditions)
            if (controller_->parameters[size_t(c.parameter)].type == AnimParamType::Trigger)
                params_[size_t(c.parameter)].b = false;
        EnterState(layer, t.to, 0);
        return;
    }
}

void Animator::Advance(float dt) {
    if (!controller_ || !isActiveAndEnabled()) return;
    // Held for the whole step: an event's operation may swap the controller under us.
    std::shared_ptr<const AnimatorController> keep = controller_;
    uint32_t changes = controllerChanges_;
    // A negative speed stops the animator rather than playing backwards.
    double scale = double(std::max(speed, 0.0f));
    for (size_t l = 0; l < layers_.size(); ++l) {
        // Done before time moves, so a state entered here already receives this frame's step.
        EvaluateTransitions(int(l));
        LayerRuntime& rt = layers_[l];
        if (rt.state < 0) continue;
        const AnimState& state = keep->layers[l].states[size_t(rt.state)];
        double from = rt.time;
        bool inclusive = rt.fresh;
        // Cleared before events fire, because an event may enter a state and set it again;
        // clearing it afterwards would lose that state's event at time 0.
        rt.fresh = false;
        // Stored before the events fire, so a Play made by a receiver sets the time that remains.
        rt.time += double(dt) * scale * double(state.speed);
        // A false return with everything else intact means only this layer's state changed.
        if (!FireEvents(int(l), from, inclusive, rt.time) &&
            (!IsAlive() || controllerChanges_ != changes || !isActiveAndEnabled()))
            return;
    }
}

// Fires the events after from and up to to, in list order within a loop; inclusive adds from
// itself. Adjoining steps therefore do not fire the same event twice. False means an event changed
// something and the rest of this range must be dropped.
bool Animator::FireEvents(int layer, double from, bool inclusive, double to) {
    const LayerRuntime& rt = layers_[size_t(layer)];
    const AnimState& state = controller_->layers[size_t(layer)].states[size_t(rt.state)];
    if (state.events.empty()) return true;
    auto due = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };
    if (!state.loop) {
        for (const AnimEvent& e : state.events)
            if (due(double(e.time)) && !FireEvent(layer, state, e)) return false;
        return true;
    }
    double length = double(state.length);
    // Event times are unrolled over the loops touched. With length 2, a step from 1.9 to 2.2
    // covers loops 0 and 1, so an event at 0.1 is tried at 0.1 and at 2.1, and only the second is
    // due.
    int64_t first = int64_t(std::floor(from / length));
    // Events in loops beyond the cap are dropped, not postponed, since the next step starts from
    // the full new time.
    int64_t last = std::min(int64_t(std::floor(to / length)), first + kMaxLoopsPerFrame);
    for (int64_t k = first; k <= last; ++k)
        for (const AnimEvent& e : state.events)
            if (due(double(k) * length + double(e.time)) && !FireEvent(layer, state, e)) return false;
    return true;
}

// Returns true only if the caller may go on with the same state: same controller, no new entry on
// this layer, and the animator still active.
bool Animator::FireEvent(int layer, const AnimState& state, const AnimEvent& event) {
    uint32_t entries = layers_[size_t(layer)].entries;
    uint32_t changes = controllerChanges_;
    // Recorded before the receivers run, so it precedes entries they cause and appears even when
    // nobody receives it.
    Record(AnimTimelineKind::EventFired, layer, state.name, event.op);
    // Every component of the object that has the operation receives it, enabled or not, like the
    // usual engine's SendMessage. The list is re-read each turn: a receiver may add components.
    GameObject& object = gameObject();
    int receivers = 0;
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->IsDestroying()) continue;
        const OpInfo* op = c->type().FindOp(event.op);
        if (!op) continue;
        ++receivers;
        // An operation without parameters ignores the event's argument.
        std::span<const Value> args;
        if (op->arity > 0 && event.hasArg) args = std::span<const Value>(&event.arg, 1);
        c->CallOp(event.op, args);
        // Once the animator or its object is going away, the remaining receivers are not called
        // and the layers are not read.
        if (!IsAlive() || object.IsDestroying()) return false;
    }
    if (receivers == 0 && FirstWarning("event", event.op))
        Warn("animation event " + Quoted(event.op) + " of state " + Quoted(state.name) + " has no receiver");
    // The controller is compared first because a new one may have fewer layers, which would put
    // this layer's index out of range.
    return controllerChanges_ == changes && layers_[size_t(layer)].entries == entries && isActiveAndEnabled();
}

void RegisterAnimComponents() {
    RegisterComponent<Animator>();
}

}  // namespace engine
