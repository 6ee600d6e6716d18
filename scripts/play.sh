#!/usr/bin/env bash
# Builds the game and plays it. With a display it opens the game's window (start-up splash, then the
# menu). Without one it runs the demo tour offscreen (content/scenarios/desktop/tour.scn) and writes
# PNG screenshots of the splash, the menu, a cat scene, a quest completion, an ad and the fail panel.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" --target prank
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != "offscreen" ]; then
    exec build/apps/prank "$@"
fi
out=out/screenshots
echo "No display: running the demo tour offscreen."
SDL_VIDEODRIVER=offscreen build/apps/prank --scenario content/scenarios/desktop/tour.scn \
    --screenshots "$out" --quiet "$@"
echo "Screenshots in $(pwd)/$out:"
ls -1 "$out"
