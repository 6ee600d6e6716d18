"""Low-poly models for the desktop renderer, built from simple solids and written as Wavefront OBJ files
with vertex colours ("v x y z r g b"), one file a model part. Flat shading comes from the renderer
(normals per face), so a few segments read as a shape. Numbers are rounded, so files are stable.

    m = Mesh()
    m.box((0, 0.4, 0), (1.2, 0.1, 0.7), "#8d6e63")            # a table top
    m.cylinder((0.5, 0, 0.3), 0.04, 0.4, "#6d4c41", seg=6)    # a leg, from its foot up
    write_obj("models/Shared/Table.obj", m)
"""

import math

from .writers import GENERATED_LINE, out_path


def rgb(color):
    """(r, g, b) in 0..1 from "#rrggbb" or a tuple of 0..255 or 0..1 numbers."""
    if isinstance(color, str):
        h = color.lstrip("#")
        return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    if max(color) > 1:
        return tuple(c / 255 for c in color)
    return tuple(color)


def _rot(p, rot):
    """Rotates `p` by Euler degrees (x, then y, then z applied as the engine does: z * y * x... kept
    simple: x first, then y, then z)."""
    x, y, z = p
    ax, ay, az = (math.radians(a) for a in rot)
    if ax:
        y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    if ay:
        x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    if az:
        x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    return (x, y, z)


class Mesh:
    def __init__(self):
        self.verts = []   # ((x, y, z), (r, g, b))
        self.faces = []   # tuples of vertex indices, counter-clockwise seen from outside

    def _add(self, points, color, faces, at=(0, 0, 0), rot=(0, 0, 0)):
        base = len(self.verts)
        c = rgb(color)
        for p in points:
            q = _rot(p, rot)
            self.verts.append(((q[0] + at[0], q[1] + at[1], q[2] + at[2]), c))
        self.faces += [tuple(base + i for i in f) for f in faces]
        return self

    def box(self, center, size, color, rot=(0, 0, 0)):
        hx, hy, hz = (s / 2 for s in size)
        pts = [(sx * hx, sy * hy, sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
        return self._add(pts, color, faces, center, rot)

    def ellipsoid(self, center, radii, color, seg=10, rings=6, rot=(0, 0, 0)):
        rx, ry, rz = radii
        pts = [(0, -ry, 0)]
        for j in range(1, rings):
            phi = math.pi * j / rings
            for i in range(seg):
                th = 2 * math.pi * i / seg
                pts.append((rx * math.sin(phi) * math.cos(th), -ry * math.cos(phi), rz * math.sin(phi) * math.sin(th)))
        pts.append((0, ry, 0))
        top = len(pts) - 1
        faces = []
        ring = lambda j, i: 1 + (j - 1) * seg + i % seg  # noqa: E731
        for i in range(seg):
            faces.append((0, ring(1, i), ring(1, i + 1)))
            faces.append((top, ring(rings - 1, i + 1), ring(rings - 1, i)))
        for j in range(1, rings - 1):
            for i in range(seg):
                faces.append((ring(j, i), ring(j + 1, i), ring(j + 1, i + 1), ring(j, i + 1)))
        return self._add(pts, color, faces, center, rot)

    def sphere(self, center, radius, color, seg=10, rings=6):
        return self.ellipsoid(center, (radius, radius, radius), color, seg, rings)

    def lathe(self, base, profile, color, seg=10, rot=(0, 0, 0), arc=None):
        """A solid turned about the local y axis from `profile`, (radius, y) pairs from the bottom up;
        ends with radius 0 close it. `arc` (degrees from +z, each way) turns only that much of it, an
        open sheet (an apron on a dress)."""
        pts, faces = [], []
        ring = seg + 1 if arc else seg
        for r, y in profile:
            for i in range(ring):
                if arc:
                    th = math.pi / 2 + math.radians(arc) * (2 * i / seg - 1)
                else:
                    th = 2 * math.pi * i / seg
                pts.append((r * math.cos(th), y, r * math.sin(th)))
        for j in range(len(profile) - 1):
            for i in range(seg):
                a, b = j * ring + i, j * ring + (i + 1) % ring
                faces.append((a, a + ring, b + ring, b))
        if arc:
            return self._add(pts, color, faces, base, rot)
        if profile[0][0] > 0:
            faces.append(tuple(range(seg - 1, -1, -1)))
        if profile[-1][0] > 0:
            last = (len(profile) - 1) * seg
            faces.append(tuple(last + i for i in range(seg)))
        return self._add(pts, color, faces, base, rot)

    def cylinder(self, base, radius, height, color, seg=8, top=None, rot=(0, 0, 0)):
        """Up the local y axis from `base`; `top` is the top radius (a cone or a taper)."""
        top = radius if top is None else top
        return self.lathe(base, [(radius, 0), (top, height)], color, seg, rot)

    def torus(self, center, radius, tube, color, seg=12, tube_seg=6, rot=(0, 0, 0)):
        """A ring about the local y axis."""
        pts, faces = [], []
        for i in range(seg):
            th = 2 * math.pi * i / seg
            for j in range(tube_seg):
                ph = 2 * math.pi * j / tube_seg
                d = radius + tube * math.cos(ph)
                pts.append((d * math.cos(th), tube * math.sin(ph), d * math.sin(th)))
        for i in range(seg):
            for j in range(tube_seg):
                a = i * tube_seg + j
                b = ((i + 1) % seg) * tube_seg + j
                c = ((i + 1) % seg) * tube_seg + (j + 1) % tube_seg
                d = i * tube_seg + (j + 1) % tube_seg
                faces.append((a, d, c, b))
        return self._add(pts, color, faces, center, rot)

    def merge(self, other, at=(0, 0, 0), rot=(0, 0, 0)):
        base = len(self.verts)
        for p, c in other.verts:
            q = _rot(p, rot)
            self.verts.append(((q[0] + at[0], q[1] + at[1], q[2] + at[2]), c))
        self.faces += [tuple(base + i for i in f) for f in other.faces]
        return self


def _num(v):
    s = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def write_obj(rel, mesh):
    """The mesh as an OBJ file whose first line is the generated mark."""
    lines = [GENERATED_LINE]
    for (x, y, z), (cr, cg, cb) in mesh.verts:
        lines.append("v " + " ".join(_num(v) for v in (x, y, z, cr, cg, cb)))
    for f in mesh.faces:
        lines.append("f " + " ".join(str(i + 1) for i in f))
    out_path(rel).write_text("\n".join(lines) + "\n")
