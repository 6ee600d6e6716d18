"""The games' models: furniture and items shaped by what they are, fitted to the collider box they draw
for, and the characters built of parts (each part its own file, its origin at its joint, so the desktop
renderer can turn it by the pose of the animator's state).

Furniture and item meshes are centred on their box, as `builders.solid` places a box: x right, y up,
z ahead (the front of a sofa, a television's screen, a character's face look along +z).
"""

import math

from .builders import comp
from .meshes import Mesh, rgb, write_obj  # noqa: F401 (write_obj: for callers)


def mesh_shape(path, color="#ffffff", material=None):
    """A ShapeRenderer drawing the OBJ model at `path` (its vertex colours times `color`)."""
    fields = dict(shape="Mesh", mesh=path, color=color)
    if material:
        fields["material"] = material
    return comp("ShapeRenderer", **fields)


def shade(color, k):
    """`color` darkened (k < 1) or lightened towards white (k > 1)."""
    c = rgb(color)
    if k <= 1:
        return tuple(round(v * k, 3) for v in c)
    t = min(k - 1, 1)
    return tuple(round(v + (1 - v) * t, 3) for v in c)


WOOD = "#8d6e4a"
DARK_WOOD = "#5d4037"
METAL = "#9aa3ab"
BLACK = "#1c1c1c"


# furniture


def _legs(m, sx, sy, sz, h, color, inset=0.08, r=0.04):
    for x in (-sx / 2 + inset, sx / 2 - inset):
        for z in (-sz / 2 + inset, sz / 2 - inset):
            m.cylinder((x, -sy / 2, z), r, h, color, seg=6)


def sofa(size, color, arms=True):
    sx, sy, sz = size
    m = Mesh()
    b = -sy / 2
    m.box((0, b + 0.06, 0), (sx - 0.1, 0.12, sz - 0.1), DARK_WOOD)  # plinth
    seat_h = sy * 0.5
    arm_w = 0.18 if arms else 0
    m.box((0, b + seat_h / 2 + 0.06, 0.05), (sx - 2 * arm_w, seat_h - 0.12, sz - 0.1), color)
    # cushions with a gap between them read as a sofa
    n = max(1, round((sx - 2 * arm_w) / 0.9))
    w = (sx - 2 * arm_w) / n
    for i in range(n):
        x = -sx / 2 + arm_w + w * (i + 0.5)
        m.box((x, b + seat_h + 0.05, 0.08), (w - 0.04, 0.1, sz - 0.3), shade(color, 1.15))
        m.box((x, b + seat_h + 0.25, -sz / 2 + 0.22), (w - 0.06, 0.32, 0.14), shade(color, 1.1), rot=(-10, 0, 0))
    m.box((0, b + sy * 0.62, -sz / 2 + 0.1), (sx, sy * 0.76, 0.2), shade(color, 0.85))  # back
    if arms:
        for x in (-sx / 2 + arm_w / 2, sx / 2 - arm_w / 2):
            m.box((x, b + sy * 0.42, 0), (arm_w, sy * 0.56, sz), shade(color, 0.9))
    return m


def table(size, color, top=0.06, leg=0.04):
    sx, sy, sz = size
    m = Mesh()
    m.box((0, sy / 2 - top / 2, 0), (sx, top, sz), color)
    m.box((0, sy / 2 - top - 0.04, 0), (sx - 0.12, 0.08, sz - 0.12), shade(color, 0.8))  # apron
    _legs(m, sx, sy, sz, sy - top, shade(color, 0.85), r=leg)
    return m


def chair(size, color):
    sx, sy, sz = size
    m = Mesh()
    seat = sy * 0.5
    m.box((0, -sy / 2 + seat, 0), (sx, 0.05, sz), color)
    _legs(m, sx, sy, sz, seat, shade(color, 0.8), inset=0.04, r=0.025)
    for x in (-sx / 2 + 0.03, sx / 2 - 0.03):
        m.box((x, -sy / 2 + seat + (sy - seat) / 2, -sz / 2 + 0.03), (0.04, sy - seat, 0.04), color)
    for y in (0.25, 0.7):
        m.box((0, -sy / 2 + seat + (sy - seat) * y, -sz / 2 + 0.03), (sx - 0.06, 0.08, 0.03), shade(color, 1.1))
    return m


def bed(size, color):
    sx, sy, sz = size
    m = Mesh()
    b = -sy / 2
    m.box((0, b + 0.12, 0), (sx, 0.16, sz), DARK_WOOD)  # frame
    _legs(m, sx, sy, sz, 0.05, DARK_WOOD, inset=0.05)
    m.box((0, b + 0.28, 0), (sx - 0.08, 0.18, sz - 0.08), "#f4f1e8")  # mattress
    m.box((0, b + 0.39, 0.25), (sx - 0.04, 0.06, sz * 0.7), color)  # duvet over the foot end
    m.box((0, b + 0.36, sz / 2 - 0.06), (sx - 0.04, 0.16, 0.04), color)
    for x in (-sx / 4, sx / 4):
        m.box((x, b + 0.42, -sz / 2 + 0.3), (sx * 0.4, 0.1, 0.36), "#ffffff")  # pillows
    m.box((0, b + sy * 0.5 + 0.3, -sz / 2 + 0.04), (sx, sy + 0.6, 0.08), DARK_WOOD)  # headboard
    return m


