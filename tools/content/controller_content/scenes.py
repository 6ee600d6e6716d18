"""The controller level and its on-screen variant, the effect and hint prefabs, and the animation
controllers of the character and the jumping pad."""

from content_common.builders import (
    box_shape, call, canvas, capsule_shape, comp, cylinder_shape, decor, label, obj, particles, rect, sphere_shape,
    ui_button, ui_image, ui_text)
from content_common.writers import write_json

from . import layout as L

CHARACTER_ANIM = "anim/Controller/character.anim.json"
PAD_ANIM = "anim/Controller/pad.anim.json"
HINT = "Controller/CarryHint"
JUMP_FX, DASH_FX, PICKUP_FX = "Controller/JumpFx", "Controller/DashFx", "Controller/PickupFx"
INVERT_FX, SWITCH_FX, TELEPORT_FX = "Controller/InvertFx", "Controller/SwitchFx", "Controller/TeleportFx"

KEYS_HELP = ("WASD / arrows run   Space jump (again in the air)   F dash   X jetpack   R slow fall   "
             "K carry / drop   Q / E turn the camera   Esc menu")
TOUCH_HELP = "Drag the stick to run; hold Jet, Chute and the turn buttons; tap Jump, Dash and Carry.   Esc menu"


def anim_controllers():
    write_json(CHARACTER_ANIM, {
        "name": "character",
        "parameters": [
            {"name": "Running", "type": "bool"}, {"name": "Grounded", "type": "bool", "default": True},
            {"name": "Swimming", "type": "bool"}, {"name": "Carrying", "type": "bool"},
            {"name": "Jump", "type": "trigger"}, {"name": "Dash", "type": "trigger"}, {"name": "Swim", "type": "trigger"},
        ],
        "layers": [
            {"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 2.0, "loop": True},
                {"name": "Run", "length": 0.6, "loop": True},
                {"name": "Jump", "length": 0.8},
                {"name": "Fall", "length": 1.0, "loop": True},
                {"name": "Dash", "length": 0.5},
                {"name": "Swim", "length": 1.2, "loop": True},
            ], "transitions": [
                {"from": "Any", "to": "Dash", "conditions": [{"param": "Dash"}]},
                {"from": "Any", "to": "Jump", "conditions": [{"param": "Jump"}]},
                {"from": "Any", "to": "Swim", "conditions": [{"param": "Swim"}, {"param": "Swimming", "op": "==", "value": True}]},
                {"from": "Swim", "to": "Idle", "conditions": [{"param": "Swimming", "op": "==", "value": False}]},
                {"from": "Jump", "to": "Fall", "exitTime": 1.0},
                {"from": "Dash", "to": "Idle", "exitTime": 1.0},
                {"from": "Fall", "to": "Idle", "conditions": [{"param": "Grounded", "op": "==", "value": True}]},
                {"from": "Idle", "to": "Fall", "conditions": [{"param": "Grounded", "op": "==", "value": False}]},
                {"from": "Run", "to": "Fall", "conditions": [{"param": "Grounded", "op": "==", "value": False}]},
                {"from": "Idle", "to": "Run", "conditions": [{"param": "Running", "op": "==", "value": True}]},
                {"from": "Run", "to": "Idle", "conditions": [{"param": "Running", "op": "==", "value": False}]},
            ]},
            {"name": "Hands", "weight": 1, "defaultState": "Free", "states": [
                {"name": "Free", "loop": True}, {"name": "Carry", "loop": True},
            ], "transitions": [
                {"from": "Free", "to": "Carry", "conditions": [{"param": "Carrying", "op": "==", "value": True}]},
                {"from": "Carry", "to": "Free", "conditions": [{"param": "Carrying", "op": "==", "value": False}]},
            ]},
        ],
    })
    write_json(PAD_ANIM, {
        "name": "pad",
        "parameters": [{"name": "In", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "Rest", "states": [
            {"name": "Rest", "loop": True}, {"name": "Bounce", "length": 0.3},
        ], "transitions": [
            {"from": "Any", "to": "Bounce", "conditions": [{"param": "In"}], "canTransitionToSelf": True},
            {"from": "Bounce", "to": "Rest", "exitTime": 1.0},
        ]}],
    })


def effect_prefab(path, color, seconds=0.8):
    name = path.split("/")[-1]
    write_json(f"prefabs/{path}.json", {"objects": [obj(name, comps=[
        comp("ParticleSystem", playOnAwake=True, duration=seconds, color=color),
        comp("TimedDestroy", seconds=seconds)])]})


