"""Keyframed part poses per animator state (anim/*.pose.json, read by the desktop renderer through a
PoseRig; docs/anim.md, "Poses"). Turns are degrees about the part's joint: for a part hanging down (a
leg, an arm) +x swings it back and -x forward, for a part standing up (the body, the dress) +x leans
it forward; +z lifts the right arm (at +x) out to the side and -z the left.

A key is [time 0..1 of the state, x, y, z] or with an offset [time, x, y, z, dx, dy, dz].
"""

import math

from .writers import r, write_json


def swing(amount, phase=0.0, axis=0, n=4, offset=None):
    """A loop swinging between +amount and -amount about `axis` (0 x, 1 y, 2 z), starting at `phase`
    (0..1 of a cycle); `offset` (dx, dy, dz) bobs with the size of the swing, twice a cycle."""
    keys = []
    for i in range(n + 1):
        t = i / n
        a = math.sin(2 * math.pi * (t + phase))
        turn = [0, 0, 0]
        turn[axis] = amount * a
        key = [t] + turn
        if offset:
            b = abs(math.sin(2 * math.pi * (t + phase)))
            key += [o * b for o in offset]
        keys.append(r([float(v) for v in key]))
    return keys


def hold(*frames):
    """Keys from (time, x, y, z[, dx, dy, dz]) tuples."""
    return [r([float(v) for v in f]) for f in frames]


def cat_poses():
    walk = four_legged_walk(28, 0.015, 4, 14)
    idle = {
        "Tail": swing(22, 0, axis=1, n=8),
        "Head": hold((0, 0, 0, 0), (0.3, 5, 18, 0), (0.6, -3, -15, 0), (1, 0, 0, 0)),
        "Body": swing(0, 0, offset=(0, 0.006, 0)),
    }
    jump = {
        "LegFL": hold((0, 0, 0, 0), (0.2, -45, 0, 0), (0.8, -45, 0, 0), (1, 0, 0, 0)),
        "LegFR": hold((0, 0, 0, 0), (0.2, -45, 0, 0), (0.8, -45, 0, 0), (1, 0, 0, 0)),
        "LegBL": hold((0, 0, 0, 0), (0.2, 50, 0, 0), (0.8, 50, 0, 0), (1, 0, 0, 0)),
        "LegBR": hold((0, 0, 0, 0), (0.2, 50, 0, 0), (0.8, 50, 0, 0), (1, 0, 0, 0)),
        "Body": hold((0, 0, 0, 0), (0.25, -12, 0, 0), (0.75, 8, 0, 0), (1, 0, 0, 0)),
        "Tail": hold((0, 0, 0, 0), (0.3, 30, 0, 0), (1, 0, 0, 0)),
    }
    grab = {
        "Head": hold((0, 0, 0, 0), (0.4, 30, 0, 0, 0, -0.04, 0.03), (1, 0, 0, 0)),
        "LegFL": hold((0, 0, 0, 0), (0.4, -60, 0, 0), (1, 0, 0, 0)),
        "LegFR": hold((0, 0, 0, 0), (0.4, -60, 0, 0), (1, 0, 0, 0)),
        "Body": hold((0, 0, 0, 0), (0.4, 10, 0, 0), (1, 0, 0, 0)),
    }
    push = {
        "LegFR": hold((0, 0, 0, 0), (0.35, -95, 0, 10, 0, 0.06, 0.02), (0.7, -30, 0, 0), (1, 0, 0, 0)),
        "Body": hold((0, 0, 0, 0), (0.35, -8, 0, 0, 0, 0.02, 0.06), (1, 0, 0, 0)),
        "Head": hold((0, 0, 0, 0), (0.35, -10, 0, 0, 0, 0.02, 0.06), (1, 0, 0, 0)),
        "Tail": hold((0, 0, 0, 0), (0.35, 0, 30, 0), (1, 0, 0, 0)),
    }
    run = four_legged_run(40)
    carry = four_legged_carry()
    return {"fallback": "Idle", "states": {"Idle": idle, "Walk": walk, "Run": run, "Jump": jump, "Grab": grab,
                                           "Push": push, "Carry": carry}}


def four_legged_walk(reach, bob, nod, wag):
    """Diagonal pairs of legs swinging `reach` degrees together, the body bobbing `bob` metres, the head
    nodding and the tail wagging side to side."""
    legs = {"LegFL": 0.0, "LegBR": 0.0, "LegFR": 0.5, "LegBL": 0.5}
    p = {leg: swing(reach, ph, n=8) for leg, ph in legs.items()}
    p["Body"] = swing(0, 0, offset=(0, bob, 0), n=8)
    p["Head"] = swing(nod, 0.25, n=8)
    p["Tail"] = swing(wag, 0, axis=1, n=8)
    return p