def shelf(size, color, books=True):
    """A bookshelf open at the front (+z), shelves with rows of books."""
    w, sy, d = size
    m = Mesh()
    t = 0.04
    m.box((0, 0, -d / 2 + t / 2), (w, sy, t), shade(color, 0.8))  # back
    for x in (-w / 2 + t / 2, w / 2 - t / 2):
        m.box((x, 0, 0), (t, sy, d), color)
    rows = max(2, round(sy / 0.42))
    palette = ["#c0392b", "#2980b9", "#27ae60", "#f39c12", "#8e44ad", "#16a085", "#d35400", "#2c3e50"]
    for j in range(rows + 1):
        y = -sy / 2 + t / 2 + (sy - t) * j / rows
        m.box((0, y, 0), (w, t, d), color)
        if books and j < rows:
            x = -w / 2 + t + 0.02
            k = j * 3
            while x < w / 2 - t - 0.08:
                bw = 0.04 + 0.02 * ((k * 7) % 3)
                bh = (sy / rows) * (0.6 + 0.1 * ((k * 5) % 3))
                m.box((x + bw / 2, y + t / 2 + bh / 2, 0.02), (bw, bh, d * 0.7), palette[k % len(palette)])
                x += bw + 0.008
                k += 1
    return m


def tv(size, color):
    sx, sy, sz = size
    m = Mesh()
    m.box((0, 0.02, 0), (sx, sy - 0.04, max(sz, 0.06)), BLACK)
    m.box((0, 0.04, sz / 2 + 0.003), (sx - 0.08, sy - 0.14, 0.01), "#1f3a5f")  # screen
    m.box((-sx * 0.2, 0.15, sz / 2 + 0.01), (sx * 0.3, sy * 0.25, 0.005), "#3d6a99")  # a reflection
    m.box((0, -sy / 2 + 0.02, 0), (sx * 0.3, 0.04, 0.2), BLACK)  # foot
    return m


def _two_doors(size, color, door_shade, handles):
    """A cabinet with two doors at the front (+z); `handles` are (x, width, height) of each handle."""
    sx, sy, sz = size
    m = Mesh()
    m.box((0, 0, 0), (sx, sy, sz), color)
    for x in (-sx / 4, sx / 4):
        m.box((x, 0, sz / 2 + 0.005), (sx / 2 - 0.06, sy - 0.1, 0.01), shade(color, door_shade))
    for x, w, h in handles:
        m.box((x, 0, sz / 2 + 0.02), (w, h, 0.02), METAL)
    return m


def tv_stand(size, color):
    return _two_doors(size, color, 0.75, [(-size[0] / 4, 0.12, 0.03), (size[0] / 4, 0.12, 0.03)])


def fridge(size, color):
    sx, sy, sz = size
    m = Mesh()
    m.box((0, 0, 0), (sx, sy, sz), color)
    split = sy * 0.3
    m.box((0, -sy / 2 + split, sz / 2 + 0.005), (sx - 0.02, 0.02, 0.01), "#7f8c8d")
    for y, h in ((-sy / 2 + split / 2, split * 0.5), (split * 0.5, sy * 0.3)):
        m.box((sx / 2 - 0.1, y, sz / 2 + 0.03), (0.04, h, 0.04), METAL)
    return m


def counter(size, color, sink=True):
    """A kitchen counter: cupboard doors at the front (+z), a worktop, a sink."""
    sx, sy, sz = size
    m = Mesh()
    m.box((0, -0.04, 0), (sx, sy - 0.08, sz), "#f5f5f5")
    m.box((0, sy / 2 - 0.04, 0), (sx + 0.04, 0.08, sz + 0.04), "#7f8c8d")  # worktop
    n = max(1, round(sx / 0.6))
    for i in range(n):
        x = -sx / 2 + sx * (i + 0.5) / n
        m.box((x, -0.06, sz / 2 + 0.005), (sx / n - 0.05, sy - 0.25, 0.01), color)
        m.box((x, sy / 2 - 0.25, sz / 2 + 0.03), (0.15, 0.03, 0.03), METAL)
    if sink:
        m.box((sx * 0.2, sy / 2 + 0.003, 0), (0.5, 0.01, sz * 0.6), "#bdc3c7")
        m.cylinder((sx * 0.2, sy / 2, -sz * 0.35), 0.02, 0.25, METAL, seg=5)
        m.box((sx * 0.2, sy / 2 + 0.25, -sz * 0.25), (0.03, 0.03, 0.2), METAL)  # tap
    return m


def stove(size, color):
    """A cooker: four rings on top, an oven door with a window and knobs at the front (+z)."""
    sx, sy, sz = size
    m = Mesh()
    m.box((0, 0, 0), (sx, sy, sz), color)
    for x in (-sx / 4, sx / 4):
        for z in (-sz / 5, sz / 5):
            m.cylinder((x, sy / 2, z), 0.14, 0.02, BLACK, seg=10)
            m.torus((x, sy / 2 + 0.025, z), 0.1, 0.012, "#e74c3c", seg=10, tube_seg=3)
    m.box((0, -0.08, sz / 2 + 0.005), (sx * 0.8, sy * 0.55, 0.01), "#636e72")
    m.box((0, -0.05, sz / 2 + 0.012), (sx * 0.5, sy * 0.25, 0.01), "#2d3436")  # window
    m.box((0, sy * 0.2, sz / 2 + 0.03), (sx * 0.6, 0.03, 0.03), METAL)  # handle
    for i in range(4):
        m.cylinder((-sx * 0.3 + i * sx * 0.2, sy * 0.38, sz / 2), 0.03, 0.03, METAL, seg=6, rot=(90, 0, 0))
    return m


def sink(size, color):
    return counter(size, color, sink=True)


