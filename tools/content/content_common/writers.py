"""File writers of the content generators: JSON, scenario text, small PNGs and 16-bit WAVs, all under one
output folder (content/ unless generate.py is told otherwise).

Every file goes through `out_path`, so a generator never names content/ itself, and `written()` lists
what a run wrote: generate.py compares that list with content/ to find stale and extra files.
"""

import json
import struct
import wave
import zlib
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[3] / "content"

# The note every generated JSON file carries as its first key, and every generated scenario as its
# first line. The engine's readers accept the key and ignore it; hand-written files never carry it.
GENERATED_KEY = "generated"
GENERATED_NOTE = "by tools/content/generate.py; edit the generator, not this file"
GENERATED_LINE = "# Generated " + GENERATED_NOTE + "."

_out = CONTENT
_written = set()


def set_output(folder):
    """Sends every following write to `folder` (created when needed) and forgets what was written."""
    global _out
    _out = Path(folder)
    _written.clear()


def output():
    return _out


def written():
    """Paths relative to the output folder, as posix strings, of every file written since set_output."""
    return sorted(_written)


def out_path(rel):
    """Where `rel` (a content path such as "prefabs/Shared/Cat.json") is written; its folder exists."""
    path = _out / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    _written.add(Path(rel).as_posix())
    return path


def read_json(rel):
    """A file this run already wrote (a generator may build on an earlier one)."""
    return json.loads((_out / rel).read_text())


def write_json(rel, data):
    marked = {GENERATED_KEY: GENERATED_NOTE}
    marked.update(data)
    out_path(rel).write_text(json.dumps(marked, indent=1, ensure_ascii=False) + "\n")


def write_scenario(rel, lines):
    """A scenario file: the generated line, then `lines`."""
    out_path(rel).write_text("\n".join([GENERATED_LINE] + list(lines)) + "\n")


def write_png(rel, rows):
    """An RGB PNG from `rows`, each a list of (r, g, b) (or RGBA, with (r, g, b, a) pixels, through
    write_png_rgba); the desktop renderer loads it, headless it is only a path."""
    _png(rel, rows, 2)


def write_png_rgba(rel, rows):
    _png(rel, rows, 6)


def _png(rel, rows, colour_type):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + b"".join(bytes(px) for px in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    out_path(rel).write_bytes(png)


def write_solid_png(rel, rgb, size=8):
    write_png(rel, [[rgb] * size for _ in range(size)])


def write_wav(rel, pcm, rate=22050):
    """Mono 16-bit PCM from integer samples (already scaled and clamped to -32768..32767)."""
    with wave.open(str(out_path(rel)), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def r(v):
    """Rounds floats so the files stay readable and stable."""
    if isinstance(v, float):
        v = round(v, 3)
        return int(v) if v == int(v) else v
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    return v
