// The benchmark binary's child mode for loads in a fresh process (`prank_bench --cold-load SCENE`).
#pragma once

namespace bench {
// Loads `scene` once in this (new) process and prints the milliseconds it took; non-zero on failure.
// `navCache`: the folder of navigation mesh files to use (null: none, the mesh is built).
int ColdLoadMain(const char* scene, const char* navCache);
}  // namespace bench