def island(size, color):
    sx, sy, sz = size
    m = counter(size, color, sink=False)
    m.box((0, -0.06, -sz / 2 - 0.005), (sx - 0.05, sy - 0.25, 0.01), color)  # doors both sides
    for x, c in ((-sx * 0.3, "#e67e22"), (0.0, "#27ae60"), (sx * 0.3, "#c0392b")):  # food on the top
        m.sphere((x, sy / 2 + 0.06, 0), 0.06, c, seg=6, rings=4)
    m.box((sx * 0.15, sy / 2 + 0.02, 0.2), (0.4, 0.03, 0.25), "#d7ccc8")  # chopping board
    return m


def wardrobe(size, color):
    return _two_doors(size, color, 1.2, [(-0.05, 0.03, 0.3), (0.05, 0.03, 0.3)])


def cabinet(size, color):
    """Filing cabinets or server racks: drawers down the front (+z)."""
    sx, sy, sz = size
    m = Mesh()
    m.box((0, 0, 0), (sx, sy, sz), color)
    rows = max(2, round(sy / 0.35))
    for j in range(rows):
        y = -sy / 2 + sy * (j + 0.5) / rows
        m.box((0, y, sz / 2 + 0.005), (sx - 0.08, sy / rows - 0.04, 0.01), shade(color, 1.25))
        m.box((0, y, sz / 2 + 0.02), (0.2, 0.03, 0.02), "#2ecc71" if sy > 1.5 else METAL)
    return m


def desk(size, color):
    """An office desk with a screen, keyboard and a chair tucked in."""
    sx, sy, sz = size
    m = table(size, color, top=0.04, leg=0.03)
    top = sy / 2
    m.box((0, top + 0.03, -sz * 0.2), (0.25, 0.02, 0.18), BLACK)  # screen foot
    m.box((0, top + 0.1, -sz * 0.2), (0.04, 0.14, 0.03), BLACK)
    m.box((0, top + 0.3, -sz * 0.2), (0.62, 0.36, 0.03), BLACK)  # screen
    m.box((0, top + 0.3, -sz * 0.2 + 0.017), (0.56, 0.3, 0.005), "#4aa3df")
    m.box((0, top + 0.015, sz * 0.15), (0.45, 0.02, 0.15), "#dcdde1")  # keyboard
    m.box((0.35, top + 0.015, sz * 0.15), (0.06, 0.02, 0.1), "#dcdde1")  # mouse
    m.box((-0.5, top + 0.06, 0.0), (0.08, 0.1, 0.08), "#e74c3c")  # a mug
    return m


def partition(size, color):
    sx, sy, sz = size
    m = Mesh()
    m.box((0, 0, 0), (sx * 0.6, sy, sz), color)
    m.box((0, sy / 2 - 0.03, 0), (sx, 0.06, sz), "#7f8c8d")
    for z in (-sz / 2, sz / 2):
        m.box((0, 0, z), (sx, sy, 0.05), "#7f8c8d")
    return m


def water_cooler(size, color):
    sx, sy, sz = size
    m = Mesh()
    m.box((0, -sy * 0.15, 0), (sx, sy * 0.7, sz), "#ecf0f1")
    m.lathe((0, sy * 0.2, 0), [(0.03, 0), (sx * 0.4, 0.05), (sx * 0.42, 0.3), (sx * 0.3, 0.38), (0, 0.4)],
            color, seg=10)
    m.box((0, 0, sz / 2 + 0.02), (0.06, 0.05, 0.04), "#3498db")
    return m


def printer(size, color):
    sx, sy, sz = size
    m = Mesh()
    m.box((0, -sy * 0.2, 0), (sx, sy * 0.6, sz), "#7f8c8d")
    m.box((0, sy * 0.25, 0), (sx, sy * 0.3, sz), color)
    m.box((0, sy * 0.42, 0.05), (sx * 0.7, 0.02, sz * 0.6), "#ffffff")  # paper
    m.box((sx * 0.3, sy * 0.41, sz / 2 - 0.05), (0.1, 0.02, 0.06), "#2ecc71")
    return m


def shed(size, color):
    sx, sy, sz = size
    m = Mesh()
    wall_h = sy * 0.65
    m.box((0, -sy / 2 + wall_h / 2, 0), (sx, wall_h, sz), color)
    roof = sy - wall_h
    for side in (-1, 1):
        m.box((0, -sy / 2 + wall_h + roof / 2, side * sz / 4), (sx + 0.3, 0.08, sz / 2 * 1.15), "#5d4037",
              rot=(side * 35, 0, 0))
    m.box((0, -sy / 2 + wall_h / 2 - 0.15, -sz / 2 - 0.01), (1.0, wall_h - 0.3, 0.02), DARK_WOOD)  # door
    m.box((1.4, 0, -sz / 2 - 0.01), (0.7, 0.5, 0.02), "#aed6f1")  # window
    return m


def pond(size, color):
    sx, sy, sz = size
    m = Mesh()
    m.lathe((0, -sy / 2, 0), [(0.5, 0), (0.5, sy * 0.6), (0.44, sy * 0.6)], "#7f8c8d", seg=14)
    water = Mesh().lathe((0, -sy / 2, 0), [(0.49, 0), (0.49, sy * 0.5), (0, sy * 0.5)], color, seg=14)
    m.merge(water)
    out = Mesh()
    for (p, c) in m.verts:
        out.verts.append(((p[0] * sx, p[1], p[2] * sz), c))
    out.faces = list(m.faces)
    for x, z in ((-0.25, 0.1), (0.2, -0.15)):
        out.cylinder((x * sx, -sy / 2 + sy * 0.5, z * sz), 0.25, 0.02, "#27ae60", seg=8)  # lily pads
    return out


