// BulletPool: where Bullet's own allocations come from. Bullet makes and frees small blocks as the
// scene changes (broad-phase tree nodes as bodies move, proxies as colliders come and go); the pool
// keeps freed blocks by size and hands them out again, so a running scene's steps and collider
// switches reach the heap only while the pool grows to the scene's peak. Installed before main, so
// every Bullet block of the process, raw Bullet in the benchmarks included, comes from it.
#pragma once

#include <cstddef>

namespace engine::detail {

// [Units: bytes] blocks up to this size are kept for reuse; larger ones go straight to the heap.
inline constexpr std::size_t kBulletPoolMaxBlock = 1024;

// Blocks the pool has taken from the heap so far (diagnostics).
std::size_t BulletPoolHeapBlocks();

}  // namespace engine::detail