def four_legged_run(reach):
    """A gallop: the front legs together, then the back ones, the body rocking and bobbing, the tail out."""
    p = {leg: swing(reach, ph, n=8) for leg, ph in {"LegFL": 0.0, "LegFR": 0.08, "LegBL": 0.5, "LegBR": 0.58}.items()}
    p["Body"] = swing(7, 0.25, n=8, offset=(0, 0.03, 0))
    p["Head"] = swing(6, 0.75, n=8)
    p["Tail"] = [k[:1] + [-35 + k[1]] + k[2:] for k in swing(10, 0.0, n=8)]
    return p


def four_legged_carry():
    """Over any gait while something is held in the mouth: the head up, the tail raised and curling. The
    legs are the gait's."""
    return {
        "Head": hold((0, -22, 0, 0, 0, 0.02, 0), (0.5, -26, 0, 0, 0, 0.025, 0), (1, -22, 0, 0, 0, 0.02, 0)),
        "Tail": [k[:1] + [-55] + k[2:] for k in swing(12, 0.0, axis=1, n=4)],
    }


def mouse_poses():
    """The chef game's mouse: quick little steps, a scurry when running, a sniffing idle; carrying and
    throwing are upper layers over its gait."""
    walk = four_legged_walk(32, 0.01, 6, 20)
    idle = {
        "Head": hold((0, 0, 0, 0), (0.15, -10, 8, 0), (0.25, -6, 8, 0), (0.35, -10, 8, 0), (0.6, 0, -12, 0),
                     (1, 0, 0, 0)),
        "Tail": swing(25, 0, axis=1, n=8),
        "Body": swing(0, 0, offset=(0, 0.004, 0)),
    }
    throw = {
        "Head": hold((0, -20, 0, 0), (0.3, 25, 0, 0, 0, -0.01, 0.02), (1, 0, 0, 0)),
        "LegFL": hold((0, 0, 0, 0), (0.3, -70, 0, 0), (1, 0, 0, 0)),
        "LegFR": hold((0, 0, 0, 0), (0.3, -70, 0, 0), (1, 0, 0, 0)),
    }
    return {"fallback": "Idle", "states": {"Idle": idle, "Walk": walk, "Run": four_legged_run(50),
                                           "Carry": four_legged_carry(), "Throw": throw}}


