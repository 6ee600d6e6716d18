"""Characters built of parts for the desktop renderer. Each part is its own model file whose origin is
its joint (a leg's hip, an arm's shoulder, the neck), placed as a child object at that joint, so a pose
(anim/*.pose.json, written by `poses`) turns the part about it. A part may have a skinned mesh (drawn
with the character's material, so a skin's texture shows) and a detail mesh of fixed colours (eyes,
muzzle, glasses) on a child object "Detail" at the same joint.

`parts_objects(character, ...)` gives the object entries; the colliders stay on the character's root.
"""

from .builders import obj
from .meshes import Mesh, write_obj
from .models import mesh_shape

SKIN = "#f5cba7"
BLACK = "#1c1c1c"
WHITE = "#fdfefe"
PINK = "#f19cbb"


def _cat_like(body_r, head_r, ear, tail_len, leg_h, detail_colour, muzzle=True, long_nose=False):
    """A four-legged animal facing +z: the cat, and (smaller, with round ears) the mouse."""
    parts = {}
    bx, by, bz = body_r
    body_y = leg_h + by * 0.55
    body = Mesh().ellipsoid((0, 0, 0), body_r, "#ffffff", seg=10, rings=6)
    body_detail = Mesh().ellipsoid((0, -by * 0.35, bz * 0.1), (bx * 0.8, by * 0.7, bz * 0.8), detail_colour,
                                   seg=8, rings=5)
    parts["Body"] = ((0, body_y, 0), body, body_detail)

    neck = (0, body_y + by * 0.5, bz * 0.75)
    hr = head_r
    head = Mesh().ellipsoid((0, hr * 0.6, hr * 0.6), (hr, hr * 0.9, hr * 0.95), "#ffffff", seg=10, rings=6)
    detail = Mesh()
    if ear == "pointed":
        for sx in (-1, 1):
            head.cylinder((sx * hr * 0.55, hr * 1.25, hr * 0.45), hr * 0.38, hr * 0.75, "#ffffff", top=0.0, seg=4,
                          rot=(0, 0, -sx * 18))
            detail.cylinder((sx * hr * 0.55, hr * 1.3, hr * 0.6), hr * 0.22, hr * 0.5, PINK, top=0.0, seg=4,
                            rot=(0, 0, -sx * 18))
    else:  # round ears standing up on the sides
        for sx in (-1, 1):
            head.cylinder((sx * hr * 0.75, hr * 1.35, hr * 0.4), hr * 0.6, hr * 0.12, "#ffffff", seg=10,
                          rot=(90, 0, 0))
            detail.cylinder((sx * hr * 0.75, hr * 1.35, hr * 0.47), hr * 0.42, hr * 0.04, PINK, seg=10,
                            rot=(90, 0, 0))
    front = hr * 0.6 + hr * 0.95
    if long_nose:
        head.cylinder((0, hr * 0.45, front - hr * 0.3), hr * 0.5, hr * 0.8, "#ffffff", top=hr * 0.12, seg=8,
                      rot=(90, 0, 0))
        detail.sphere((0, hr * 0.45, front + hr * 0.5), hr * 0.16, BLACK, seg=6, rings=4)
    if muzzle:
        detail.ellipsoid((0, hr * 0.3, front - hr * 0.2), (hr * 0.5, hr * 0.35, hr * 0.3), WHITE, seg=8, rings=4)
        detail.ellipsoid((0, hr * 0.52, front + hr * 0.05), (hr * 0.14, hr * 0.1, hr * 0.08), PINK, seg=6, rings=3)
        for sx in (-1, 1):
            for k in (-1, 1):
                detail.box((sx * hr * 0.7, hr * (0.32 + 0.08 * k), front - hr * 0.15), (hr * 0.8, 0.004, 0.004), WHITE,
                           rot=(0, 0, sx * k * 10))
    for sx in (-1, 1):
        detail.ellipsoid((sx * hr * 0.4, hr * 0.8, front - hr * 0.3), (hr * 0.2, hr * 0.24, hr * 0.12),
                         "#7dcea0" if ear == "pointed" else BLACK, seg=6, rings=4)
        detail.ellipsoid((sx * hr * 0.4, hr * 0.8, front - hr * 0.2), (hr * 0.06, hr * 0.18, hr * 0.06), BLACK,
                         seg=5, rings=3)
    parts["Head"] = (neck, head, detail)

    tail = Mesh()
    seg_len = tail_len / 2
    tail.cylinder((0, 0, 0), bx * 0.22, seg_len, "#ffffff", top=bx * 0.18, seg=6, rot=(-80, 0, 0))
    import math
    end = (0, seg_len * math.cos(math.radians(80)), -seg_len * math.sin(math.radians(80)))
    tail.cylinder(end, bx * 0.18, seg_len, "#ffffff", top=bx * 0.08, seg=6, rot=(-25, 0, 0))
    parts["Tail"] = ((0, body_y + by * 0.3, -bz * 0.9), tail, None)

    leg_r = bx * 0.27
    for name, sx, sz in (("LegFR", 1, 1), ("LegFL", -1, 1), ("LegBR", 1, -1), ("LegBL", -1, -1)):
        leg = Mesh()
        leg.cylinder((0, -leg_h, 0), leg_r, leg_h + by * 0.2, "#ffffff", seg=6)
        if sz < 0:
            leg.ellipsoid((0, 0, 0), (leg_r * 1.4, by * 0.6, bz * 0.3), "#ffffff", seg=6, rings=4)
        paw = Mesh().ellipsoid((0, -leg_h + leg_r * 0.5, leg_r * 0.4), (leg_r * 1.15, leg_r * 0.6, leg_r * 1.5),
                               detail_colour, seg=6, rings=3)
        parts[name] = ((sx * bx * 0.55, leg_h, sz * bz * 0.6), leg, paw)
    return parts


