#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize the build goes to build-asan with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    dir=build-asan
    args=(-DCMAKE_BUILD_TYPE=Debug -DPRANK_SANITIZE=ON -DPRANK_BENCH=OFF)
fi
jobs=$(nproc)
cmake -S . -B "$dir" "${args[@]}" > /dev/null
cmake --build "$dir" -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j"$jobs"
if [ -d content/scenarios ]; then
    for s in content/scenarios/*.scn; do
        "$dir"/apps/prank --headless --scenario "$s" --quiet
    done
fi
