"""The controller level's scenarios, written from the layout table so the places they visit agree with the
scene. Each file loads the level afresh for each part, so one part's pickups and timers never leak into
the next."""

import math

from content_common.writers import r, write_scenario

from . import layout as L

MC = "Player MovementCharacterController"
JUMP_SPEED = math.sqrt(2 * 2 * 30)  # √(height 2 × −2 × gravity −30) = √120


def fmt(v):
    return str(r(float(v)))


def field(path_comp, name, op, value):
    return f"expect field {path_comp}.{name} {op} {value}"


def between(name, lo, hi, path_comp=MC):
    return [field(path_comp, name, ">=", fmt(lo)), field(path_comp, name, "<=", fmt(hi))]


def near(name, value, within, path_comp=MC):
    return between(name, value - within, value + within, path_comp)


def teleport(x, y, z, path="Player"):
    return f"teleport {path} {fmt(x)} {fmt(y)} {fmt(z)}"


def stand_at(x, z):
    return teleport(x, L.START[1] + 0.1, z)


def fresh(scene=L.LEVEL):
    return [f'scene "{scene}"', "wait 0.5"]


def moves():
    lines = ["store memory", "# Running along the camera, facing, jumps and the dash's cool-down."] + fresh()
    lines += ["# forward for 1 s covers about the running speed along the camera's forward (+Z)",
              "move 0 1", "wait 1", "move 0 0"]
    lines += near("PositionZ", L.PLAYER["RunningSpeed"], 0.5) + near("PositionX", 0, 0.01) + near("Yaw", 0, 0.1)
    lines += ["# standing still keeps the facing", "move 1 0", "wait 0.3", "move 0 0", "wait 0.5"]
    lines += near("Yaw", 90, 0.1)
    lines += ["# a jump of height 2 at gravity -30 starts at sqrt(120); the double jump works once",
              "key Space press", "frames 1"] + near("VerticalVelocity", JUMP_SPEED, 0.001)
    lines += ["wait 0.3", "key Space press", "frames 1"] + near("VerticalVelocity", JUMP_SPEED, 0.001)
    lines += ["wait 0.3", "key Space press", "frames 1", field(MC, "VerticalVelocity", "<", fmt(JUMP_SPEED - 1)),
              "wait 2", field(MC, "Grounded", "==", "true")]
    lines += ["# a dash only after the cool-down (3 s, counted one physics step a frame)"] + fresh()
    lines += ["key F press", "frames 2", field(MC, "CanControl", "==", "true"), "wait 3", "key F press", "frames 2",
              field(MC, "CanControl", "==", "false"), "wait 1", field(MC, "CanControl", "==", "true")]
    lines += between("PositionZ", 3.5, 7)
    write_scenario("scenarios/controller_moves.scn", lines)