def cat_parts():
    return _cat_like(body_r=(0.15, 0.14, 0.28), head_r=0.13, ear="pointed", tail_len=0.42, leg_h=0.2,
                     detail_colour="#fdfefe")


def mouse_parts():
    return _cat_like(body_r=(0.1, 0.09, 0.16), head_r=0.085, ear="round", tail_len=0.34, leg_h=0.07,
                     detail_colour="#f5b7b1", muzzle=False, long_nose=True)


def _person(height, dress, apron, hair, skin=SKIN, glasses=False, bun=False, hat=None, trousers=None):
    """A person facing +z whose top of head is at about `height`: granny (dress, apron, bun, glasses)
    and the chef (white jacket, apron, tall hat). Arms hang from the shoulders."""
    k = height / 1.75
    parts = {}
    body = Mesh()
    detail = Mesh()
    if trousers:
        for sx in (-1, 1):
            body.cylinder((sx * 0.1 * k, 0.08 * k, 0), 0.085 * k, 0.62 * k, trousers, seg=7)
        base = 0.65
        profile = [(0.22, 0), (0.25, 0.3), (0.23, 0.55), (0.18, 0.72), (0.07, 0.78)]
    else:
        base = 0.08
        profile = [(0.33, 0), (0.3, 0.45), (0.24, 0.85), (0.2, 1.05), (0.23, 1.22), (0.17, 1.34), (0.07, 1.37)]
    body.lathe((0, base * k, 0), [(pr * k, py * k) for pr, py in profile], dress, seg=12)

    def on_body(y0, y1, grow=1.04):
        """The body's profile between heights y0 and y1 (from the floor), a little outside it."""
        pts = []
        for (r0, h0), (r1, h1) in zip(profile, profile[1:]):
            for h in (h0, h1):
                y = base + h
                if y0 <= y <= y1 and (not pts or pts[-1][1] < y * k):
                    pts.append((r0 if h == h0 else r1, y * k))
        out = []
        for y in (y0, y1):
            for (r0, h0), (r1, h1) in zip(profile, profile[1:]):
                if base + h0 <= y <= base + h1:
                    f = (y - base - h0) / (h1 - h0) if h1 > h0 else 0
                    out.append((r0 + (r1 - r0) * f, y * k))
                    break
        pts = sorted(set(pts + out), key=lambda p: p[1])
        return [(pr * k * grow, py) for pr, py in pts]

    # the apron: a skirt sheet following the dress, a waistband and a bib
    top = 0.86 if not trousers else 1.25
    detail.lathe((0, 0, 0), on_body(base + 0.1 if not trousers else 0.66, top), apron, seg=8, arc=48)
    detail.lathe((0, 0, 0), on_body(top - 0.02, top + 0.04, 1.07), apron, seg=12, arc=180)
    detail.lathe((0, 0, 0), on_body(top + 0.04, top + 0.32), apron, seg=6, arc=30)
    detail.box((0, (top - 0.3) * k, 0.29 * k if not trousers else 0.24 * k), (0.14 * k, 0.1 * k, 0.03 * k),
               "#d6eaf8" if not trousers else "#bdc3c7", rot=(-8, 0, 0))  # pocket
    for j in range(3):
        detail.sphere((0, (1.02 + 0.08 * j) * k, 0.23 * k), 0.012 * k, "#d4ac0d", seg=4, rings=3)
    parts["Dress"] = ((0, 0, 0), body, detail)

    for name, sx in (("FootL", -1), ("FootR", 1)):
        foot = Mesh().box((0, -0.05 * k, 0.05 * k), (0.1 * k, 0.08 * k, 0.22 * k), "#3e2723")
        parts[name] = ((sx * 0.11 * k, 0.1 * k, 0), foot, None)

    neck = (0, 1.41 * k, 0)
    head = Mesh()
    hd = Mesh()
    head.cylinder((0, -0.02 * k, 0), 0.05 * k, 0.08 * k, skin, seg=6)
    head.ellipsoid((0, 0.15 * k, 0), (0.13 * k, 0.15 * k, 0.13 * k), skin, seg=10, rings=7)
    head.sphere((0, 0.13 * k, 0.13 * k), 0.025 * k, skin, seg=6, rings=3)  # nose
    for sx in (-1, 1):
        head.sphere((sx * 0.13 * k, 0.14 * k, 0), 0.03 * k, skin, seg=5, rings=3)  # ears
        hd.sphere((sx * 0.045 * k, 0.175 * k, 0.118 * k), 0.015 * k, BLACK, seg=5, rings=3)  # eyes
        hd.sphere((sx * 0.075 * k, 0.1 * k, 0.1 * k), 0.028 * k, "#f1948a", seg=5, rings=3)  # cheeks
    hd.box((0, 0.07 * k, 0.122 * k), (0.06 * k, 0.012 * k, 0.01 * k), "#922b21")  # mouth
    if hair:
        hd.ellipsoid((0, 0.22 * k, -0.025 * k), (0.142 * k, 0.11 * k, 0.135 * k), hair, seg=10, rings=6)
    if bun:
        hd.sphere((0, 0.33 * k, -0.07 * k), 0.075 * k, hair, seg=8, rings=5)
        hd.torus((0, 0.29 * k, -0.05 * k), 0.05 * k, 0.012 * k, "#8e44ad", seg=8, tube_seg=4, rot=(-30, 0, 0))
    if glasses:
        for sx in (-1, 1):
            hd.torus((sx * 0.048 * k, 0.172 * k, 0.128 * k), 0.036 * k, 0.0065 * k, "#2d3436", seg=10, tube_seg=3,
                     rot=(90, 0, 0))
            hd.box((sx * 0.105 * k, 0.175 * k, 0.07 * k), (0.006 * k, 0.008 * k, 0.11 * k), "#2d3436")
        hd.box((0, 0.178 * k, 0.13 * k), (0.025 * k, 0.007 * k, 0.007 * k), "#2d3436")
    if hat:
        hd.cylinder((0, 0.24 * k, -0.01 * k), 0.135 * k, 0.08 * k, hat, seg=12)
        hd.lathe((0, 0.31 * k, -0.01 * k), [(0.13 * k, 0), (0.17 * k, 0.12 * k), (0.19 * k, 0.2 * k), (0.15 * k, 0.26 * k),
                                            (0, 0.27 * k)], hat, seg=12)
    parts["Head"] = (neck, head, hd)

    for name, sx in (("ArmL", -1), ("ArmR", 1)):
        arm = Mesh()
        arm.sphere((0, 0, 0), 0.07 * k, dress, seg=6, rings=4)
        arm.cylinder((0, -0.46 * k, 0), 0.05 * k, 0.46 * k, dress, top=0.065 * k, seg=7)
        hand = Mesh()
        hand.cylinder((0, -0.47 * k, 0), 0.052 * k, 0.03 * k, WHITE, seg=7)  # cuff
        hand.ellipsoid((0, -0.53 * k, 0.005 * k), (0.045 * k, 0.06 * k, 0.035 * k), skin, seg=6, rings=4)
        hand.ellipsoid((-sx * 0.03 * k, -0.51 * k, 0.025 * k), (0.015 * k, 0.03 * k, 0.015 * k), skin, seg=4, rings=3)
        parts[name] = ((sx * 0.235 * k, 1.33 * k, 0), arm, hand)
    return parts