def bench(size, color):
    sx, sy, sz = size
    long_x = sx > sz
    m = Mesh()
    length = sx if long_x else sz
    depth = sz if long_x else sx
    for k in range(3):
        m.box((0, sy / 2 - 0.2, -depth / 2 + depth * (k + 0.5) / 3), (length, 0.05, depth / 3 - 0.03), color)
    for x in (-length / 2 + 0.15, length / 2 - 0.15):
        m.box((x, -0.1, 0), (0.06, sy - 0.2, depth * 0.9), BLACK)
    m.box((0, sy / 2 + 0.05, -depth / 2), (length, 0.12, 0.04), color)
    if long_x:
        return m
    return Mesh().merge(m, rot=(0, 90, 0))


def grill(size, color):
    sx, sy, sz = size
    m = Mesh()
    m.ellipsoid((0, sy * 0.25, 0), (sx / 2, sy * 0.22, sz / 2), color, seg=12, rings=6)
    m.box((0, sy * 0.25, 0), (sx * 0.95, 0.02, sz * 0.95), "#7f8c8d")
    for x in (-sx / 3, sx / 3):
        m.cylinder((x, -sy / 2, 0), 0.025, sy * 0.6, BLACK, seg=5)
    m.box((0, sy / 2 - 0.02, 0), (0.15, 0.04, 0.04), METAL)
    return m


def car(size, color):
    sx, sy, sz = size  # long along z
    m = Mesh()
    wheel_r = 0.33
    body_h = sy * 0.45
    m.box((0, -sy / 2 + wheel_r + body_h / 2 - 0.1, 0), (sx, body_h, sz), color)
    m.box((0, -sy / 2 + wheel_r + body_h - 0.1 + sy * 0.18, -sz * 0.05), (sx * 0.86, sy * 0.36, sz * 0.5), color)
    m.box((0, -sy / 2 + wheel_r + body_h - 0.1 + sy * 0.18, -sz * 0.05), (sx * 0.88, sy * 0.28, sz * 0.46), "#aed6f1")
    for x in (-sx / 2, sx / 2):
        for z in (-sz * 0.32, sz * 0.32):
            m.cylinder((x - 0.12 * (1 if x < 0 else -1) - (0.1 if x < 0 else -0.1), -sy / 2 + wheel_r, z), wheel_r, 0.24,
                       BLACK, seg=10, rot=(0, 0, 90))
            m.cylinder((x + (0.0 if x > 0 else -0.0), -sy / 2 + wheel_r, z), wheel_r * 0.5, 0.02, METAL, seg=8,
                       rot=(0, 0, 90))
    for x in (-sx * 0.35, sx * 0.35):
        m.box((x, -sy / 2 + wheel_r + body_h * 0.7 - 0.1, sz / 2 + 0.01), (0.3, 0.12, 0.02), "#fff9c4")  # lights
        m.box((x, -sy / 2 + wheel_r + body_h * 0.7 - 0.1, -sz / 2 - 0.01), (0.3, 0.1, 0.02), "#e74c3c")
    return m


def sandbox(size, color):
    sx, sy, sz = size
    m = Mesh()
    for x in (-sx / 2 + 0.06, sx / 2 - 0.06):
        m.box((x, 0, 0), (0.12, sy, sz), WOOD)
    for z in (-sz / 2 + 0.06, sz / 2 - 0.06):
        m.box((0, 0, z), (sx, sy, 0.12), WOOD)
    m.box((0, -0.04, 0), (sx - 0.2, sy - 0.1, sz - 0.2), color)
    m.lathe((0.5, sy / 2 - 0.08, 0.3), [(0.35, 0), (0.2, 0.15), (0, 0.2)], shade(color, 0.9), seg=8)  # a heap
    m.cylinder((-0.6, sy / 2 - 0.08, -0.5), 0.12, 0.18, "#e74c3c", top=0.15, seg=8)  # a bucket
    return m


def toy_box(size, color):
    """An open toy chest: four painted sides, the lid leaning open at the back, toys heaped above the rim
    (a ball, building blocks, a teddy's head)."""
    sx, sy, sz = size
    m = Mesh()
    wall, rim = 0.05, shade(color, 0.75)
    m.box((0, -sy / 2 + 0.03, 0), (sx, 0.06, sz), rim)  # the floor
    for z in (-sz / 2 + wall / 2, sz / 2 - wall / 2):
        m.box((0, 0, z), (sx, sy, wall), color)
        for i, (x, c) in enumerate(((-sx / 3.2, "#f1c40f"), (0, "#e74c3c"), (sx / 3.2, "#3498db"))):
            side = 1 if z > 0 else -1
            m.box((x, -0.02 + (0.04 if i == 1 else 0), z + side * (wall / 2 + 0.004)), (0.15, 0.15, 0.008), c)
    for x in (-sx / 2 + wall / 2, sx / 2 - wall / 2):
        m.box((x, 0, 0), (wall, sy, sz), color)
    for z in (-sz / 2, sz / 2):
        m.box((0, sy / 2, z), (sx + 0.02, 0.03, 0.07), rim)
    # The lid, hinged at the back edge and leaning open.
    m.box((0, sy / 2 + sz * 0.42, sz / 2 + 0.06), (sx + 0.03, sz * 0.9, 0.04), rim, rot=(15, 0, 0))
    top = sy / 2
    m.sphere((-sx * 0.22, top + 0.03, -0.02), 0.12, "#e74c3c", seg=10, rings=6)  # a ball
    m.box((sx * 0.05, top + 0.0, -sz * 0.15), (0.13, 0.13, 0.13), "#f1c40f", rot=(0, 25, 15))  # blocks
    m.box((sx * 0.1, top + 0.08, sz * 0.12), (0.12, 0.12, 0.12), "#2ecc71", rot=(20, 10, 0))
    bear = "#a0522d"
    m.sphere((sx * 0.28, top + 0.06, 0.0), 0.11, bear, seg=8, rings=6)  # a teddy's head and ears
    for dx in (-0.08, 0.08):
        m.sphere((sx * 0.28 + dx, top + 0.15, 0.0), 0.04, bear, seg=6, rings=4)
    m.sphere((sx * 0.28, top + 0.04, -0.1), 0.04, "#f5cba7", seg=6, rings=4)  # its muzzle, towards the room
    return m