def abilities():
    lines = ["store memory", "# Jetpack and fuel, slow fall, inversion, carrying."] + fresh()
    fuel = L.PLAYER["JetPackFuel"]
    lines += ["# X held rises and burns fuel", "key X down", "wait 1"]
    lines += [field(MC, "PositionY", ">", "3"), field(MC, "JetPackFuel", "<", fmt(fuel - 9)),
              "expect active Player/JetPackFlame true", "key X up", "wait 3",
              "expect active Player/JetPackFlame false", field(MC, "Grounded", "==", "true")]
    slow = next(s for s in L.SWITCHES if s["type"] == "HandleSlowFall")
    lines += ["# R toggles the slow fall, once its switch allowed it"] + fresh()
    # Off the switch before jumping: the ground ray counts trigger volumes, the switch's too.
    lines += [stand_at(slow["x"], L.SWITCH_Z), "wait 0.3", field(MC, "HaveSlowFall", "==", "true"),
              stand_at(slow["x"], L.SWITCH_Z + 3), "wait 0.3", "key Space press", "wait 0.3", "key R press", "frames 2", "wait 0.2",
              field(MC, "SlowFalling", "==", "true"), "expect active Player/Parachute true"]
    lines += near("VerticalVelocity", -1.5 - 30 * 0.02, 0.001)
    lines += ["key R press", "frames 3", field(MC, "SlowFalling", "==", "false"), "wait 2"]
    inv = L.INVERT
    lines += ["# the inversion pickup swaps jump and dash (after the dash's cool-down)"] + fresh()
    lines += ["wait 3", stand_at(inv["x"], inv["z"]), "wait 0.3", field(MC, "InvertedControl", "==", "true"),
              "key Space press", "frames 2", field(MC, "CanControl", "==", "false"),
              field(MC, "VerticalVelocity", "<", "1")]
    lines += ["wait 0.6", "key F press", "frames 1"] + near("VerticalVelocity", JUMP_SPEED, 0.001)
    crate = L.CRATES[0]
    lines += ["# K carries a crate, X is refused while carrying, K drops it and gives its settings back"] + fresh()
    lines += [stand_at(crate["x"], crate["z"] - 1.1), "wait 0.3",
              f'expect field Player HoldObjects.CloseItem == "Crates/{crate["name"]}"',
              "expect active Player/CarryHint true", "key K press", "wait 0.3",
              field("Player HoldObjects", "Busy", "==", "true"),
              field(f"Player/CarryPoint/{crate['name']} Rigidbody", "isKinematic", "==", "true"),
              field(f"Player/CarryPoint/{crate['name']} LoadableObject", "InUse", "==", "true"),
              field(MC, "RunningSpeed", "==", fmt(L.CARRY_SPEED)),
              "key X down", "wait 0.5", field(MC, "JetPackFuel", "==", fmt(fuel)), "key X up",
              "key K press", "wait 0.5",
              field(f"{crate['name']} Rigidbody", "isKinematic", "==", "false"),
              field(f"{crate['name']} Rigidbody", "useGravity", "==", "true"),
              field(f"{crate['name']} LoadableObject", "InUse", "==", "false"),
              field(MC, "RunningSpeed", "==", fmt(L.PLAYER["RunningSpeed"])), field(MC, "CanControl", "==", "true")]
    kin = L.CRATES[1]
    lines += ["# a crate that is kinematic of its own stays kinematic once dropped"] + fresh()
    lines += [stand_at(kin["x"], kin["z"] - 1.1), "wait 0.3", "key K press", "wait 0.3", "key K press", "wait 0.5",
              field(f"{kin['name']} Rigidbody", "isKinematic", "==", "true")]
    write_scenario("scenarios/controller_abilities.scn", lines)


def course():
    lines = ["store memory", "# The platform, the ramps, the pool, the pad and the teleporter."] + fresh()
    p = L.PLATFORM
    lines += ["# the platform carries and turns its rider (it moves along +X and turns 20 degrees a second)",
              teleport(p["x"], p["size"][1] / 2 + L.START[1] + 0.1, p["z"]), "wait 2"]
    lines += between("PositionX", 1.5, 4.5) + between("Yaw", 25, 50) + between("PositionY", 1.2, 1.5)
    for ramp in L.RAMPS:
        x, y, z = L.on_ramp(ramp)
        lines += fresh() + [teleport(x, y, z), "wait 0.3"]
        if ramp["degrees"] > 45:
            lines += [f"# the {ramp['degrees']:g}-degree ramp is too steep: the character slides down", "wait 1",
                      field(MC, "PositionZ", "<", fmt(z - 1))]
        else:
            lines += [f"# the {ramp['degrees']:g}-degree ramp holds", "wait 1.5"] + near("PositionZ", z, 0.3)
    lines += ["# the pool sets Swimming"] + fresh()
    lines += [stand_at(L.POOL["x"], L.POOL["z"]), "wait 0.3", field(MC, "Swimming", "==", "true"),
              stand_at(0, 0), "wait 0.3", field(MC, "Swimming", "==", "false")]
    pad = L.PAD
    lines += ["# the jumping pad launches the character"] + fresh()
    lines += [stand_at(pad["x"], pad["z"]), "frames 3", field(MC, "VerticalVelocity", ">", "14")]
    t = L.TELEPORT
    lines += ["# the teleporter locks the control, moves the character, and gives the control back"] + fresh()
    lines += [stand_at(t["x"], t["z"]), "wait 0.1", field(MC, "CanControl", "==", "false"),
              "wait 0.4"]
    lines += near("PositionX", t["target"][0], 0.1) + near("PositionZ", t["target"][2], 0.1)
    lines += ["wait 0.4", field(MC, "CanControl", "==", "true")]
    write_scenario("scenarios/controller_course.scn", lines)


