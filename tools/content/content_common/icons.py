"""UI art drawn by the content tools: icons (coins, keys, the hint hand, the stick and its knob, the
crosshair, the pick and throw badges), button and panel backgrounds, and pictures for the offers and
skills. Shapes are signed distance functions in a unit square (x right, y down, 0..1), so edges are
smoothed by their distance to the pixel rather than by sampling; the files are RGBA PNGs.

`dress(root)` gives a UI tree's images their art by object name, so a HUD keeps its layout code and
gains pictures in one call.
"""

import math

from .meshes import rgb
from .writers import output, write_png_rgba

FOLDER = "textures/Looks/ui"


def path(name):
    return f"{FOLDER}/{name}.png"


# signed distances (negative inside)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r
    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * h, wy - ey * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def ring(shape, width):
    return lambda x, y: abs(shape(x, y)) - width


def grow(shape, by):
    return lambda x, y: shape(x, y) - by


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180 / points)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# painting


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def fill(self, shape, color, alpha=1.0, shade=None):
        """Paints `shape` in `color` over what is there; `shade(x, y)` (0..2) lightens or darkens it."""
        c = rgb(color)
        n = self.size
        for j in range(n):
            y = (j + 0.5) / n
            row = self.px[j]
            for i in range(n):
                x = (i + 0.5) / n
                d = shape(x, y)
                cover = max(0.0, min(1.0, 0.5 - d * n))
                if cover <= 0:
                    continue
                a = cover * alpha
                k = shade(x, y) if shade else 1.0
                src = tuple(min(1.0, v * k) if k <= 1 else v + (1 - v) * (k - 1) for v in c)
                r0, g0, b0, a0 = row[i]
                out_a = a + a0 * (1 - a)
                if out_a <= 0:
                    continue
                row[i] = tuple((s * a + d0 * a0 * (1 - a)) / out_a for s, d0 in zip(src, (r0, g0, b0))) + (out_a,)
        return self

    def rows(self):
        return [[tuple(int(round(v * 255)) for v in p) for p in row] for row in self.px]


def top_light(strength=0.25):
    """Lighter towards the top, darker towards the bottom: a simple bevel."""
    return lambda x, y: 1 + strength * (0.5 - y) * 2


def outlined(c, shape, color, outline="#1c1c1c", width=0.035, shade=None):
    c.fill(grow(shape, width), outline)
    c.fill(shape, color, shade=shade)


# the icons


def coin(n=64):
    c = Canvas(n)
    outlined(c, circle(0.5, 0.5, 0.42), "#f1b40f", "#8a5a00")
    c.fill(circle(0.5, 0.5, 0.32), "#ffd54a", shade=top_light(0.3))
    c.fill(star(0.5, 0.52, 0.22, 0.09), "#e69a00")
    c.fill(segment(0.3, 0.28, 0.42, 0.2, 0.03), "#ffffff", alpha=0.7)  # glint
    return c


def key(n=64):
    c = Canvas(n)
    shape = union(ring(circle(0.3, 0.36, 0.14), 0.055), box(0.6, 0.5, 0.28, 0.05, 0.02),
                  box(0.78, 0.6, 0.04, 0.08), box(0.66, 0.58, 0.035, 0.06))
    shape = union(shape, box(0.38, 0.43, 0.1, 0.05))
    outlined(c, lambda x, y: shape(*_rotate(x, y, 0.5, 0.5, -30)), "#f5c518", "#7a5900", shade=top_light(0.3))
    return c


