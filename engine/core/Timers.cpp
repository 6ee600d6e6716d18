/*
 * Holds delayed and repeating component calls in a heap and runs them as they come due. An entry
 * joins the live_ count when scheduled and leaves it once: on cancelling, on firing, or when
 * FireDue pops it and finds its owner gone. Entries that must wait a frame pass through deferred_
 * and return to the heap when FireDue ends.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr double kDueTolerance = 1e-6;
}

void TimerQueue::Schedule(Component& owner, const OpInfo& op, double due, int64_t frame, float repeat) {
    heap_.push_back(Entry{due, nextSeq_++, frame, repeat, false, &owner, owner.LifeToken(), &op});
    std::push_heap(heap_.begin(), heap_.end(), Later);
    ++live_;
}

void TimerQueue::Cancel(const Component& owner, const OpInfo* op) {
    // Flagging leaves due and seq alone, so the heap order still holds; FireDue later drops the
    // entry without lowering live_ again.
    for (Entry& e : heap_)
        if (!e.cancelled && e.owner == &owner && (!op || e.op == op)) {
            e.cancelled = true;
            --live_;
        }
}

bool TimerQueue::IsPending(const Component& owner, const OpInfo* op) const {
    for (const Entry& e : heap_)
        if (!e.cancelled && e.owner == &owner && (!op || e.op == op) && !e.alive.expired()) return true;
    return false;
}

size_t TimerQueue::PendingCount(const Component& owner, const OpInfo* op) const {
    size_t n = 0;
    for (const Entry& e : heap_)
        n += !e.cancelled && e.owner == &owner && (!op || e.op == op) && !e.alive.expired();
    return n;
}

void TimerQueue::FireDue(double now, int64_t frame) {
    while (!heap_.empty() && heap_.front().due <= now + kDueTolerance) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.cancelled) continue;
        if (e.alive.expired()) {
            --live_;
            continue;
        }
        // Set aside because pushing it straight back would make this loop pop it again without
        // end.
        if (e.frame >= frame) {  // scheduled this frame: wait for the next one
            deferred_.push_back(std::move(e));
            continue;
        }
        --live_;
        // Queued before the call so the operation can cancel its own repeat. Counting from the old
        // due time avoids drift and lets late calls catch up: due 1.0, repeat 0.25 and now 1.6
        // fire for 1.0, 1.25 and 1.5, leaving 1.75.
        if (e.repeat > 0) Schedule(*e.owner, *e.op, e.due + e.repeat, e.frame, e.repeat);
        std::string error;
        if (!e.op->call(*e.owner, {}, nullptr, error))
            Log::Error("Invoke " + e.op->name + " on " + e.owner->gameObject().Path() + ": " + error);
    }
    for (Entry& e : deferred_) {
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    deferred_.clear();
}

}  // namespace engine