def person_poses():
    """The states of the people: the granny's, and the chef's (which shares their names and adds the
    tornado and the disco)."""
    def walk(arm, foot, bob, period_lean=0.0, head_z=0.0):
        p = {
            "ArmL": swing(arm, 0.0, n=8), "ArmR": swing(arm, 0.5, n=8),
            "FootL": swing(foot, 0.5, n=8), "FootR": swing(foot, 0.0, n=8),
            "Dress": [k[:1] + [k[1] + period_lean] + k[2:] for k in swing(3, 0.0, axis=2, n=8, offset=(0, bob, 0))],
            "Head": [k + [0, bob, head_z] for k in swing(5, 0.25, axis=1, n=8)],
        }
        if period_lean:
            for arm_name in ("ArmL", "ArmR"):
                p[arm_name] = [k + [0, 0, head_z * 0.9] for k in p[arm_name]]
        return p

    idle = {
        "Head": hold((0, 0, 0, 0), (0.3, 0, 20, 0), (0.7, 0, -20, 0), (1, 0, 0, 0)),
        "Dress": swing(0, 0, offset=(0, 0.006, 0)),
        "ArmL": swing(3, 0.0), "ArmR": swing(3, 0.5),
    }
    attack = {
        "ArmR": hold((0, 0, 0, 0), (0.3, -165, 0, 15), (0.55, -40, 0, 5), (0.8, -20, 0, 0), (1, 0, 0, 0)),
        "ArmL": hold((0, 0, 0, 0), (0.3, -40, 0, -20), (1, 0, 0, 0)),
        "Dress": hold((0, 0, 0, 0), (0.3, -4, 0, 0), (0.55, 7, 0, 0), (1, 0, 0, 0)),
        "Head": hold((0, 0, 0, 0), (0.3, -10, 0, 0), (0.55, 15, 0, 0, 0, -0.02, 0.15), (1, 0, 0, 0)),
    }
    angry = {
        "ArmR": hold((0, 0, 0, 0), (0.2, -88, 0, 0), (0.35, -80, 0, 0), (0.5, -92, 0, 0), (0.65, -82, 0, 0),
                     (0.85, -88, 0, 0), (1, 0, 0, 0)),
        "ArmL": hold((0, 0, 0, 0), (0.2, -25, 0, -35), (0.85, -25, 0, -35), (1, 0, 0, 0)),
        "Head": hold((0, 0, 0, 0), (0.25, 0, 15, 0), (0.4, 0, -15, 0), (0.55, 0, 15, 0), (0.7, 0, -15, 0), (1, 0, 0, 0)),
    }
    stunned = {
        "Dress": hold((0, 0, 0, 0), (0.2, -8, 0, 0), (0.7, -6, 0, 4), (1, 0, 0, 0)),
        "Head": hold((0, 0, 0, 0), (0.2, -25, 0, 0, 0, 0, -0.2), (0.5, -20, 25, 10, 0, 0, -0.18), (0.8, -15, -25, -10, 0, 0, -0.1),
                     (1, 0, 0, 0)),
        "ArmL": hold((0, 0, 0, 0), (0.2, -20, 0, -55, 0, 0, -0.15), (0.8, -10, 0, -45, 0, 0, -0.1), (1, 0, 0, 0)),
        "ArmR": hold((0, 0, 0, 0), (0.2, -20, 0, 55, 0, 0, -0.15), (0.8, -10, 0, 45, 0, 0, -0.1), (1, 0, 0, 0)),
    }
    shock = {  # arms thrown out and shaking, a fast jitter of the whole body
        "ArmL": [[t / 12, -20 + (15 if i % 2 else -15), 0, -75 + (10 if i % 2 else -10)] for i, t in enumerate(range(13))],
        "ArmR": [[t / 12, -20 + (-15 if i % 2 else 15), 0, 75 + (-10 if i % 2 else 10)] for i, t in enumerate(range(13))],
        "Head": [[t / 12, -10, 12 if i % 2 else -12, 0] for i, t in enumerate(range(13))],
        "Dress": [[t / 12, 0, 0, 2 if i % 2 else -2, 0, 0.02 if i % 2 else 0, 0] for i, t in enumerate(range(13))],
    }
    bees = {  # swatting over her head
        "ArmL": [k[:1] + [-150 + k[1]] + k[2:] for k in swing(35, 0.0, n=8)],
        "ArmR": [k[:1] + [-150 + k[1]] + k[2:] for k in swing(35, 0.5, n=8)],
        "Head": swing(20, 0, axis=1, n=8),
        "Dress": swing(4, 0, axis=2, n=8),
    }
    fire = {  # hopping and flapping
        "Dress": swing(0, 0, offset=(0, 0.1, 0), n=8),
        "FootL": swing(30, 0.0, n=8), "FootR": swing(30, 0.5, n=8),
        "ArmL": [k[:1] + [-60 + k[1], 0, -40] for k in swing(40, 0.0, n=8)],
        "ArmR": [k[:1] + [-60 + k[1], 0, 40] for k in swing(40, 0.5, n=8)],
        "Head": [[t / 8, -15, 0, 0, 0, 0.1 * abs(math.sin(math.pi * t / 4)), 0] for t in range(9)],
    }
    tornado = {  # whirled about: arms out, head rolling
        "ArmL": [[t / 8, -30, 0, -80 - 15 * math.sin(t * math.pi / 2)] for t in range(9)],
        "ArmR": [[t / 8, -30, 0, 80 + 15 * math.sin(t * math.pi / 2)] for t in range(9)],
        "Head": [[t / 8, 15 * math.sin(t * math.pi / 4), 45 * t, 15 * math.cos(t * math.pi / 4)] for t in range(9)],
        "Dress": swing(6, 0, axis=2, n=8, offset=(0, 0.05, 0)),
    }
    disco = {  # dancing: one arm up, then the other, hips swaying
        "ArmL": hold((0, -170, 0, -10), (0.25, -20, 0, -30), (0.5, -170, 0, -10), (0.75, -20, 0, -30), (1, -170, 0, -10)),
        "ArmR": hold((0, -20, 0, 30), (0.25, -170, 0, 10), (0.5, -20, 0, 30), (0.75, -170, 0, 10), (1, -20, 0, 30)),
        "Dress": swing(6, 0, axis=2, n=8, offset=(0, 0.03, 0)),
        "Head": swing(12, 0.25, axis=2, n=8),
    }
    states = {
        "Idle": idle, "Tornado": tornado, "Disco": disco,
        "Walk": walk(20, 20, 0.02),
        "Run": walk(45, 35, 0.04, period_lean=6, head_z=0.12),
        "Attack": attack, "AngryPointingGesture": angry, "HitPunch": stunned,
        "ElectricShok": shock, "BeesAttack": bees, "FireAttack": fire,
    }
    return {"fallback": "Idle", "states": {k: {p: r(v) for p, v in parts.items()} for k, parts in states.items()}}


def write_poses():
    write_json(CAT_POSES, cat_poses())
    write_json(PERSON_POSES, person_poses())
    write_json(MOUSE_POSES, mouse_poses())


CAT_POSES = "anim/cat.pose.json"
PERSON_POSES = "anim/person.pose.json"
MOUSE_POSES = "anim/mouse.pose.json"
