// TimerQueue: the world's named timers (Component::Invoke). A min-heap on due time; cancelling marks
// entries dead so the heap is never searched on the hot path. Due calls fire after Update, oldest due
// first, calls due at the same time in the order they were scheduled. A call scheduled during frame N
// fires at frame N+1 at the earliest. Due times compare with a 1 microsecond tolerance so that 30
// frames of 1/60 s reach a 0.5 s timer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct OpInfo;

class TimerQueue {
public:
    void Schedule(Component& owner, const OpInfo& op, double due, int64_t frame, float repeat = 0);
    void Cancel(const Component& owner, const OpInfo* op);  // op null: every call of the owner
    bool IsPending(const Component& owner, const OpInfo* op) const;
    // How many calls of the owner's `op` are pending (op null: of any operation).
    size_t PendingCount(const Component& owner, const OpInfo* op) const;
    // Fires every call due at `now` that was scheduled before `frame`.
    void FireDue(double now, int64_t frame);
    size_t PendingCount() const { return live_; }
    void Reserve(size_t n) { heap_.reserve(n); }

private:
    struct Entry {
        double due;
        uint64_t seq;
        int64_t frame;
        float repeat;
        bool cancelled;
        Component* owner;
        std::weak_ptr<char> alive;
        const OpInfo* op;
    };
    static bool Later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    std::vector<Entry> heap_;
    std::vector<Entry> deferred_;  // due now but scheduled this frame
    uint64_t nextSeq_ = 1;
    size_t live_ = 0;
};

}  // namespace engine
