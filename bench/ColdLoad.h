// The benchmark binary's child mode for loads in a fresh process (`prank_bench --cold-load SCENE`).
#pragma once

namespace bench {
// Loads `scene` once in this (new) process and prints the milliseconds it took; non-zero on failure.
int ColdLoadMain(const char* scene);
}  // namespace bench