def prefabs():
    effect_prefab(JUMP_FX, "#ecf0f1")
    effect_prefab(DASH_FX, "#e74c3c")
    effect_prefab(PICKUP_FX, "#f1c40f")
    effect_prefab(INVERT_FX, "#8e44ad", seconds=3.0)
    effect_prefab(SWITCH_FX, "#2ecc71")
    effect_prefab(TELEPORT_FX, "#00d2ff")
    # The hint floats over the character's head while it could take the crate.
    write_json(f"prefabs/{HINT}.json", {"objects": [obj("CarryHint", pos=(0, 1.7, 0), children=[
        obj("Sign", comps=[box_shape((0.9, 0.3, 0.05), "#f1c40f")]),
        obj("Key", pos=(0, 0, -0.03), comps=[box_shape((0.25, 0.2, 0.02), "#2c3e50")]),
    ])]})


def trigger_box(size, center=(0, 0, 0)):
    return comp("BoxCollider", size=list(size), center=list(center), isTrigger=True)


def solid_box(name, pos, size, color, rot=None, tag=None):
    return obj(name, tag=tag, pos=pos, rot=rot, comps=[box_shape(size, color), comp("BoxCollider", size=list(size))])


def character(mobile):
    inputs = (comp("MobilePlayerInput", MobileJoystick="TouchControls/Stick") if mobile else comp("PlayerInput"))
    fields = dict(L.PLAYER)
    fields.update(PlayerAnimator="Player", LowZonePosition="Player/Feet", JumpEffect=JUMP_FX, DashEffect=DASH_FX,
                  JetPackObject="Player/JetPackFlame", SlowFallObject="Player/Parachute")
    return obj("Player", tag="Player", pos=L.START, comps=[
        comp("CharacterController", height=L.CAPSULE["height"], radius=L.CAPSULE["radius"]),
        # The reach in which loose crates can be taken.
        trigger_box((1.8, 2.0, 1.8)),
        capsule_shape(L.CAPSULE["radius"], L.CAPSULE["height"], "#3498db"),
        inputs,
        comp("Animator", controller=CHARACTER_ANIM),
        comp("MovementCharacterController", **fields),
        comp("HoldObjects", CarryMovementSpeed=L.CARRY_SPEED, CarryPosition="Player/CarryPoint"),
        comp("SwimmingController"),
    ], children=[
        obj("Nose", pos=(0, 0.5, 0.45), comps=[box_shape((0.25, 0.2, 0.3), "#f1c40f")]),
        obj("Feet", pos=(0, -1.0, 0)),
        obj("CarryPoint", pos=(0, 0.3, 1.1)),
        obj("JetPackFlame", active=False, pos=(0, -0.4, -0.6), comps=[
            cylinder_shape(0.2, 0.6, "#ff6b00"), comp("ParticleSystem", loop=True, playOnAwake=True, color="#ffa500")]),
        obj("Parachute", active=False, pos=(0, 2.0, 0), comps=[box_shape((2.2, 0.15, 2.2), "#e84393")]),
    ])


def camera_rig():
    # The rig stands at the character and turns on the spot; the camera on it orbits with the turn.
    return obj("CameraRig", pos=(L.START[0], 0, L.START[2]), comps=[
        comp("TopDownCamera", Target="Player", SeeForward=1.0, RotationSpeed=3.0, Smoothing=5.0),
    ], children=[obj("Main Camera", tag="MainCamera", pos=L.CAMERA_OFFSET, rot=(L.CAMERA_PITCH, 0, 0),
                     comps=[comp("Camera", clearColor="#87ceeb")])])