def _rotate(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


def hand(n=64):
    """A pointing hand, finger up: where to tap."""
    palm = box(0.52, 0.66, 0.2, 0.17, 0.08)
    finger = segment(0.42, 0.14, 0.42, 0.55, 0.075)
    folded = union(segment(0.55, 0.5, 0.55, 0.55, 0.07), segment(0.66, 0.52, 0.66, 0.57, 0.065),
                   segment(0.75, 0.56, 0.75, 0.6, 0.06))
    thumb = segment(0.33, 0.7, 0.22, 0.55, 0.065)
    shape = union(palm, finger, folded, thumb)
    c = Canvas(n)
    outlined(c, shape, "#ffffff", "#2d3436", width=0.04, shade=top_light(0.1))
    c.fill(segment(0.55, 0.58, 0.75, 0.62, 0.008), "#95a5a6")
    c.fill(box(0.52, 0.88, 0.17, 0.05, 0.02), "#3498db")  # cuff
    return c


def stick(n=128):
    c = Canvas(n)
    c.fill(circle(0.5, 0.5, 0.48), "#000000", alpha=0.35)
    c.fill(ring(circle(0.5, 0.5, 0.45), 0.018), "#ffffff", alpha=0.85)
    for a in (0, 90, 180, 270):
        pts = [_rotate(x, y, 0.5, 0.5, a) for x, y in ((0.5, 0.09), (0.45, 0.16), (0.55, 0.16))]
        c.fill(polygon(pts), "#ffffff", alpha=0.8)
    return c


def knob(n=64):
    c = Canvas(n)
    c.fill(circle(0.5, 0.53, 0.44), "#000000", alpha=0.35)
    c.fill(circle(0.5, 0.5, 0.42), "#ecf0f1", shade=lambda x, y: 1.25 - 0.6 * math.hypot(x - 0.38, y - 0.35))
    c.fill(ring(circle(0.5, 0.5, 0.42), 0.015), "#7f8c8d")
    return c


def crosshair(n=64):
    c = Canvas(n)
    shape = union(ring(circle(0.5, 0.5, 0.26), 0.04), segment(0.5, 0.04, 0.5, 0.2, 0.035),
                  segment(0.5, 0.8, 0.5, 0.96, 0.035), segment(0.04, 0.5, 0.2, 0.5, 0.035),
                  segment(0.8, 0.5, 0.96, 0.5, 0.035))
    c.fill(grow(shape, 0.03), "#000000", alpha=0.6)
    c.fill(shape, "#ffffff")
    c.fill(circle(0.5, 0.5, 0.04), "#ff4757")
    return c


def button(n=128):
    """A rounded, lit button face; the button's colour tints it."""
    c = Canvas(n)
    c.fill(box(0.5, 0.53, 0.48, 0.45, 0.14), "#000000", alpha=0.35)
    c.fill(box(0.5, 0.5, 0.47, 0.45, 0.13), "#ffffff", shade=lambda x, y: 1.0 - 0.3 * y)
    c.fill(box(0.5, 0.28, 0.4, 0.16, 0.1), "#ffffff", alpha=0.35)  # shine
    return c


def panel(n=128):
    c = Canvas(n)
    c.fill(box(0.5, 0.5, 0.49, 0.49, 0.07), "#ffffff", shade=lambda x, y: 1.0 - 0.15 * y)
    c.fill(ring(box(0.5, 0.5, 0.47, 0.47, 0.06), 0.006), "#ffffff", alpha=0.5)
    return c


def badge(glyph, n=128):
    """A round action button with a glyph (drawn faintly: the button's label reads over it)."""
    c = Canvas(n)
    c.fill(circle(0.5, 0.53, 0.48), "#000000", alpha=0.35)
    c.fill(circle(0.5, 0.5, 0.47), "#ffffff", shade=lambda x, y: 1.05 - 0.3 * y)
    c.fill(ring(circle(0.5, 0.5, 0.44), 0.015), "#ffffff", alpha=0.6)
    c.fill(glyph, "#ffffff", alpha=0.45)
    return c


def paw():
    return union(box(0.5, 0.62, 0.17, 0.13, 0.1), circle(0.33, 0.4, 0.065), circle(0.44, 0.32, 0.065),
                 circle(0.56, 0.32, 0.065), circle(0.67, 0.4, 0.065))


def throw_arrow():
    arc = lambda x, y: abs(math.hypot(x - 0.5, y - 0.62) - 0.28) - 0.045  # noqa: E731
    upper = lambda x, y: max(arc(x, y), y - 0.6, 0.42 - x)  # noqa: E731
    head = polygon([(0.62, 0.22), (0.84, 0.36), (0.6, 0.44)])
    return union(upper, head)


def tick(n=64):
    c = Canvas(n)
    shape = union(segment(0.2, 0.52, 0.42, 0.74, 0.08), segment(0.42, 0.74, 0.8, 0.28, 0.08))
    outlined(c, shape, "#2ecc71", "#145a32")
    return c


def arrow_down(n=64):
    c = Canvas(n)
    shape = union(box(0.5, 0.3, 0.12, 0.22, 0.03), polygon([(0.18, 0.5), (0.82, 0.5), (0.5, 0.9)]))
    outlined(c, shape, "#f1c40f", "#7d6608", shade=top_light(0.3))
    return c


# pictures (offers, promotions, skills)


def _backdrop(c, top, bottom):
    c.fill(box(0.5, 0.5, 0.5, 0.5, 0.08), top, shade=lambda x, y: 1.0 + 0.0 * y)
    c.fill(box(0.5, 0.75, 0.5, 0.25, 0.08), bottom, alpha=0.6)


def picture(kind, n=96):
    c = Canvas(n)
    if kind == "golden_cat":
        _backdrop(c, "#6c3483", "#4a235a")
        face = union(circle(0.5, 0.56, 0.28), polygon([(0.24, 0.5), (0.28, 0.18), (0.46, 0.34)]),
                     polygon([(0.76, 0.5), (0.72, 0.18), (0.54, 0.34)]))
        outlined(c, face, "#f4d03f", "#7d6608", shade=top_light(0.3))
        for x in (0.4, 0.6):
            c.fill(circle(x, 0.52, 0.045), "#1c1c1c")
        c.fill(polygon([(0.46, 0.62), (0.54, 0.62), (0.5, 0.67)]), "#e91e63")
        c.fill(star(0.82, 0.2, 0.1, 0.04), "#ffffff")
    elif kind == "double_coins":
        _backdrop(c, "#1e8449", "#145a32")
        for cx, cy in ((0.38, 0.55), (0.6, 0.45)):
            outlined(c, circle(cx, cy, 0.22), "#f1b40f", "#8a5a00")
            c.fill(star(cx, cy, 0.12, 0.05), "#e69a00")
        c.fill(box(0.8, 0.8, 0.12, 0.08, 0.03), "#e74c3c")
    elif kind in ("bee", "bee_ball"):
        _backdrop(c, "#f9e79f", "#f4d03f")
        c.fill(union(circle(0.38, 0.32, 0.14), circle(0.6, 0.3, 0.14)), "#ffffff", alpha=0.8)  # wings
        body = box(0.5, 0.56, 0.26, 0.17, 0.17)
        outlined(c, body, "#f1c40f", "#1c1c1c")
        for x in (0.42, 0.56):
            c.fill(lambda px, py, x=x: max(body(px, py), abs(px - x) - 0.035), "#1c1c1c")
        c.fill(circle(0.71, 0.52, 0.03), "#1c1c1c")
        c.fill(polygon([(0.22, 0.56), (0.14, 0.53), (0.14, 0.6)]), "#1c1c1c")
    elif kind in ("glove", "punch"):
        _backdrop(c, "#fadbd8", "#f1948a")
        glove = union(box(0.5, 0.45, 0.22, 0.22, 0.16), circle(0.3, 0.52, 0.09), box(0.52, 0.76, 0.16, 0.08, 0.03))
        outlined(c, glove, "#e74c3c", "#641e16", shade=top_light(0.3))
        c.fill(box(0.52, 0.76, 0.16, 0.02), "#ffffff")
    elif kind == "wheel":
        _backdrop(c, "#2e4053", "#1b2631")
        colours = ["#e74c3c", "#f1c40f", "#2ecc71", "#3498db", "#9b59b6", "#e67e22"]
        for i, col in enumerate(colours):
            a0, a1 = math.radians(i * 60), math.radians(i * 60 + 60)
            pts = [(0.5, 0.52)] + [(0.5 + 0.36 * math.cos(a0 + (a1 - a0) * k / 6), 0.52 + 0.36 * math.sin(a0 + (a1 - a0) * k / 6))
                                   for k in range(7)]
            c.fill(polygon(pts), col)
        c.fill(ring(circle(0.5, 0.52, 0.36), 0.02), "#ffffff")
        c.fill(circle(0.5, 0.52, 0.06), "#ffffff")
        c.fill(polygon([(0.44, 0.08), (0.56, 0.08), (0.5, 0.2)]), "#ffffff")
    elif kind == "office":
        _backdrop(c, "#aed6f1", "#5d6d7e")
        c.fill(box(0.5, 0.72, 0.4, 0.04), "#7e5109")
        outlined(c, box(0.5, 0.42, 0.26, 0.18, 0.02), "#4aa3df", "#1c1c1c", width=0.03)
        c.fill(box(0.5, 0.64, 0.04, 0.05), "#1c1c1c")
        c.fill(circle(0.78, 0.62, 0.06), "#e74c3c")
    elif kind == "gift":
        _backdrop(c, "#d2b4de", "#a569bd")
        outlined(c, box(0.5, 0.6, 0.28, 0.22, 0.02), "#e74c3c", "#641e16")
        c.fill(box(0.5, 0.6, 0.05, 0.22), "#f1c40f")
        c.fill(box(0.5, 0.42, 0.31, 0.05, 0.01), "#c0392b")
        c.fill(union(circle(0.42, 0.3, 0.07), circle(0.58, 0.3, 0.07)), "#f1c40f")
    elif kind == "park":
        _backdrop(c, "#85c1e9", "#58d68d")
        c.fill(circle(0.78, 0.22, 0.1), "#f9e79f")
        c.fill(box(0.38, 0.7, 0.04, 0.14), "#6e4b2a")
        c.fill(union(circle(0.38, 0.46, 0.16), circle(0.28, 0.55, 0.11), circle(0.48, 0.55, 0.11)), "#1e8449")
        c.fill(box(0.5, 0.92, 0.5, 0.08), "#27ae60")
    elif kind == "fire":
        _backdrop(c, "#fdebd0", "#f5b041")
        flame = union(circle(0.5, 0.62, 0.22), polygon([(0.3, 0.58), (0.5, 0.1), (0.7, 0.58)]))
        outlined(c, flame, "#e67e22", "#784212")
        c.fill(union(circle(0.5, 0.68, 0.12), polygon([(0.39, 0.66), (0.5, 0.38), (0.61, 0.66)])), "#f4d03f")
    elif kind == "electric":
        _backdrop(c, "#d6eaf8", "#5dade2")
        outlined(c, circle(0.5, 0.5, 0.3), "#3498db", "#1b4f72", shade=top_light(0.3))
        c.fill(polygon([(0.56, 0.18), (0.36, 0.54), (0.5, 0.54), (0.42, 0.84), (0.66, 0.44), (0.52, 0.44), (0.6, 0.18)]),
               "#f9e79f")
    elif kind == "video":
        _backdrop(c, "#d7bde2", "#8e44ad")
        outlined(c, box(0.5, 0.5, 0.3, 0.22, 0.06), "#ffffff", "#4a235a")
        c.fill(polygon([(0.43, 0.36), (0.43, 0.64), (0.65, 0.5)]), "#8e44ad")
    return c


PROMO_PICTURES = ["golden_cat", "double_coins", "bee_ball", "glove", "wheel", "office", "gift", "park"]
SKILL_PICTURES = {"fire": "fire", "bee": "bee", "electric": "electric", "punch": "punch", "offer": "video"}

ICONS = {
    "coin": coin, "key": key, "hand": hand, "stick": stick, "knob": knob, "crosshair": crosshair,
    "button": button, "panel": panel, "tick": tick, "arrow": arrow_down,
    "pick": lambda: badge(paw()), "throw": lambda: badge(throw_arrow()),
}

_drawn = {}  # content path -> rows: each picture is painted once a process, written to each output


def _write(p, paint):
    if p not in _drawn:
        _drawn[p] = paint().rows()
    if (output(), p) not in _written:
        write_png_rgba(p, _drawn[p])
        _written.add((output(), p))
    return p


_written = set()


def write_icon(name):
    """Writes the icon (once an output folder); returns its content path."""
    return _write(path(name), ICONS[name])


def write_picture(kind, rel=None):
    """Writes the picture of `kind` at `rel` (default: its own path under the UI folder)."""
    return _write(rel or path(f"picture_{kind}"), lambda: picture(kind))


# dressing a UI tree: image object name -> (icon, image colour); "Parent/Name" for a name in a parent
ART = {
    "MoveStick": ("stick", "#ffffffff"), "MoveStick/Knob": ("knob", "#ffffffe6"), "Crosshair": ("crosshair", "#ffffff"),
    "Grab_Hand": ("hand", "#ffffff"), "Attack_Hand": ("hand", "#ffffff"), "gun_Hand": ("hand", "#ffffff"),
    "Punch_Hand": ("hand", "#ffffff"), "Coins/Icon": ("coin", "#ffffff"), "Keys/Icon": ("key", "#ffffff"),
    "Tick": ("tick", "#ffffff"), "PickArrow": ("arrow", "#ffffff"), "ThrowArrow": ("arrow", "#ffffff"),
    "PickBtn": ("pick", None), "SpecialPickBtn": ("pick", None), "ThrowBtn": ("throw", None),
}


def dress(node, parent=""):
    """Gives each image of the tree at `node` its art: the named icons above, a lit face for every other
    button and a rounded card for every panel that has none. Changes the entries in place."""
    name = node.get("name", "")
    comps = node.get("components", [])
    image = next((c for c in comps if c.get("type") == "Image"), None)
    is_button = any(c.get("type") == "Button" for c in comps)
    if image is not None and "sprite" not in image.get("fields", {}):
        fields = image.setdefault("fields", {})
        art = ART.get(f"{parent}/{name}") or ART.get(name)
        if art:
            fields["sprite"] = write_icon(art[0])
            if art[1]:
                fields["color"] = art[1]
        elif is_button:
            fields["sprite"] = write_icon("button")
    for child in node.get("children", []) or []:
        dress(child, name)
    return node
