"""File writers of the cat content generator: JSON, text and small PNGs under content/."""

import json
import struct
import zlib
from pathlib import Path



CONTENT = Path(__file__).resolve().parents[3] / "content"

# writers


def write_json(rel, data):
    path = CONTENT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    path.write_text(text)


def write_text(rel, text):
    path = CONTENT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def write_png(rel, rgb, size=8):
    """A small solid-colour PNG (the desktop renderer loads it; headless it is only a path)."""
    raw = b"".join(b"\x00" + bytes(rgb) * size for _ in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path = CONTENT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def r(v):
    """Rounds floats so the files stay readable and stable."""
    if isinstance(v, float):
        v = round(v, 3)
        return int(v) if v == int(v) else v
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    return v
