// Replaces the global allocation functions of the benchmark binary, and Detour's allocation hook, so any
// benchmark can count the heap allocations of its own loop (bench::Allocations() before and after).
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <DetourAlloc.h>

namespace {
std::atomic<long long> gAllocations{0};

std::atomic<bool> gTrapArmed{false};

void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTrapArmed.load(std::memory_order_relaxed)) bench::AllocationTrap();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
// Detour allocates through its own hook (malloc underneath): counted the same way. Bullet's blocks
// come from the engine's pool (engine/physics/BulletPool.h), which takes them from operator new.
void* CountedMalloc(size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTrapArmed.load(std::memory_order_relaxed)) bench::AllocationTrap();
    return std::malloc(size ? size : 1);
}
void* CountedDetourAlloc(size_t size, dtAllocHint) {
    return CountedMalloc(size);
}
void FreeBlock(void* p) {
    std::free(p);
}
const bool gLibraryHooks = [] {
    dtAllocSetCustom(CountedDetourAlloc, FreeBlock);
    return true;
}();
}  // namespace

// Every C++ heap allocation of the benchmark binary goes through here so a benchmark can count its own.
void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return CountedAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

long long bench::Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

// A debugger breakpoint target: `break bench::AllocationTrap` shows who allocates in a steady loop.
__attribute__((noinline)) void bench::AllocationTrap() {
    asm volatile("");
}
void bench::ArmAllocationTrap(bool armed) {
    gTrapArmed.store(armed, std::memory_order_relaxed);
}
