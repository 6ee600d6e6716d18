#!/usr/bin/env python3
"""Sessions played on the desktop and saved by the game replay headless to the same saved progress,
view and scene; a replay whose game rules changed fails and names the line where it parts from the
recording.

usage: recorded_session_test.py PRANK RECORDED_DIR
"""
import pathlib
import re
import subprocess
import sys
import tempfile


def run(prank, scenario):
    done = subprocess.run([prank, "--headless", "--scenario", str(scenario), "--quiet"],
                          capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout + done.stderr


def line_number(text, starts_with, after=None):
    """The 1-based number of the first line starting with `starts_with` (after line `after`)."""
    for number, line in enumerate(text.splitlines(), 1):
        if (after is None or number > after) and line.startswith(starts_with):
            return number
    raise AssertionError(f"no line starting with {starts_with!r}")


def main():
    prank, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = []

    # The files as recorded: every expectation holds.
    for name in ("desktop_session.scn", "desktop_crash.scn"):
        code, out = run(prank, folder / name)
        if code != 0 or not re.search(r"^\d+ passed, 0 failed$", out, re.M):
            failures.append(f"{name} does not replay:\n{out}")

    # Changed rules: each replay fails first at the line where the recording and the game part.
    session = (folder / "desktop_session.scn").read_text()
    mode = 'press "Canvas/HomeScreen/ModeGroups/CatMousemode/RestaurantModeBtn"'
    # (what changed, the change, the line that must fail first: its start, and a line before it)
    cases = [
        # The remote configuration switches interstitials off: the one shown on entering the
        # restaurant, which the player closed, is not there to close.
        ("no interstitials", lambda t: t.replace('\\"AdInter\\":true', '\\"AdInter\\":false'),
         "ads finish", mode),
        # The player starts with coins the recorded session did not have.
        ("a richer start", lambda t: t.replace("store memory\n", 'store memory\npref set "CatCoins" 100\n', 1),
         'expect pref "CatCoins"', None),
    ]
    with tempfile.TemporaryDirectory() as tmp:
        for name, change, fails, after in cases:
            changed = change(session)
            expected_line = line_number(changed, fails, after and line_number(changed, after))
            if changed == session:
                failures.append(f"{name}: the change did not apply to the recording")
                continue
            path = pathlib.Path(tmp) / "changed.scn"
            path.write_text(changed)
            code, out = run(prank, path)
            first = re.search(re.escape(str(path)) + r":(\d+): ", out)
            if code == 0 or not first:
                failures.append(f"{name}: the replay did not fail at a named line:\n{out}")
            elif int(first.group(1)) != expected_line:
                failures.append(f"{name}: first failure at line {first.group(1)}, expected {expected_line}:\n{out}")

    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