def plain(size, color):
    """A box with a darker foot, for anything without a model of its own."""
    sx, sy, sz = size
    m = Mesh()
    m.box((0, 0.02, 0), (sx, sy - 0.04, sz), color)
    m.box((0, -sy / 2 + 0.02, 0), (sx - 0.04, 0.04, sz - 0.04), shade(color, 0.6))
    return m


def wall(size, color):
    """A wall with a darker skirting board along its foot on both faces."""
    sx, sy, sz = size
    m = Mesh()
    m.box((0, 0, 0), (sx, sy, sz), color)
    m.box((0, -sy / 2 + 0.06, 0), (sx + 0.02, 0.12, sz + 0.02), shade(color, 0.55))
    m.box((0, sy / 2 - 0.03, 0), (sx + 0.02, 0.06, sz + 0.02), shade(color, 1.2))
    return m


FURNITURE = [
    # the first key found in the name picks the model
    ("ReceptionDesk", lambda s, c: counter_front(s, c)), ("Desk", desk), ("Sofa", sofa), ("Couch", sofa),
    ("Armchair", sofa), ("CoffeeTable", table), ("SideTable", table), ("PicnicTable", table), ("Table", table),
    ("TVStand", tv_stand), ("TV", tv), ("Bookshelf", shelf), ("Shelf", shelf), ("Counter", counter),
    ("Fridge", fridge), ("Stove", stove), ("Sink", sink), ("Island", island),
    ("Chair", chair), ("Bed", bed), ("Wardrobe", wardrobe), ("Partition", partition),
    ("WaterCooler", water_cooler), ("FilingCabinets", cabinet), ("ServerRack", cabinet), ("Printer", printer),
    ("Shed", shed), ("Pond", pond), ("Bench", bench), ("Grill", grill), ("Car", car), ("Sandbox", sandbox),
    ("ToyBox", toy_box), ("Wall", wall),
]


def counter_front(size, color):
    sx, sy, sz = size
    m = Mesh()
    m.box((0, -0.04, 0), (sx, sy - 0.08, sz), color)
    m.box((0, sy / 2 - 0.03, 0), (sx + 0.1, 0.06, sz + 0.1), shade(color, 1.3))
    for k in range(5):
        m.box((-sx / 2 + sx * (k + 0.5) / 5, -0.04, sz / 2 + 0.005), (0.04, sy - 0.2, 0.01), shade(color, 0.7))
    m.box((0.8, sy / 2 + 0.15, -0.1), (0.45, 0.28, 0.03), BLACK)
    return m


def furniture_mesh(name, size, color):
    for key, build in FURNITURE:
        if key in name:
            return build(size, color)
    return plain(size, color)


# Pieces that stand with their back to the nearest wall, their front (+z in the model) to the room.
AGAINST_WALL = ["Sofa", "Couch", "TV", "ReceptionDesk", "Fridge", "Stove", "Sink", "Counter", "Shelf", "Bookshelf",
                "Wardrobe", "Bed", "FilingCabinets", "ServerRack", "WaterCooler", "Printer"]
# Pieces turned by name (degrees about y): a chair facing its table.
FACING = {"ChairA": 180}


def facing(name, at, room):
    """Degrees about y that turn the model of `name` at `at` (x, z) in a room of `room` (w, d)."""
    if name in FACING:
        return FACING[name]
    if not at or not room or not any(key in name for key in AGAINST_WALL):
        return 0
    (x, z), (w, d) = at, room
    walls = [(w / 2 - x, -90), (x + w / 2, 90), (d / 2 - z, 180), (z + d / 2, 0)]
    return min(walls)[1]


# The surface texture a piece wears (textures.SURFACES), by the first key found in its name.
SURFACE_OF = [("Desk", "wood"), ("Island", "tiles"), ("Sink", "tiles"), ("Shelf", "wood"), ("Sofa", "fabric"), ("Couch", "fabric"), ("Armchair", "fabric"), ("Bed", "fabric"),
              ("Table", "wood"), ("Chair", "wood"), ("Bookshelf", "wood"), ("Wardrobe", "wood"), ("TVStand", "wood"),
              ("Bench", "wood"), ("Shed", "wood"), ("Sandbox", "wood"), ("Counter", "tiles")]


