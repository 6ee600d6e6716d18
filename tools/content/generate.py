#!/usr/bin/env python3
"""Writes every generated content file of every game, and the build list.

Each game's scenes, prefabs, animation controllers, materials, textures, sounds and quest scenarios.
Python 3 standard library only, plus the espeak-ng and sox programs for the spoken clips (scripts/deps.sh
installs them); the output is the same byte for byte on every run, so regenerating changes no committed
file unless a generator did.

    python3 tools/content/generate.py             # rewrites content/ (and removes stale generated files)
    python3 tools/content/generate.py --out DIR   # writes into DIR instead
    python3 tools/content/generate.py --check     # fails when content/ differs from what would be written
                                                  # (with --out DIR: when DIR does)

Shared code lives in content_common/ (writers, builders, synth); each game's content in its own package
(cat_content/). A game joins by adding its package to GAMES: the package has a `generate()` that writes
its files through content_common.writers and returns its scenes, in build order, for the build list.
"""

import argparse
import filecmp
import json
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import cat_content  # noqa: E402
import chef_content  # noqa: E402
import controller_content  # noqa: E402
from content_common import shell, speech, writers  # noqa: E402

# Each game's scenes go after those of the games before it, so existing build indexes stay.
GAMES = [cat_content, controller_content, chef_content]

# Hand-written scenes of the build list: the start-up splash of the ads layer first; the ad components'
# showcase (the scene components that put ads on screens) and the engine demo last.
FIRST_SCENES = [{"name": "Startup", "file": "scenes/Startup.json"}]
LAST_SCENES = [{"name": "AdsShowcase", "file": "scenes/AdsShowcase.json"},
               {"name": "Demo", "file": "scenes/Demo.json"}]


def generate(out):
    """Writes everything into `out`; returns the content paths written."""
    speech.require_tools()  # before any file, so a machine without them changes nothing
    writers.set_output(out)
    shell.write_shell_textures()
    scenes = list(FIRST_SCENES)
    for game in GAMES:
        scenes += game.generate()
    scenes += LAST_SCENES
    writers.write_json("scenes/build.json", {"scenes": scenes})
    return writers.written()


def is_marked(path):
    """Whether a file under content/ says it is generated (hand-written files never do)."""
    try:
        if path.suffix == ".json":
            data = json.loads(path.read_text())
            return isinstance(data, dict) and writers.GENERATED_KEY in data
        if path.suffix in (".scn", ".obj"):
            with path.open() as f:
                return f.readline().rstrip("\n") == writers.GENERATED_LINE
    except (OSError, UnicodeDecodeError, ValueError):
        return False
    return False


def marked_files(folder):
    return {p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file() and is_marked(p)}


def shown(path):
    """`path` relative to the working folder where it lies below it, for short messages."""
    try:
        return path.resolve().relative_to(Path.cwd())
    except ValueError:
        return path


def check(content):
    """Regenerates into a temporary folder and reports each file of `content` that differs, is missing or
    is marked generated but no longer written. Returns the number of problems."""
    with tempfile.TemporaryDirectory(prefix="prank-content-") as tmp:
        fresh = Path(tmp)
        written = generate(fresh)
        problems = []
        for rel in written:
            if not (content / rel).is_file():
                problems.append(f"missing  {shown(content / rel)}")
            elif not filecmp.cmp(fresh / rel, content / rel, shallow=False):
                problems.append(f"differs  {shown(content / rel)}")
        for rel in sorted(marked_files(content) - set(written)):
            problems.append(f"extra    {shown(content / rel)} (marked generated, but no generator writes it)")
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} generated file(s) out of date; run: python3 tools/content/generate.py")
    return len(problems)


def main():
    try:
        run()
    except speech.SpeechToolMissing as e:
        sys.exit(f"generate.py: {e}")


def run():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=writers.CONTENT, help="folder to write into (default content/)")
    parser.add_argument("--check", action="store_true",
                        help="write into a temporary folder and compare with the output folder instead")
    args = parser.parse_args()
    if args.check:
        sys.exit(1 if check(args.out) else 0)
    written = set(generate(args.out))
    for rel in sorted(marked_files(args.out) - written):
        (args.out / rel).unlink()
        print(f"removed stale {shown(args.out / rel)}")


if __name__ == "__main__":
    main()
