#include "engine/physics/BulletPool.h"

#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::detail {

namespace {

// Each block carries its size class in a header, so a free needs no size. Class 0 is a block too
// big to keep. The header keeps the block 16-byte aligned.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kHeader = 16;
constexpr std::size_t kClasses = kBulletPoolMaxBlock / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialised, so they are ready before any dynamic initialisation runs.
FreeBlock* gFree[kClasses + 1] = {};
std::size_t gHeapBlocks = 0;
std::mutex gMutex;  // Bullet runs on the main thread; the lock only guards odd tools and tests

void* PoolAlloc(std::size_t size) {
    std::size_t cls = size == 0 ? 1 : (size + kGranule - 1) / kGranule;
    if (cls > kClasses) cls = 0;
    char* raw = nullptr;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (cls != 0 && gFree[cls]) {
            raw = reinterpret_cast<char*>(gFree[cls]);
            gFree[cls] = gFree[cls]->next;
        } else {
            ++gHeapBlocks;
        }
    }
    if (!raw) raw = static_cast<char*>(::operator new(kHeader + (cls ? cls * kGranule : size)));
    *reinterpret_cast<std::size_t*>(raw) = cls;
    return raw + kHeader;
}

void PoolFree(void* p) {
    if (!p) return;
    char* raw = static_cast<char*>(p) - kHeader;
    const std::size_t cls = *reinterpret_cast<std::size_t*>(raw);
    if (cls == 0) {
        {
            std::lock_guard<std::mutex> lock(gMutex);
            --gHeapBlocks;
        }
        ::operator delete(raw);
        return;
    }
    std::lock_guard<std::mutex> lock(gMutex);
    auto* block = reinterpret_cast<FreeBlock*>(raw);
    block->next = gFree[cls];
    gFree[cls] = block;
}

const bool gInstalled = [] {
    btAlignedAllocSetCustom(PoolAlloc, PoolFree);
    return true;
}();

}  // namespace

std::size_t BulletPoolHeapBlocks() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gInstalled ? gHeapBlocks : 0;
}

}  // namespace engine::detail