def write_furniture(folder, name, size, color, surface=None, at=None, room=None):
    """Writes the model of a piece called `name` filling `size`; returns the ShapeRenderer drawing it,
    with the surface material its name calls for (or `surface`). Given where it stands (`at`, x and z)
    and the room's size, a piece that stands against a wall turns its front to the room."""
    from .textures import material_path  # noqa: PLC0415 (textures imports nothing of this module)
    path = f"models/{folder}/{name}.obj"
    turn = facing(name, at, room)
    sx, sy, sz = size
    m = furniture_mesh(name, (sz, sy, sx) if turn in (90, -90) else size, color)
    if turn:
        m = Mesh().merge(m, rot=(0, turn, 0))
    write_obj(path, m)
    if surface is None:
        surface = next((kind for key, kind in SURFACE_OF if key in name), None)
    return mesh_shape(path, material=material_path(surface) if surface else None)


def tree():
    m = Mesh()
    m.cylinder((0, 0, 0), 0.22, 1.9, "#6e4b2a", top=0.15, seg=7)
    for (x, y, z, r, c) in ((0, 2.4, 0, 1.1, "#1e8449"), (0.55, 2.0, 0.3, 0.7, "#239b56"),
                            (-0.5, 2.1, -0.3, 0.75, "#196f3d"), (0.1, 3.1, 0.1, 0.7, "#28b463")):
        m.sphere((x, y, z), r, c, seg=8, rings=5)
    return m


def street_lamp():
    m = Mesh()
    m.cylinder((0, 0, 0), 0.12, 0.2, BLACK, seg=8)
    m.cylinder((0, 0.2, 0), 0.05, 2.8, "#2c3e50", top=0.04, seg=6)
    m.box((0, 3.0, 0.25), (0.06, 0.06, 0.5), "#2c3e50")
    m.cylinder((0, 2.85, 0.5), 0.16, 0.16, "#2c3e50", top=0.05, seg=8)
    m.sphere((0, 2.84, 0.5), 0.1, "#fff5c0", seg=8, rings=4)
    return m


def plant():
    m = Mesh()
    m.cylinder((0, 0, 0), 0.16, 0.35, "#b9583a", top=0.2, seg=8)
    m.cylinder((0, 0.33, 0), 0.18, 0.02, "#4e342e", seg=8)
    for i in range(7):
        a = i * 360 / 7
        m.ellipsoid((0, 0.6, 0), (0.07, 0.3, 0.03), "#27ae60" if i % 2 else "#1e8449", seg=6, rings=4,
                    rot=(25, a, 0))
    return m


def door():
    m = Mesh()
    m.box((0, 1.02, 0), (0.9, 2.04, 0.05), "#8d6e4a")
    m.box((0, 2.08, 0), (1.04, 0.08, 0.08), "#f5f5f5")
    for x in (-0.48, 0.48):
        m.box((x, 1.04, 0), (0.08, 2.08, 0.08), "#f5f5f5")
    for y in (0.55, 1.45):
        m.box((0, y, 0.03), (0.66, 0.65, 0.01), "#7a5c3e")
    m.sphere((0.33, 1.0, 0.05), 0.035, "#d4ac0d", seg=6, rings=4)
    return m


def window():
    m = Mesh()
    m.box((0, 0, 0), (1.4, 1.0, 0.02), "#aed6f1")
    for x in (-0.7, 0, 0.7):
        m.box((x, 0, 0), (0.06, 1.06, 0.06), "#f5f5f5")
    for y in (-0.5, 0, 0.5):
        m.box((0, y, 0), (1.46, 0.06, 0.06), "#f5f5f5")
    m.box((0, -0.55, 0.06), (1.5, 0.04, 0.14), "#f5f5f5")
    return m


def ceiling_lamp():
    m = Mesh()
    m.cylinder((0, 0, 0), 0.012, 0.5, BLACK, seg=4)
    m.cylinder((0, -0.22, 0), 0.3, 0.22, "#f6e58d", top=0.1, seg=10)
    m.sphere((0, -0.2, 0), 0.08, "#fffbe6", seg=6, rings=4)
    return m


def floor_lamp():
    m = Mesh()
    m.cylinder((0, 0, 0), 0.18, 0.03, BLACK, seg=10)
    m.cylinder((0, 0.03, 0), 0.02, 1.45, BLACK, seg=5)
    m.cylinder((0, 1.35, 0), 0.26, 0.3, "#f6e58d", top=0.14, seg=10)
    return m


# items


