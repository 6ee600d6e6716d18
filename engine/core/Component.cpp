/*
 * Forwards a component's requests to the world that its owning object belongs to: state changes go
 * to the world's hook calls, named delays to its timers and sequences to its coroutine scheduler.
 * Operation names are resolved through the component's type, so timers receive an OpInfo pointer
 * rather than a string. Nearly everything here goes through owner_ or type_, which are null until
 * the component is attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

void Component::SetEnabled(bool enabled) {
    // Setting the current value again does nothing, so hooks don't run twice.
    if (enabled_ == enabled || destroying_) return;
    // Stored before any hook runs, so code in OnEnable or OnDisable already reads the new state.
    enabled_ = enabled;
    World::HookScope scope(owner_->world());
    if (enabled) {
        // On an inactive object only the flag changes; OnEnable has to wait for activation.
        if (owner_->activeInHierarchy()) owner_->world().EnableComponent(*this);
    } else {
        owner_->world().DisableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_->activeInHierarchy();
}

namespace {
const OpInfo* FindOpOrLog(const Component& c, std::string_view op, const char* what) {
    const OpInfo* info = c.type().FindOp(op);
    if (!info)
        Log::Error(std::string(what) + ": " + c.type().name + " has no operation \"" + std::string(op) +
                   "\" (on " + c.gameObject().Path() + "); register it in Reflect");
    return info;
}
}  // namespace

void Component::Invoke(std::string_view op, float delaySeconds) {
    InvokeRepeating(op, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view op, float delaySeconds, float repeatSeconds) {
    if (destroying_) return;
    const OpInfo* info = FindOpOrLog(*this, op, "Invoke");
    if (!info) return;
    // Checked when scheduling, so the error appears at the faulty call, not later when the timer
    // is due.
    if (info->arity != 0) {
        Log::Error("Invoke: " + type().name + "." + info->name +
                   " takes arguments; timers call operations without");
        return;
    }
    World& w = world();
    // Negative delays count as zero: at time 10, a delay of -2 gives due 10 and a delay of 1.5
    // gives 11.5.
    double due = w.time().time + double(delaySeconds > 0 ? delaySeconds : 0);
    w.timers().Schedule(*this, *info, due, w.time().frameCount, repeatSeconds);
}

void Component::CancelInvoke(std::string_view op) {
    // An unknown name must stop here: a null info is how the overload below asks to cancel every
    // operation.
    if (const OpInfo* info = type().FindOp(op)) world().timers().Cancel(*this, info);
}

void Component::CancelInvoke() {
    world().timers().Cancel(*this, nullptr);
}

bool Component::IsInvoking(std::string_view op) const {
    const OpInfo* info = type().FindOp(op);
    return info && world().timers().IsPending(*this, info);
}

int Component::InvokeCount(std::string_view op) const {
    const OpInfo* info = type().FindOp(op);
    return info ? int(world().timers().PendingCount(*this, info)) : 0;
}

bool Component::CallOp(std::string_view op, std::span<const Value> args, LoadContext* ctx) {
    const OpInfo* info = FindOpOrLog(*this, op, "Call");
    if (!info) return false;
    std::string error;
    if (!info->call(*this, args, ctx, error)) {
        Log::Error("Call " + type().name + "." + info->name + " on " + gameObject().Path() + ": " + error);
        return false;
    }
    return true;
}

CoroutineHandle Component::StartCoroutine(Coroutine&& routine) {
    if (!isActiveAndEnabled()) {
        // The usual engine refuses too: a sequence on an inactive object would never be stopped by
        // the deactivation that already happened.
        Log::Warning("StartCoroutine on inactive " + type().name + " (" + gameObject().Path() + ") ignored");
        // The routine was not moved from, so its frame stays with the caller's Coroutine object,
        // which destroys it unrun.
        return {};
    }
    World& w = world();
    return w.coroutines().Start(*this, std::move(routine), w.time().time, w.time().frameCount);
}

void Component::StopCoroutine(CoroutineHandle handle) {
    if (handle) world().coroutines().Stop(handle);
}

void Component::StopAllCoroutines() {
    world().coroutines().StopAll(*this);
}

}  // namespace engine