def ground_and_course():
    objects = [solid_box("Ground", (0, -0.5, 0), (60, 1, 60), "#7f8c8d")]
    for ramp in L.RAMPS:
        centre, rot, _ = L.ramp_pose(ramp)
        color = "#27ae60" if ramp["degrees"] <= 45 else "#c0392b"
        objects.append(solid_box(ramp["name"], centre, (L.RAMP_WIDTH, L.RAMP_THICKNESS, L.RAMP_LENGTH), color, rot=rot))
    s = L.STEPS
    steps = []
    for i in range(s["count"]):
        h = s["rise"] * (i + 1)
        steps.append(solid_box(f"Step{i + 1}", (s["x"], h / 2, s["z"] + s["depth"] * i), (s["width"], h, s["depth"]),
                               "#95a5a6"))
    objects.append(obj("Steps", children=steps))
    lx, lz, (sx, sy, sz) = L.LEDGE["x"], L.LEDGE["z"], L.LEDGE["size"]
    objects.append(solid_box("DoubleJumpLedge", (lx, sy / 2, lz), (sx, sy, sz), "#8e44ad"))
    px, pz = L.POOL["x"], L.POOL["z"]
    psx, psy, psz = L.POOL["size"]
    objects.append(obj("Pool", tag="Water", pos=(px, psy / 2, pz), comps=[trigger_box(L.POOL["size"])], children=[
        decor("Surface", 0, -psy / 2 + 0.02, 0, (psx, 0.04, psz), "#2e86de")]))
    boxes = [obj(f"LooseBox{i + 1}", pos=p, comps=[box_shape((1, 1, 1), "#d35400"), comp("BoxCollider"),
                                                   comp("Rigidbody", mass=1.0)])
             for i, p in enumerate(L.LOOSE_BOXES)]
    a = L.PUSH_AREA
    objects.append(obj("PushArea", pos=(a["x"], a["size"][1] / 2, a["z"]), comps=[
        trigger_box(a["size"]), comp("ObjectMovementType", FixedMovement=a["fixed"])]))
    objects.append(obj("LooseBoxes", children=boxes))
    return objects


def crates():
    out = []
    for c in L.CRATES:
        comps = [box_shape((L.CRATE_SIZE,) * 3, "#a0522d" if c["kind"] != "none" else "#deb887"),
                 comp("BoxCollider", size=[L.CRATE_SIZE] * 3), trigger_box(L.CRATE_REACH)]
        fields = {"PopUpText": HINT}
        if c["kind"] != "none":
            comps.append(comp("Rigidbody", mass=2.0, isKinematic=c["kind"] == "kinematic"))
            fields["RigidBodyComponent"] = f"Crates/{c['name']}"
        comps.append(comp("LoadableObject", **fields))
        out.append(obj(c["name"], pos=(c["x"], L.CRATE_SIZE / 2, c["z"]), comps=comps))
    return obj("Crates", children=out)


def pickups():
    objects = []
    for s in L.SWITCHES:
        objects.append(obj(s["name"], pos=(s["x"], 1, L.SWITCH_Z), comps=[
            trigger_box((2, 2, 2)), comp(s["type"], Effect=SWITCH_FX, **{s["flag"]: True})], children=[
            decor("Plate", 0, -0.97, 0, (2, 0.06, 2), s["color"])]))
    z = L.SPEED_ZONE
    objects.append(obj("SpeedZone", pos=(z["x"], z["size"][1] / 2, z["z"]), comps=[
        trigger_box(z["size"]), comp("ChangeSpeedZone", ZoneSpeed=z["speed"])], children=[
        decor("Floor", 0, -z["size"][1] / 2 + 0.02, 0, (z["size"][0], 0.04, z["size"][2]), "#f39c12")]))
    f = L.FUEL
    objects.append(obj("Fuel", pos=(f["x"], 1, f["z"]), comps=[
        trigger_box((1.2, 2, 1.2)), sphere_shape(0.35, "#f1c40f"), comp("Fuel", FuelValue=f["value"], Effect=PICKUP_FX)]))
    i = L.INVERT
    objects.append(obj("InvertControls", pos=(i["x"], 1, i["z"]), comps=[
        trigger_box((1.2, 2, 1.2)), sphere_shape(0.35, "#8e44ad"),
        comp("InvertControls", InvertControlTime=i["time"], Effect=INVERT_FX)]))
    for s in L.SPRINTS:
        objects.append(obj(s["name"], pos=(s["x"], 1, s["z"]), comps=[
            trigger_box((1.2, 2, 1.2)), sphere_shape(0.35, "#2ecc71"),
            comp("Sprint", SpeedPlus=L.SPRINT["plus"], SprintTime=L.SPRINT["time"], Effect=PICKUP_FX)]))
    p = L.PAD
    objects.append(obj("JumpingPad", pos=(p["x"], p["size"][1] / 2, p["z"]), comps=[
        trigger_box(p["size"]), comp("JumpingPlatform", JumpForze=p["force"], PlatformAnimator="Pickups/JumpingPad/Spring")],
        children=[obj("Spring", pos=(0, -p["size"][1] / 2 + 0.05, 0), comps=[
            cylinder_shape(0.9, 0.1, "#00cec9"), comp("Animator", controller=PAD_ANIM)])]))
    t = L.TELEPORT
    objects.append(obj("Teleporter", pos=(t["x"], 1, t["z"]), comps=[
        trigger_box((2, 2, 2)), comp("Teleport", StartTeleport=t["start"], TimeToControlPlayer=t["control"],
                                     TeleportEffect=TELEPORT_FX, TeleportPosition="Pickups/TeleportTarget")], children=[
        decor("Ring", 0, -0.95, 0, (2, 0.1, 2), "#00d2ff")]))
    objects.append(obj("TeleportTarget", pos=t["target"], children=[decor("Ring", 0, -1.15, 0, (2, 0.1, 2), "#74b9ff")]))
    return obj("Pickups", children=objects)