def item_mesh(kind, size, color):
    sx, sy, sz = size
    m = Mesh()
    if kind == "Vase":
        r = sx / 2
        m.lathe((0, -sy / 2, 0), [(r * 0.55, 0), (r * 0.95, sy * 0.25), (r, sy * 0.45), (r * 0.55, sy * 0.78),
                                  (r * 0.42, sy * 0.9), (r * 0.6, sy), (r * 0.5, sy)], color, seg=12)
        m.torus((0, -sy / 2 + sy * 0.45, 0), r * 1.0, 0.012, "#f1c40f", seg=12, tube_seg=4)
    elif kind == "Plate":
        r = sx / 2
        m.lathe((0, -sy / 2, 0), [(r * 0.55, 0), (r * 0.6, sy * 0.35), (r, sy), (r * 0.9, sy), (r * 0.5, sy * 0.5),
                                  (0, sy * 0.5)], color, seg=16)
        m.torus((0, -sy / 2 + sy * 0.95, 0), r * 0.93, 0.006, "#2e86c1", seg=16, tube_seg=3)
    elif kind == "Bottle":
        r = sx / 2
        m.lathe((0, -sy / 2, 0), [(r * 0.9, 0), (r, sy * 0.05), (r, sy * 0.6), (r * 0.4, sy * 0.8), (r * 0.35, sy * 0.95),
                                  (0, sy * 0.95)], color, seg=10)
        m.cylinder((0, sy / 2 - sy * 0.07, 0), r * 0.38, sy * 0.07, "#c0392b", seg=8)
        m.cylinder((0, -sy / 2 + sy * 0.2, 0), r * 1.02, sy * 0.22, "#f9e79f", seg=10)  # label
    elif kind == "Mug":
        r = sx * 0.4
        m.lathe((0, -sy / 2, 0), [(r, 0), (r, sy), (r * 0.85, sy), (r * 0.85, sy * 0.1), (0, sy * 0.1)], color, seg=12)
        m.torus((r + 0.02, 0, 0), 0.035, 0.01, color, seg=8, tube_seg=4, rot=(90, 0, 0))
        m.cylinder((0, -sy / 2 + sy * 0.75, 0), r * 0.84, 0.005, "#4e342e", seg=12)  # coffee
    elif kind == "Lamp":
        m.cylinder((0, -sy / 2, 0), sx * 0.3, 0.03, "#5d4037", seg=10)
        m.cylinder((0, -sy / 2 + 0.03, 0), 0.015, sy * 0.6, "#5d4037", seg=5)
        m.cylinder((0, -sy / 2 + sy * 0.55, 0), sx / 2, sy * 0.45, color, top=sx * 0.28, seg=10)
    elif kind == "Book":
        m.box((0, 0, 0), (sx, sy, sz), color)
        m.box((0.008, 0, 0.0), (sx - 0.01, sy * 0.8, sz - 0.02), "#fdfefe")  # pages
        m.box((-sx / 2 + 0.006, 0, 0), (0.012, sy * 1.04, sz), shade(color, 0.75))  # spine
        m.box((0, sy / 2 + 0.001, sz * 0.15), (sx * 0.6, 0.002, 0.05), "#f1c40f")  # title
    elif kind == "Pillow":
        # a puffed square: four corners pulled out, the middle full
        m.ellipsoid((0, 0, 0), (sx * 0.7, sy / 2, sz * 0.7), color, seg=4, rings=4, rot=(0, 45, 0))
        m.ellipsoid((0, 0, 0), (sx * 0.48, sy * 0.85, sz * 0.48), color, seg=10, rings=5)
        m.sphere((0, sy * 0.83, 0), min(sx, sz) * 0.06, shade(color, 0.7), seg=6, rings=3)  # a button tuft
        m.sphere((0, -sy * 0.83, 0), min(sx, sz) * 0.06, shade(color, 0.7), seg=6, rings=3)
        for cx, cz in ((1, 0), (-1, 0), (0, 1), (0, -1)):  # a tassel at each corner
            m.sphere((cx * sx * 0.72, 0, cz * sz * 0.72), min(sx, sz) * 0.07, "#f7dc6f", seg=6, rings=3)
    elif kind == "Shoe":
        m.box((0, -sy / 2 + 0.015, 0), (sx, 0.03, sz), "#f5f5f5")  # sole
        m.ellipsoid((0, -sy / 2 + 0.03, sz * 0.15), (sx / 2, sy * 0.55, sz * 0.35), color, seg=8, rings=4)
        m.box((0, -0.005, -sz * 0.2), (sx * 0.95, sy * 0.75, sz * 0.4), color)
        m.box((0, sy * 0.15, 0.02), (sx * 0.5, 0.01, 0.08), "#ffffff")  # laces
    elif kind == "Dart":
        m.cylinder((0, 0, -sz * 0.1), 0.012, sz * 0.5, "#bdc3c7", top=0.001, seg=6, rot=(90, 0, 0))  # tip ahead
        m.cylinder((0, 0, -sz * 0.3), 0.02, sz * 0.3, color, seg=6, rot=(90, 0, 0))
        for a in (0, 90):
            m.box((0, 0, -sz * 0.42), (0.005, 0.07, 0.1), "#f1c40f", rot=(0, 0, a))
    elif kind == "Football":
        r = sx / 2
        m.sphere((0, 0, 0), r, "#fafafa", seg=14, rings=9)
        # black patches on the seams' corners
        for (x, y, z) in ((0, 1, 0), (0, -1, 0), (1, 0.3, 0), (-1, 0.3, 0), (0, 0.3, 1), (0, 0.3, -1),
                          (0.6, -0.6, 0.6), (-0.6, -0.6, -0.6), (0.6, -0.6, -0.6), (-0.6, -0.6, 0.6)):
            n = (x * x + y * y + z * z) ** 0.5
            m.sphere((x / n * r * 0.82, y / n * r * 0.82, z / n * r * 0.82), r * 0.3, BLACK, seg=5, rings=3)
    elif kind == "BasketBall":
        r = sx / 2
        m.sphere((0, 0, 0), r, color, seg=14, rings=9)
        m.torus((0, 0, 0), r * 1.0, 0.006, BLACK, seg=18, tube_seg=3)
        m.torus((0, 0, 0), r * 1.0, 0.006, BLACK, seg=18, tube_seg=3, rot=(90, 0, 0))
        m.torus((0, 0, 0), r * 1.0, 0.006, BLACK, seg=18, tube_seg=3, rot=(0, 0, 90))
    elif kind == "GoldenTeapot":
        m.ellipsoid((0, -0.01, 0), (sx * 0.33, sy * 0.36, sz * 0.45), color, seg=12, rings=6)
        m.cylinder((0, sy * 0.3, 0), sx * 0.12, 0.03, color, seg=8)
        m.sphere((0, sy * 0.38, 0), 0.025, color, seg=6, rings=3)
        m.cylinder((0, -0.02, sz * 0.3), 0.025, sy * 0.45, color, top=0.012, seg=6, rot=(-50, 0, 0))  # spout
        m.torus((0, 0.0, -sz * 0.4), 0.07, 0.015, color, seg=8, tube_seg=4, rot=(0, 90, 0))
    elif kind == "Pan":  # a frying pan: a shallow dish with a long handle
        r = min(sx, sz) / 2
        m.lathe((0, -sy / 2, 0), [(r * 0.8, 0), (r, sy * 0.9), (r * 0.92, sy)], color, seg=14)
        m.cylinder((0, -sy / 2 + 0.005, 0), r * 0.8, 0.01, shade(color, 0.7), seg=14)
        m.box((r + 0.11, -sy / 2 + sy * 0.55, 0), (0.22, 0.025, 0.035), "#2d3436", rot=(0, 0, 8))
    elif kind == "Cheese":  # a wedge with holes
        m.cylinder((0, -sz / 2, 0), sx * 0.62, sz, color, seg=3, rot=(90, 0, 0))
        for hx, hy in ((-0.02, -0.01), (0.03, 0.02), (0.0, 0.03)):
            m.sphere((hx, hy - sy * 0.1, -sz / 2 - 0.003), 0.014, shade(color, 0.75), seg=5, rings=3)
    elif kind == "Poop":  # a swirl of three shrinking rings and a tip
        for i, (rr, y) in enumerate(((0.055, -sy / 2 + 0.02), (0.042, -sy / 2 + 0.05), (0.028, -sy / 2 + 0.075))):
            m.torus((0, y, 0), rr, 0.022 - i * 0.003, color, seg=10, tube_seg=5)
        m.lathe((0, -sy / 2 + 0.08, 0), [(0.02, 0), (0.0, 0.03)], color, seg=6)
    else:
        m.box((0, 0, 0), size, color)
    return m


