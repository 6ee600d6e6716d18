// Ref: a weak reference to an object or component that tests as absent once its target is destroyed.
// Targets own a life token; destroying the target drops the token, and every Ref to it reads null from
// then on, even while the target's memory is still parked until the end of the frame.
#pragma once

#include <memory>

namespace engine {

// Base of everything a Ref can point at.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    bool IsAlive() const { return token_ != nullptr; }
    const std::shared_ptr<char>& LifeToken() const { return token_; }

protected:
    // Called once by the owner when the target is destroyed (before its memory goes).
    void EndLife() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target && target->LifeToken())
            alive_ = target->LifeToken();
        else {
            ptr_ = nullptr;
            alive_.reset();
        }
    }

    T* Get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

// Static `instance` rules. First-wins claims only while the slot is empty (or its holder is gone);
// newest-wins always overwrites. Either way the slot reads null once its holder is destroyed.
template <class T>
bool ClaimFirstInstance(Ref<T>& slot, T* self) {
    if (slot.Get() && slot.Get() != self) return false;
    slot.Reset(self);
    return true;
}
template <class T>
void ClaimNewestInstance(Ref<T>& slot, T* self) {
    slot.Reset(self);
}

}  // namespace engine
