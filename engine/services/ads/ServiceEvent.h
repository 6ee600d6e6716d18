// ServiceEvent: a list of subscribers that a platform service raises on the game thread. Subscribing
// returns a token so a component can unsubscribe, and so guarantee it is subscribed only once even
// when its start-up runs again. Handlers may subscribe or unsubscribe (themselves included) while the
// event is being raised: removal is deferred until the outermost raise ends, and a handler added
// during a raise is first called on the next one.
#pragma once

#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    ServiceEvent() = default;
    ServiceEvent(const ServiceEvent&) = delete;
    ServiceEvent& operator=(const ServiceEvent&) = delete;

    EventToken Subscribe(Handler handler) {
        assert(handler && "ServiceEvent::Subscribe: pass a callable handler");
        slots_.push_back({++lastId_, std::move(handler), true});
        ++liveCount_;
        return EventToken{lastId_};
    }

    // Returns false when the token is not (or no longer) subscribed here.
    bool Unsubscribe(EventToken token) {
        for (Slot& slot : slots_) {
            if (slot.id != token.id || !slot.live) continue;
            slot.live = false;
            --liveCount_;
            Compact();
            return true;
        }
        return false;
    }

    bool IsSubscribed(EventToken token) const {
        for (const Slot& slot : slots_)
            if (slot.id == token.id && slot.live) return true;
        return false;
    }

    int SubscriberCount() const { return liveCount_; }

    void Raise(Args... args) {
        ++raiseDepth_;
        // A deque keeps the running handler in place while a handler subscribes another.
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i)
            if (slots_[i].live) slots_[i].handler(args...);
        --raiseDepth_;
        Compact();
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool live;
    };

    void Compact() {
        if (raiseDepth_ > 0) return;
        std::erase_if(slots_, [](const Slot& s) { return !s.live; });
    }

    std::deque<Slot> slots_;
    uint64_t lastId_ = 0;
    int liveCount_ = 0;
    int raiseDepth_ = 0;
};

}  // namespace engine