def moving_platform():
    p = L.PLATFORM
    return obj("MovingPlatform", tag="Platform", pos=(p["x"], 0, p["z"]), comps=[
        box_shape(p["size"], "#fdcb6e"), comp("BoxCollider", size=list(p["size"])),
        comp("PlatformMover", travel=list(p["travel"]), period=p["period"], turnSpeed=p["turn"])])


def help_overlay(mobile):
    return canvas("Canvas", [
        obj("Help", comps=[rect((0.5, 0.5), (1280, 720)), comp("HelpUI", Player="Player", JetPackFuel="Canvas/Help/FuelValue",
                                                                  LoadSceneScript="Canvas")], children=[
            ui_image("FuelPanel", (0.09, 0.93), (200, 60), "#000000a0"),
            ui_text("FuelLabel", (0.06, 0.93), (110, 50), "Fuel", font=26, color="#f1c40f"),
            ui_text("FuelValue", (0.13, 0.93), (80, 50), "", font=30),
            ui_text("Keys", (0.5, 0.09), (1240, 40), TOUCH_HELP if mobile else KEYS_HELP, font=18),
        ]),
    ]) | {"components": [comp("Canvas", sortOrder=5), comp("LevelSceneLoader", MainScene=L.MENU)]}


def touch_controls():
    mpi = "Player"

    def hold_button(name, anchor, text, target, component, op, color):
        return obj(name, comps=[rect(anchor, (120, 90)), comp("Image", color=color),
                                comp("HoldButton", onHold=[call(target, component, op)])],
                   children=[label(text, 22, size=(120, 90))])

    def tap_button(name, anchor, text, op, color):
        return ui_button(name, anchor, (120, 90), text, [call(mpi, "MobilePlayerInput", op)], color=color)

    return canvas("TouchControls", [
        obj("Stick", comps=[rect((0.14, 0.25), (300, 300)), comp("Image", color="#ffffff30"),
                            comp("Joystick", handle="TouchControls/Stick/Knob", radius=110, horizontalAxis="",
                                 verticalAxis="")],
            children=[ui_image("Knob", (0.5, 0.5), (110, 110), "#ffffff90")]),
        tap_button("JumpBtn", (0.9, 0.2), "Jump", "MakeJump", "#2d6cdfe6"),
        tap_button("DashBtn", (0.8, 0.12), "Dash", "MakeDash", "#e74c3ce6"),
        tap_button("CarryBtn", (0.9, 0.38), "Carry", "DropOrCarryOnButton", "#a0522de6"),
        hold_button("JetPackBtn", (0.8, 0.3), "Jet", mpi, "MobilePlayerInput", "ActiveJetPack", "#e67e22e6"),
        hold_button("ParachuteBtn", (0.7, 0.12), "Chute", mpi, "MobilePlayerInput", "ActiveParachute", "#e84393e6"),
        hold_button("TurnLeftBtn", (0.4, 0.9), "Turn <", "CameraRig", "TopDownCamera", "MobileToLeft", "#636e72e6"),
        hold_button("TurnRightBtn", (0.6, 0.9), "Turn >", "CameraRig", "TopDownCamera", "MobileToRight", "#636e72e6"),
    ], sort_order=6)


def level_scene(mobile):
    # The character comes before the moving platform: each physics step it moves first, then the platform,
    # and the frame's platform follow carries it by the platform's whole step.
    objects = ground_and_course() + [character(mobile), moving_platform(), crates(), pickups(), camera_rig(),
                                     help_overlay(mobile)]
    if mobile:
        objects.append(touch_controls())
    name = L.LEVEL_MOBILE if mobile else L.LEVEL
    write_json(f"scenes/{name}.json", {"objects": objects})
    return {"name": name, "file": f"scenes/{name}.json"}
