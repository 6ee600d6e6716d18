// CoroutineScheduler: the world's running timed sequences, resumed once a frame after the timers in
// start order. A sequence ends when its body returns, when it is stopped, or when its owner is
// destroyed or its object deactivated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;

class CoroutineScheduler {
public:
    ~CoroutineScheduler();
    CoroutineHandle Start(Component& owner, Coroutine&& routine, double now, int64_t frame);
    void Stop(CoroutineHandle handle);
    void StopAll(const Component& owner);
    void Resume(double now, int64_t frame);
    size_t RunningCount() const;

private:
    struct Running {
        uint64_t id;
        Component* owner;
        std::weak_ptr<char> alive;
        Coroutine::Handle handle;
        double due;
        int64_t frame;  // frame it last suspended in
    };
    // Runs the body up to its next suspension; false when it finished.
    bool Step(Running& r, double now, int64_t frame);
    void Arm(Running& r, double now, int64_t frame);
    std::vector<Running> running_;
    uint64_t nextId_ = 1;
    bool resuming_ = false;
};

}  // namespace engine