def granny_parts():
    return _person(1.75, dress="#8e44ad", apron="#fdfefe", hair="#dfe6e9", glasses=True, bun=True)


def chef_parts(body="#fdfefe", apron="#ecf0f1", hat="#ffffff", skin=SKIN):
    """The chef (white jacket, apron, tall hat, dark trousers); other colours make the teacher."""
    return _person(1.8, dress=body, apron=apron, hair="#5d4037", hat=hat, trousers="#2c3e50", skin=skin)


def merged(parts, scale=1.0):
    """The parts as one mesh standing as placed (for small extras that never pose), scaled."""
    m = Mesh()
    for joint, mesh, detail in parts.values():
        for part in (mesh, detail):
            if part is not None:
                m.merge(part, at=joint)
    out = Mesh()
    out.verts = [((x * scale, y * scale, z * scale), c) for (x, y, z), c in m.verts]
    out.faces = list(m.faces)
    return out


def mole():
    """A mole peeping out of its hole: brown body, pink nose and hands, small eyes, two teeth."""
    m = Mesh()
    m.ellipsoid((0, -0.02, 0), (0.075, 0.11, 0.07), "#6d4c41", seg=10, rings=6)
    m.ellipsoid((0, 0.04, 0.06), (0.035, 0.025, 0.03), "#8d6e63", seg=6, rings=4)
    m.sphere((0, 0.045, 0.092), 0.018, PINK, seg=6, rings=4)
    for sx in (-1, 1):
        m.sphere((sx * 0.03, 0.075, 0.055), 0.011, BLACK, seg=5, rings=3)
        m.ellipsoid((sx * 0.06, -0.02, 0.06), (0.025, 0.015, 0.025), PINK, seg=6, rings=3)
    m.box((0, 0.012, 0.085), (0.02, 0.02, 0.005), WHITE)
    return m


