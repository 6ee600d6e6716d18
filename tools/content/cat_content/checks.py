"""Layout checks run before anything is written: every item lies on the floor or on top of a piece of
furniture, never inside a wall, a piece of furniture or a tree, so it rests where it is placed and the
aim can reach it."""

from .layouts import ENVIRONMENTS, ROW_AHEAD, STATION_A, STATION_B, TOYBOX_AT, TOYBOX_SIZE
from .prefabs import ITEM_KINDS, item_half_height

WALL_THICKNESS = 0.3  # [Units: m] as scenes.wall_segments builds them
TREE_SIZE = (0.6, 3.0, 0.6)  # [Units: m] a tree's collider


def item_footprint(kind):
    kind_def = ITEM_KINDS[kind]
    if "sphere" in kind_def:
        return (kind_def["sphere"],) * 3
    return tuple(v / 2 for v in kind_def["box"])


def solids(env):
    """(name, centre x, z, half x, half z, bottom, top) of everything an item must not sit inside."""
    out = []
    w, d = env["size"]
    hw, hd, t = w / 2, d / 2, WALL_THICKNESS
    walls = [(-hw, hd, hw, hd), (-hw, -hd, hw, -hd), (-hw, -hd, -hw, hd), (hw, -hd, hw, hd)] + env["inner"]
    for i, (x0, z0, x1, z1) in enumerate(walls):
        sx = abs(x1 - x0) + t if z0 == z1 else t
        sz = t if z0 == z1 else abs(z1 - z0) + t
        out.append((f"Wall{i + 1}", (x0 + x1) / 2, (z0 + z1) / 2, sx / 2, sz / 2, 0, env["wall_h"]))
    for entry in env["furniture"]:
        name, x, z, (sx, sy, sz), _ = entry[:5]
        y = entry[5] if len(entry) > 5 else 0.0
        out.append((name, x, z, sx / 2, sz / 2, y, y + sy))
    for i, (x, z) in enumerate(env.get("trees", [])):
        out.append((f"Tree{i + 1}", x, z, TREE_SIZE[0] / 2, TREE_SIZE[2] / 2, 0, TREE_SIZE[1]))
    for name, (ox, oz) in [("ToyBoxA", env["start"]), ("ToyBoxB", env["station_b"])]:
        out.append((name, ox + TOYBOX_AT[0], oz + TOYBOX_AT[1], TOYBOX_SIZE[0] / 2, TOYBOX_SIZE[2] / 2, 0, TOYBOX_SIZE[1]))
    return out


def items(env):
    """(kind, name, x, y, z) of every item of the scene, y its centre."""
    out = []
    for origin, rows in [(env["start"], STATION_A), (env["station_b"], STATION_B)]:
        ox, oz = origin
        out += [(kind, name, ox + dx, item_half_height(kind), oz + ROW_AHEAD) for kind, name, dx in rows]
    out += [(kind, name, x, y, z) for kind, name, (x, y, z) in env["extra_items"]]
    return out


def check_layouts():
    problems = []
    for env in ENVIRONMENTS:
        w, d = env["size"]
        for kind, name, x, y, z in items(env):
            hx, hy, hz = item_footprint(kind)
            bottom = y - hy
            if abs(x) + hx > w / 2 or abs(z) + hz > d / 2:
                problems.append(f"{env['key']}: {name} at ({x}, {z}) lies outside the room")
            for solid, sx, sz, shx, shz, low, top in solids(env):
                overlaps = abs(x - sx) < hx + shx and abs(z - sz) < hz + shz
                # Resting on top (within 1 cm) is fine; anything lower sits inside the solid.
                if overlaps and bottom < top - 0.01 and y + hy > low:
                    problems.append(f"{env['key']}: {name} at ({x}, {y}, {z}) is inside {solid}")
    if problems:
        raise SystemExit("cat content: layout problems:\n  " + "\n  ".join(problems))
