"""Procedural textures and the materials that wear them. Surfaces are light patterns (near white), so
the colour of the shape or of its model's vertices tints them: one wood grain serves every table.
Meshes from OBJ files get one texture repeat a metre (docs/desktop.md), so a 64-pixel texture is a
metre of floor, wall or sofa. Every pattern is drawn from a seeded random source: the files are the
same on every run.
"""

import math
import random

from .writers import write_json, write_png

FOLDER = "textures/Looks"


def _clamp(v):
    return max(0, min(255, int(round(v))))


def _grey(v):
    g = _clamp(v * 255)
    return (g, g, g)


def _noise(rng, size):
    return [[rng.random() for _ in range(size)] for _ in range(size)]


def _smooth(grid, size, radius=1):
    out = [[0.0] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            total = 0.0
            n = 0
            for dy in range(-radius, radius + 1):
                for dx in range(-radius, radius + 1):
                    total += grid[(y + dy) % size][(x + dx) % size]
                    n += 1
            out[y][x] = total / n
    return out


def wood(size=64, planks=4, seed=1):
    """Floor boards along y: grain lines, a dark joint between boards, staggered ends."""
    rng = random.Random(seed)
    n = _smooth(_noise(rng, size), size, 2)
    width = size // planks
    shades = [0.88 + 0.1 * rng.random() for _ in range(planks * 2)]
    ends = [rng.randrange(size) for _ in range(planks)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            p = x // width
            half = 0
            v = shades[p * 2 + half]
            v *= 0.94 + 0.06 * math.sin((x % width) * 1.3 + n[y][x] * 9)
            if x % width == 0:
                v *= 0.78
            elif (y - ends[p]) % size == 0:
                v *= 0.86
            row.append(_grey(v))
        rows.append(row)
    return rows


def tiles(size=64, count=4, seed=2):
    """Square tiles with grout lines and a little mottling."""
    rng = random.Random(seed)
    n = _smooth(_noise(rng, size), size, 1)
    step = size // count
    return [[_grey(0.76 if x % step == 0 or y % step == 0 else 0.9 + 0.08 * n[y][x]) for x in range(size)]
            for y in range(size)]


def wallpaper(size=64, seed=3):
    """Vertical stripes of two tones with a small diamond motif in the wide ones."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            band = x % 16
            v = 0.97 if band < 10 else 0.86
            if band < 10 and abs(band - 5) + abs((y % 16) - 8) < 3:
                v = 0.8
            if band in (10, 15):
                v = 0.78
            row.append(_grey(v))
        rows.append(row)
    return rows


def plaster(size=64, seed=4):
    rng = random.Random(seed)
    n = _smooth(_noise(rng, size), size, 2)
    return [[_grey(0.9 + 0.1 * n[y][x]) for x in range(size)] for y in range(size)]


def carpet(size=64, seed=5):
    """Fibres and a darker square grid: office carpet tiles."""
    rng = random.Random(seed)
    n = _noise(rng, size)
    return [[_grey((0.72 if x % 32 == 0 or y % 32 == 0 else 0.85) + 0.15 * n[y][x]) for x in range(size)]
            for y in range(size)]


def grass(size=64, seed=6):
    rng = random.Random(seed)
    a = _smooth(_noise(rng, size), size, 3)
    b = _noise(rng, size)
    return [[_grey(0.78 + 0.25 * a[y][x] + 0.1 * b[y][x]) for x in range(size)] for y in range(size)]


def fabric(size=64, seed=7):
    """A fine weave: alternating threads."""
    rng = random.Random(seed)
    n = _noise(rng, size)
    return [[_grey((0.95 if (x // 2 + y // 2) % 2 else 0.83) - 0.06 * n[y][x]) for x in range(size)] for y in range(size)]


def rug(size=64, seed=8):
    """A whole rug (a box's face shows one texture): a border, an inner band, a patterned field."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = min(x, y, size - 1 - x, size - 1 - y)
            if d < 4:
                v = 0.65
            elif d < 6:
                v = 1.0
            elif d < 9:
                v = 0.7
            else:
                v = 0.92 if (abs(x - size / 2) + abs(y - size / 2)) % 12 < 6 else 0.8
            row.append(_grey(v))
        rows.append(row)
    return rows


def tabby(coat, stripe, size=64, seed=9, period=9):
    """A striped coat: wavy bands of `stripe` over `coat`, about eight to a metre (a cat is half one)."""
    rng = random.Random(seed)
    n = _smooth(_noise(rng, size), size, 2)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            w = (x + 3 * math.sin(y * 2 * math.pi / size * 2) + 4 * n[y][x]) % period
            t = 1.0 if w < period * 0.35 else 0.0
            row.append(tuple(_clamp(c * (1 - t) + s * t) for c, s in zip(coat, stripe)))
        rows.append(row)
    return rows


SURFACES = {
    "wood": wood, "tiles": tiles, "wallpaper": wallpaper, "plaster": plaster, "carpet": carpet, "grass": grass,
    "fabric": fabric, "rug": rug,
}


def texture_path(kind):
    return f"{FOLDER}/{kind}.png"


def material_path(kind):
    return f"materials/Looks/{kind}.mat.json"


def write_surfaces():
    """Every surface texture and its material (white, the texture as its main texture)."""
    for kind, make in SURFACES.items():
        write_png(texture_path(kind), make())
        write_json(material_path(kind), {"color": "#ffffff", "mainTexture": texture_path(kind)})
