#!/bin/bash
# Plays the desktop game in a virtual window (Xvfb) with xdotool and keeps what the game itself
# recorded: the session that tests/apps/recorded/ holds. Run it again when the game's content or
# rules change on purpose, and commit the new files.
#
#   scripts/record-session.sh OUT.scn                       F9 saves the session at its end
#   scripts/record-session.sh --crash-after 21 OUT.scn      the forced crash saves it (developer aid)
#
# The played session, by a player who has seen the chef scenes' opening shot and tutorial steps (its
# saved progress holds them; the recording starts from it): the consent panel, the menu's options panel (music off), the restaurant (its
# interstitial closed with Esc, the tutorial's "Let's go"), aiming at and picking up the plate, a
# throw at the chef, walking about, the settings panel, a rewarded video watched to the end and the pause panel.
# Needs xvfb and xdotool (not needed to build or test); uses display ${RECORD_DISPLAY:-:94} and a store of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

crash=()
if [[ "${1:-}" == "--crash-after" ]]; then
    crash=(--crash-after "$2")
    shift 2
fi
out="${1:?usage: scripts/record-session.sh [--crash-after SECONDS] OUT.scn}"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install -y xvfb xdotool" >&2; exit 2; }
done
prank=build/apps/prank
[[ -x "$prank" ]] || { echo "build the game first (cmake --build build)" >&2; exit 2; }

work="$(mktemp -d)"
export DISPLAY="${RECORD_DISPLAY:-:94}"
Xvfb "$DISPLAY" -screen 0 1280x720x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
    [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1

# A player who has seen the chef scenes' opening shot and step-by-step tutorial before.
printf 'pref set newtutorial 1\npref set cutscene 1\n' >"$work/returning.scn"
"$prank" --headless --quiet --store "$work/prefs.sqlite" --scenario "$work/returning.scn" >/dev/null
"$prank" --store "$work/prefs.sqlite" --no-settings "${crash[@]}" >"$work/game.log" 2>&1 &
game=$!
sleep 3
look() { xdotool mousemove_relative -- "$1" "$2"; sleep "${3:-0.3}"; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }

xdotool mousemove 800 490 click 1; sleep 6.5                       # consent OK, the splash
xdotool key Escape; sleep 0.8                                      # the menu's options panel
xdotool mousemove 538 345 click 1; sleep 0.5                       # music off
xdotool mousemove 570 425 click 1; sleep 0.5                       # close
xdotool mousemove 310 571 click 1; sleep 6.5                       # the restaurant
xdotool key Escape; sleep 1.5                                      # its interstitial, closed
xdotool key Return; sleep 1                                        # "Let's go"
if [[ ${#crash[@]} -gt 0 ]]; then
    hold w 0.6
    look 30 10
    wait "$game" || true
    game=""
    file="$(ls -t "$work"/recordings/crash-*.scn | head -1)"
else
    look 40 30; look 14 -4; look 57 -15                            # aim at the plate
    xdotool key e; sleep 0.4                                       # pick it up
    look -300 0 0.05; look 30 -120 0.05                            # turn to the chef as she sets off
    xdotool click 1; sleep 1.5                                     # throw at her
    hold s 1.0; hold a 0.6; hold w 0.4; sleep 0.3                  # walk about
    xdotool key Escape; sleep 0.8; xdotool key Escape; sleep 0.5   # the settings panel
    xdotool key Tab; sleep 0.3                                     # free the pointer
    xdotool mousemove 76 201 click 1; sleep 1                      # the shop
    xdotool mousemove 640 292 click 1; sleep 11                    # a rewarded video, watched
    xdotool mousemove 294 350 click 1; sleep 1.5                   # collect the reward
    xdotool mousemove 1229 114 click 1; sleep 1                    # pause
    xdotool mousemove 640 282 click 1; sleep 1                     # resume
    xdotool key F9; sleep 1                                        # save the recording
    file="$(ls -t "$work"/recordings/session-*.scn | head -1)"
fi
cp "$file" "$out"
echo "recorded: $out"
"$prank" --headless --scenario "$out" --quiet | tail -1
