/*
 * Owns the frames of started coroutines and drives each from one suspension to the next. Start
 * runs the body to its first wait and keeps it only if it suspended; Resume then tests each wait
 * once per pass and continues those that are ready. While any body runs, resuming_ makes stops
 * mark entries instead of destroying frames, and the end of Resume frees what was marked.
 */
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() {
    for (Running& r : running_)
        if (r.handle) r.handle.destroy();
}

void CoroutineScheduler::Arm(Running& r, double now, int64_t frame) {
    WaitState& w = r.handle.promise().wait;
    r.frame = frame;
    // Counts from the time of this suspension: waiting 1.5 s at time 10 is due at 11.5. A late
    // resume therefore pushes later waits back too.
    r.due = w.kind == WaitKind::Seconds ? now + double(w.seconds) : now;
}

bool CoroutineScheduler::Step(Running& r, double now, int64_t frame) {
    // Clears the previous wait, so a stale condition cannot be tested again.
    r.handle.promise().wait = WaitState{};
    r.handle.resume();
    if (r.handle.done()) return false;
    Arm(r, now, frame);
    return true;
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine&& routine, double now, int64_t frame) {
    // From here the scheduler must destroy the frame itself; the Coroutine object no longer will.
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    Running r{nextId_++, &owner, owner.LifeToken(), h, now, frame};
    uint64_t id = r.id;
    bool wasResuming = resuming_;
    resuming_ = true;  // a body that stops its owner's sequences must not destroy its own frame
    bool suspended = Step(r, now, frame);
    // Restored rather than cleared, because a body resumed by Resume may call Start, and that pass
    // still needs the flag set.
    resuming_ = wasResuming;
    if (!suspended) {
        h.destroy();
        return {};
    }
    running_.push_back(std::move(r));
    return CoroutineHandle{id};
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    for (Running& r : running_)
        if (r.id == handle.id && r.handle) {
            // A sequence may stop itself from inside its body; its frame is destroyed once it suspends.
            r.owner = nullptr;
            r.alive.reset();
            if (!resuming_) {
                r.handle.destroy();
                r.handle = {};
            }
        }
}

void CoroutineScheduler::StopAll(const Component& owner) {
    for (Running& r : running_)
        if (r.owner == &owner && r.handle) {
            r.owner = nullptr;
            r.alive.reset();
            if (!resuming_) {
                r.handle.destroy();
                r.handle = {};
            }
        }
}

void CoroutineScheduler::Resume(double now, int64_t frame) {
    constexpr double kTolerance = 1e-6;
    resuming_ = true;
    // Index loop: a body may start new sequences, which append and run from the next frame.
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = running_[i];
        if (!r.handle || r.alive.expired() || !r.owner) continue;
        // Something that suspended in frame 10 is not looked at before frame 11, even if its wait
        // is already over.
        if (r.frame >= frame) continue;
        WaitState& w = r.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                // The tolerance absorbs rounding: due 1.5 is met at 1.4999995.
                ready = now + kTolerance >= r.due;
                break;
            case WaitKind::Until:
                ready = !w.until || w.until();
                break;
        }
        if (!ready) continue;
        // Copied because the body may append to running_, which can leave r dangling; the frame
        // itself does not move.
        Coroutine::Handle h = r.handle;
        r.handle.promise().wait = WaitState{};
        h.resume();
        Running& after = running_[i];  // the vector may have grown
        if (h.done()) {
            h.destroy();
            after.handle = {};
        } else if (!after.owner) {  // stopped itself while running
            h.destroy();
            after.handle = {};
        } else {
            Arm(after, now, frame);
        }
    }
    resuming_ = false;
    // Frames of sequences stopped during the pass, and finished ones, go now.
    for (Running& r : running_)
        if (r.handle && (!r.owner || r.alive.expired())) {
            r.handle.destroy();
            r.handle = {};
        }
    // Entries are erased only here, so indices stay valid during the loop above.
    running_.erase(
        std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.handle; }),
        running_.end());
}

size_t CoroutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const Running& r : running_)
        if (r.handle && r.owner && !r.alive.expired()) ++n;
    return n;
}

}  // namespace engine
