"""The controller level's layout: one table of where everything stands, read by the scene builder and the
scenarios alike so their positions agree.

Convention: metres, the ground's top at y = 0, the character starting at START facing +Z, the camera rig
behind it looking along +Z (so "forward" on the stick is +Z until the rig turns)."""

import math

LEVEL = "ControllerLevel"
LEVEL_MOBILE = "ControllerLevelMobile"
MENU = "MainMenu"

START = (0.0, 1.1, 0.0)  # the character's centre: capsule of height 2 on the ground, 0.08 of skin below
CAPSULE = {"height": 2.0, "radius": 0.5}

# The controller's tuning in this level (the rest keeps the component's defaults).
PLAYER = {
    "RunningSpeed": 5.0,
    "JetPackFuel": 20.0,
    "JetPackForce": 1.5,
    "FuelConsumeSpeed": 10.0,
    # Drag above 0 on x and z: a dash adds speed only with drag, and the drag brings it back to rest.
    "DragForce": [6.0, 0.0, 6.0],
}
CARRY_SPEED = 3.0

CAMERA_OFFSET = (0.0, 11.0, -9.0)  # the camera's place on the rig, which stands at the character
CAMERA_PITCH = 48.0

RAMP_LENGTH, RAMP_THICKNESS, RAMP_WIDTH = 8.0, 0.5, 4.0
# Ramps rise towards +Z from their foot at (x, 0, z).
RAMPS = [{"name": "Ramp40", "degrees": 40.0, "x": -12.0, "z": 6.0},
         {"name": "Ramp50", "degrees": 50.0, "x": -18.0, "z": 6.0}]

STEPS = {"x": 6.0, "z": 4.0, "count": 4, "rise": 0.25, "depth": 1.0, "width": 3.0}
LEDGE = {"x": 12.0, "z": 10.0, "size": (4.0, 3.5, 4.0)}  # taller than one jump, within a double jump

PLATFORM = {"x": 0.0, "z": 17.0, "size": (3.0, 0.5, 3.0), "travel": (6.0, 0.0, 0.0), "period": 8.0,
            "turn": 20.0}
POOL = {"x": -8.0, "z": -8.0, "size": (6.0, 2.5, 6.0)}
LOOSE_BOXES = [(7.0, 0.5, -7.0), (8.2, 0.5, -7.0), (7.6, 1.5, -7.0)]
PUSH_AREA = {"x": 7.6, "z": -7.0, "size": (8.0, 3.0, 6.0), "fixed": True}

CRATE_SIZE = 0.8
CRATE_REACH = (2.4, 2.0, 2.4)
# kind: "body" (dynamic), "kinematic" (a body that is kinematic of its own), "none" (no body)
CRATES = [{"name": "Crate1", "x": -4.0, "z": 5.0, "kind": "body"},
          {"name": "Crate2", "x": -6.5, "z": 5.0, "kind": "kinematic"},
          {"name": "Crate3", "x": -9.0, "z": 5.0, "kind": "none"}]

SWITCH_Z = -15.0
SWITCHES = [
    {"name": "AllSkillsOn", "type": "EnableDisableAllSkills", "flag": "EnableAllSkills", "x": -10.0, "color": "#ecf0f1"},
    {"name": "JumpOn", "type": "HandleJumpSkill", "flag": "ActivateJump", "x": -6.0, "color": "#3498db"},
    {"name": "DoubleJumpOn", "type": "HandleDoubleJumpSkill", "flag": "ActivateDoubleJump", "x": -2.0, "color": "#9b59b6"},
    {"name": "DashOn", "type": "HandelDashSkill", "flag": "ActivateDash", "x": 2.0, "color": "#e74c3c"},
    {"name": "JetpackOn", "type": "HandleJetpackSkill", "flag": "ActivateJetpack", "x": 6.0, "color": "#e67e22"},
    {"name": "SlowFallOn", "type": "HandleSlowFall", "flag": "ActivateSlowFall", "x": 10.0, "color": "#1abc9c"},
]

SPEED_ZONE = {"x": 15.0, "z": -3.0, "size": (5.0, 2.0, 5.0), "speed": 10.0}
FUEL = {"x": 3.0, "z": 4.0, "value": 30.0}
INVERT = {"x": -3.0, "z": -4.0, "time": 3.0}
SPRINTS = [{"name": "Sprint1", "x": 15.0, "z": 6.0}, {"name": "Sprint2", "x": 15.0, "z": 9.0}]
SPRINT = {"plus": 5.0, "time": 4.0}
PAD = {"x": -15.0, "z": -3.0, "size": (2.0, 3.0, 2.0), "force": 4.0}
TELEPORT = {"x": -15.0, "z": 13.0, "target": (15.0, 1.2, 14.0), "start": 0.3, "control": 0.6}


def ramp_pose(ramp):
    """Centre and Euler rotation of a ramp box whose top face starts at its foot."""
    a = math.radians(ramp["degrees"])
    half = RAMP_LENGTH / 2
    # The top face's middle, then down by half the thickness along the face's normal.
    top = (ramp["x"], half * math.sin(a), ramp["z"] + half * math.cos(a))
    centre = (top[0], top[1] - RAMP_THICKNESS / 2 * math.cos(a), top[2] + RAMP_THICKNESS / 2 * math.sin(a))
    return centre, (-ramp["degrees"], 0.0, 0.0), top


def on_ramp(ramp):
    """Where the character is put to stand on the middle of a ramp (a little above, it settles)."""
    _, _, top = ramp_pose(ramp)
    return (top[0], top[1] + START[1] + 0.1, top[2])
