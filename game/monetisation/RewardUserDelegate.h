// RewardUserDelegate: the callback a rewarded video pays through. It holds a weak reference to the
// component that asked, so a reward that arrives after that component is gone does nothing.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RewardUserDelegate {
public:
    RewardUserDelegate() = default;
    RewardUserDelegate(engine::Component* owner, std::function<void()> fn)
        : owner_(owner), fn_(std::move(fn)), owned_(owner != nullptr) {}

    explicit operator bool() const { return bool(fn_); }
    // Runs the callback unless its owner has been destroyed; false when nothing ran.
    bool Invoke() const {
        if (!fn_) return false;
        if (owned_ && !owner_) return false;
        fn_();
        return true;
    }

private:
    engine::Ref<engine::Component> owner_;
    std::function<void()> fn_;
    bool owned_ = false;
};

}  // namespace game