def write_item(kind, size, color):
    path = f"models/Items/{kind}.obj"
    write_obj(path, item_mesh(kind, size, color))
    return path


def write_pieces(kind, shard, color):
    """A shard of a broken item: a bent flake of its colour."""
    path = f"models/Items/{kind}Piece.obj"
    sx, sy, sz = shard
    m = Mesh()
    m.box((0, 0, 0), (sx, sy * 0.5, sz * 0.6), color, rot=(0, 0, 8))
    m.box((sx * 0.15, 0, sz * 0.3), (sx * 0.6, sy * 0.5, sz * 0.4), color, rot=(10, 20, 0))
    write_obj(path, m)
    return path


def balloon():
    m = Mesh()
    m.ellipsoid((0, 0, 0), (0.26, 0.3, 0.26), "#ffffff", seg=10, rings=7)
    m.cylinder((0, -0.33, 0), 0.03, 0.04, "#ffffff", top=0.01, seg=6)
    m.cylinder((0, -0.9, 0), 0.004, 0.58, "#ecf0f1", seg=3)
    return m


def sky(radius=90.0, horizon="#c6e2f7", zenith="#3d8bd8", seg=16, rings=8):
    """A sky dome seen from inside: pale at the horizon, deep blue above, a few clouds and the sun where
    the renderer's light comes from. Drawn unlit."""
    m = Mesh()
    h, z = rgb(horizon), rgb(zenith)
    base = len(m.verts)
    for j in range(rings + 1):
        phi = math.pi / 2 * j / rings  # 0 at the horizon
        t = (j / rings) ** 0.7
        col = tuple(a + (b - a) * t for a, b in zip(h, z))
        for i in range(seg):
            th = 2 * math.pi * i / seg
            m.verts.append(((radius * math.cos(phi) * math.cos(th), radius * math.sin(phi) - 8,
                             radius * math.cos(phi) * math.sin(th)), col))
    for j in range(rings):
        for i in range(seg):
            a, b = base + j * seg + i, base + j * seg + (i + 1) % seg
            m.faces.append((a, b, b + seg, a + seg))
    m.box((0, -8.5, 0), (radius * 2, 1, radius * 2), horizon)  # below the horizon, behind the hills
    for k, (ang, y, size) in enumerate(((20, 22, 9), (95, 28, 12), (160, 18, 8), (230, 26, 10), (300, 20, 11))):
        a = math.radians(ang)
        for dx, dy, s in ((0, 0, 1.0), (0.6, 0.15, 0.7), (-0.6, 0.1, 0.75)):
            cx = (radius - 12) * math.cos(a) + dx * size * math.sin(a)
            cz = (radius - 12) * math.sin(a) - dx * size * math.cos(a)
            m.ellipsoid((cx, y + dy * size, cz), (size * s, size * 0.35 * s, size * s), "#ffffff", seg=8, rings=4)
    d = (0.35, 1.0, -0.45)
    n = math.sqrt(sum(v * v for v in d))
    m.sphere(tuple(v / n * (radius - 15) for v in d), 5.0, "#fff8d0", seg=10, rings=6)
    return m


def hills(radius=70.0, color="#6aa84f", count=14):
    """Low green hills around the horizon, far beyond the park's walls."""
    m = Mesh()
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius + 6 * math.sin(i * 2.3)
        m.ellipsoid((r * math.cos(a), -2, r * math.sin(a)), (22, 8 + 4 * math.sin(i * 1.7), 16),
                    shade(color, 0.85 + 0.1 * math.sin(i)), seg=10, rings=4, rot=(0, -math.degrees(a), 0))
    return m


def write_model(path, mesh):
    """Writes `mesh` at `path`; returns the path."""
    write_obj(path, mesh)
    return path