def baby():
    """A crawling baby facing +z: a romper, a big head with a curl, arms and legs on the floor."""
    m = Mesh()
    m.ellipsoid((0, 0.2, -0.02), (0.13, 0.11, 0.19), "#aed6f1", seg=10, rings=6)
    m.sphere((0, 0.32, 0.2), 0.11, "#fad7a0", seg=10, rings=7)
    m.torus((0, 0.43, 0.2), 0.025, 0.01, "#8d6e63", seg=8, tube_seg=4, rot=(90, 0, 0))
    for sx in (-1, 1):
        m.sphere((sx * 0.04, 0.34, 0.3), 0.014, BLACK, seg=5, rings=3)
        m.sphere((sx * 0.06, 0.3, 0.29), 0.02, "#f5b7b1", seg=5, rings=3)
        m.cylinder((sx * 0.09, 0.0, 0.12), 0.035, 0.2, "#aed6f1", seg=6, rot=(-10, 0, sx * 5))
        m.sphere((sx * 0.09, 0.03, 0.14), 0.038, "#fad7a0", seg=6, rings=4)
        m.cylinder((sx * 0.09, 0.05, -0.16), 0.045, 0.2, "#aed6f1", seg=6, rot=(-100, 0, 0))
        m.sphere((sx * 0.09, 0.05, -0.36), 0.04, "#fad7a0", seg=6, rings=4)
    m.box((0, 0.27, 0.31), (0.04, 0.008, 0.005), "#c0392b")
    return m


def write_parts(folder, parts):
    """Writes each part's meshes under models/<folder>/; returns {part: (joint, skinned path, detail path)}."""
    paths = {}
    for name, (joint, mesh, detail) in parts.items():
        main = f"models/{folder}/{name}.obj"
        write_obj(main, mesh)
        extra = None
        if detail is not None and detail.faces:
            extra = f"models/{folder}/{name}Detail.obj"
            write_obj(extra, detail)
        paths[name] = (joint, main, extra)
    return paths


def parts_objects(paths, material=None, color="#ffffff", extra_children=None):
    """Object entries for the parts: each at its joint with its mesh (drawn with `material` when given),
    the detail mesh on a child "Detail". `extra_children` maps a part name to more children (a hand's
    held weapons)."""
    out = []
    for name, (joint, main, extra) in paths.items():
        children = []
        if extra:
            children.append(obj("Detail", comps=[mesh_shape(extra)]))
        children += (extra_children or {}).get(name, [])
        out.append(obj(name, pos=joint, comps=[mesh_shape(main, color, material)], children=children or None))
    return out
