#!/usr/bin/env bash
# Builds the game and plays it. Without a display it runs the demo scenario headless and writes
# screenshots (once the desktop front end exists; until then it prints the demo's trace).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target prank
exec build/apps/prank --headless --scenario content/scenarios/demo.scn "$@"