def pickups():
    lines = ["store memory", "# Fuel, the speed zone and the sprints."] + fresh()
    f = L.FUEL
    cap = 90
    lines += ["# fuel is capped at the capacity", f"call Player MovementCharacterController.AddFuel {fmt(cap - 10 - L.PLAYER['JetPackFuel'])}",
              stand_at(f["x"], f["z"]), "wait 0.3", field(MC, "JetPackFuel", "==", fmt(cap)),
              f'expect log "Fuel +{fmt(f["value"])}"']
    z = L.SPEED_ZONE
    lines += ["# the speed zone sets the speed inside and resets it outside",
              stand_at(z["x"], z["z"]), "wait 0.3", field(MC, "RunningSpeed", "==", fmt(z["speed"])),
              stand_at(z["x"], z["z"] - 6), "wait 0.3", field(MC, "RunningSpeed", "==", fmt(L.PLAYER["RunningSpeed"]))]
    s1, s2 = L.SPRINTS
    speed, plus = L.PLAYER["RunningSpeed"], L.SPRINT["plus"]
    lines += ["# two sprints stack; the first one's end resets the speed"] + fresh()
    lines += [stand_at(s1["x"], s1["z"]), "wait 0.2", field(MC, "RunningSpeed", "==", fmt(speed + plus)), "wait 1",
              stand_at(s2["x"], s2["z"]), "wait 0.2", field(MC, "RunningSpeed", "==", fmt(speed + 2 * plus)),
              "wait 3", field(MC, "RunningSpeed", "==", fmt(speed))]
    write_scenario("scenarios/controller_pickups.scn", lines)


def camera_and_help():
    rig = "CameraRig TopDownCamera"
    lines = ["store memory", "# The camera rig's turn, the fuel read-out and Escape."] + fresh()
    lines += ["# Q held for 30 physics steps turns the rig by -90 degrees", "dt 0.02", "key Q down", "frames 1",
              "frames 30"] + near("Yaw", 270, 0.05, rig)
    lines += ["key Q up", "frames 2", "dt 0.016666667"]
    lines += ["# a fuel of 12.9 shows 12", f"call Player MovementCharacterController.AddFuel {fmt(12.9 - L.PLAYER['JetPackFuel'])}",
              "frames 3", 'expect text Canvas/Help/FuelValue "12"']
    lines += ["# Escape returns to the menu", "key Escape press", "frames 3", f'expect scene "{L.MENU}"']
    lines += ["# the menu's button opens the level", "press Canvas/HomeScreen/ControllerLevelBtn", "frames 2",
              f'expect scene "{L.LEVEL}"']
    write_scenario("scenarios/controller_camera_help.scn", lines)


def mobile():
    rig = "CameraRig TopDownCamera"
    lines = ["store memory", "# The on-screen variant: the stick, a hold button, a mobile jump while inverted, the turn buttons."]
    lines += fresh(L.LEVEL_MOBILE)
    lines += ["stick TouchControls/Stick 0 1", "wait 1", "stick TouchControls/Stick 0 0"]
    lines += near("PositionZ", L.PLAYER["RunningSpeed"], 0.5)
    fuel = L.PLAYER["JetPackFuel"]
    lines += ["# the jetpack button burns while held and stops on release", "hold TouchControls/JetPackBtn down",
              "wait 0.5", field(MC, "JetPackFuel", "<", fmt(fuel - 4)), "hold TouchControls/JetPackBtn up", "wait 0.1",
              field("Player MobilePlayerInput", "JetPackHeld", "==", "false"), "wait 3"]
    inv = L.INVERT
    lines += ["# a mobile jump while inverted jumps (the buttons skip the inversion)", stand_at(inv["x"], inv["z"]),
              "wait 0.3", field(MC, "InvertedControl", "==", "true"), "press TouchControls/JumpBtn", "frames 1"]
    lines += near("VerticalVelocity", JUMP_SPEED, 0.001)
    lines += ["# after one on-screen turn, Q no longer turns the rig"] + fresh(L.LEVEL_MOBILE)
    lines += ["dt 0.02", "hold TouchControls/TurnLeftBtn down", "frames 10", "hold TouchControls/TurnLeftBtn up",
              "frames 1"] + near("Yaw", 330, 0.05, rig)
    lines += ["key Q down", "frames 20"] + near("Yaw", 330, 0.05, rig) + ["key Q up"]
    write_scenario("scenarios/controller_mobile.scn", lines)


def write_all():
    moves()
    abilities()
    course()
    pickups()
    camera_and_help()
    mobile()
