// Ring: the newest `capacity` records of a running log (log lines, started sounds), oldest first.
// Its slots are made once and reused: a new record overwrites the oldest slot in place, so records
// whose strings fit the slot's buffers cost no allocation once the ring is made. Every record written
// gets a number (0 for the first, never reused), which keeps naming it until it is overwritten.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace engine {

template <class T>
class Ring {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        Iterator(const Ring* ring, size_t i) : ring_(ring), i_(i) {}
        const T& operator*() const { return (*ring_)[i_]; }
        const T* operator->() const { return &(*ring_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        const Ring* ring_;
        size_t i_;
    };

    // `prepare` readies each slot when the ring is made (reserves its strings, say).
    explicit Ring(size_t capacity, void (*prepare)(T&) = nullptr) : capacity_(capacity), prepare_(prepare) {
        assert(capacity > 0 && "a ring keeps at least one record");
    }

    // The slot of the next record, to be filled in by the caller: the oldest one once the ring is full.
    T& Next() {
        if (slots_.empty()) {
            slots_.resize(capacity_);
            if (prepare_)
                for (T& slot : slots_) prepare_(slot);
        }
        T& slot = slots_[next_ % capacity_];
        ++next_;
        if (next_ - first_ > capacity_) first_ = next_ - capacity_;
        return slot;
    }
    // Forgets every record (their slots stay made).
    void Clear() { first_ = next_; }

    size_t size() const { return size_t(next_ - first_); }
    bool empty() const { return next_ == first_; }
    size_t capacity() const { return capacity_; }
    const T& operator[](size_t i) const { return slots_[(first_ + i) % capacity_]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    // Records written so far, cleared and overwritten ones included.
    uint64_t written() const { return next_; }
    // Record number `n`, or null when it was cleared, overwritten or not written yet.
    const T* At(uint64_t n) const { return n >= first_ && n < next_ ? &slots_[n % capacity_] : nullptr; }

private:
    std::vector<T> slots_;
    size_t capacity_;
    void (*prepare_)(T&);
    uint64_t first_ = 0;
    uint64_t next_ = 0;
};

}  // namespace engine
