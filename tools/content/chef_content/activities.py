"""The chef scenes' poop and pee buttons and activity spots: what the HUD shows (the two buttons with
their bars, counters and watch-a-video buttons, the spots' offer panels, the car's controls and the
treadmill's overlay), what the player carries (the pee effect and its puddle), and what stands in the
room (three drivable toy cars at their parking spots with the car camera, a drum kit with its dancer,
a stage, a treadmill with its cat and camera, gift boxes with their food, and the home's double door).

Every spot's volume lies on "Ignore Raycast" so the aim looks through it. Positions come from SPOTS,
per scene; the scenarios read the same tables."""

from content_common import characters
from content_common.poses import CAT_POSES
from content_common.builders import (
    box_shape, call, capsule_shape, comp, cylinder_shape, modal, obj, particles, rect, sphere_shape, ui_button,
    ui_image, ui_panel, ui_text)
from content_common.writers import write_json
from .prank import CONTROLS, LAYOUT
from . import widgets
from .sounds import clip

POOP_PREFAB = "Chef/Poop"
DOOR_ANIM_PATH = "anim/Chef/door.json"
DOOR_POSES_PATH = "anim/Chef/door.pose.json"
DANCER_ANIM_PATH = "anim/Chef/dancer.json"
DANCER_POSES_PATH = "anim/Chef/dancer.pose.json"
CARDIO_CAT_ANIM_PATH = "anim/Chef/cardio_cat.json"
PLAYER = "Mouse"
POOP_PEE = f"{CONTROLS}/PoopPee"
CAR_PANEL = "Canvas/CarPanel"
CAR_CONTROLS = "Canvas/CarControls"
DRUM_PANEL = "Canvas/DrumPanel"
STAGE_PANEL = "Canvas/ConcertPanel"
CARDIO_PANEL = "Canvas/CardioPanel"
CARDIO_OVERLAY = "Canvas/CardioOverlay"
GIFT_COUNT = 2

# The walking player and the driving set-up, as the mouse's exit button and the spots swap them.
WALKING = ["Main Camera", CONTROLS, PLAYER]
DRIVING = ["Vehicles/CarCamera", CAR_CONTROLS]
CARS = [f"Vehicles/Car{i}" for i in range(3)]
CAR_COLOURS = ["#d63031", "#0984e3", "#00b894"]

# Per scene: the cars' heading (their spots are prank.LAYOUT's), where each spot stands (x, z) and
# each gift box's food (name, colour). The restaurant has no doorway, so its door list is empty.
SPOTS = {
    "restaurant": dict(car_yaw=0, drum=(-7.5, -0.5), stage=(4.5, -1.2), treadmill=(6.6, 4.0),
                       gifts=[(-1.5, -0.6), (-7.5, -4.0)], doors=[]),
    "home": dict(car_yaw=-90, drum=(3.2, 4.0), stage=(-4.2, 4.4), treadmill=(-8.6, 1.3),
                 gifts=[(-0.4, 5.2), (5.8, 3.6)], doors=[(1.0, 0.0)]),
}
GIFT_FOOD = [[("Cake", "#fd79a8"), ("Apple", "#e74c3c"), ("Fish", "#74b9ff")],
             [("Donut", "#e17055"), ("Pear", "#badc58"), ("Milk", "#f5f6fa")]]


def write_activity_assets():
    write_json(f"prefabs/{POOP_PREFAB}.json", {"objects": [poop()]})
    write_json(DOOR_ANIM_PATH, {
        "name": "door", "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Closed", "states": [
            {"name": "Closed", "length": 1.0, "loop": True},
            {"name": "DoorAnimation", "length": 0.5},
            {"name": "DoorCloseAnimation", "length": 0.5}]}],
    })
    # The two leaves slide apart into the walls, so an opening door never swings into anyone.
    write_json(DOOR_POSES_PATH, {"states": {
        "DoorAnimation": {"LeafL": [[0, 0, 0, 0, 0, 0, 0], [1, 0, 0, 0, 0, 0, -1.9]],
                          "LeafR": [[0, 0, 0, 0, 0, 0, 0], [1, 0, 0, 0, 0, 0, 1.9]]},
        "DoorCloseAnimation": {"LeafL": [[0, 0, 0, 0, 0, 0, -1.9], [1, 0, 0, 0, 0, 0, 0]],
                               "LeafR": [[0, 0, 0, 0, 0, 0, 1.9], [1, 0, 0, 0, 0, 0, 0]]},
    }})
    # The treadmill cat only ever walks, in the cat's own walk pose.
    write_json(CARDIO_CAT_ANIM_PATH, {
        "name": "cardio_cat", "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Walk", "states": [{"name": "Walk", "length": 0.45, "loop": True}]}],
    })
    write_json(DANCER_ANIM_PATH, {
        "name": "dancer", "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Dance", "states": [{"name": "Dance", "length": 0.8, "loop": True}]}],
    })
    write_json(DANCER_POSES_PATH, {"fallback": "Dance", "states": {"Dance": {
        "ArmL": [[0, 0, 0, -150], [0.5, 0, 0, -110], [1, 0, 0, -150]],
        "ArmR": [[0, 0, 0, 110], [0.5, 0, 0, 150], [1, 0, 0, 110]],
        "Body": [[0, 0, 0, -8], [0.5, 0, 0, 8], [1, 0, 0, -8]],
    }}})


def poop():
    """The dropped poop: an item the mouse can pick up and throw, named "Poop" under the crosshair."""
    return obj("Poop", tag="Item", comps=[
        comp("BoxCollider", size=[0.14, 0.12, 0.14], center=[0, 0.06, 0]),
        # Falling, so poops dropped on one spot settle side by side instead of floating off.
        comp("Rigidbody", mass=0.3, useGravity=True),
        comp("ItemCheff", t=0.5, speed=30, isPoop=True, HitGrannyFx="audio/punch.wav", DropSoundFx="audio/item_drop.wav"),
    ], children=[obj("Model", children=[
        obj("Base", pos=(0, 0.03, 0), comps=[sphere_shape(0.065, "#6d4c41")]),
        obj("Middle", pos=(0, 0.075, 0), comps=[sphere_shape(0.045, "#795548")]),
        obj("Top", pos=(0, 0.11, 0), comps=[sphere_shape(0.025, "#8d6e63")])])])


# the HUD

STOCK_Y = 0.37  # above the tutorial's step panel and below the item name


def stock_buttons(name, label, colour, bar, x):
    """An action button with its bar and counter, and its watch-a-video button in the same place."""
    return [
        ui_button(f"{name}Btn", (x, STOCK_Y), (110, 64), label, [], color=colour, font=22),
        ui_button(f"{name}AdBtn", (x, STOCK_Y), (110, 64), "Watch: refill", [], color="#8e44ade6", font=16, active=False),
        ui_image(f"{name}Bar", (x, STOCK_Y - 0.055), (110, 12), "#00000080", children=[
            ui_image("Fill", (0.5, 0.5), (106, 8), bar, fill=1)]),
        ui_text(f"{name}Count", (x + 0.05, STOCK_Y + 0.045), (40, 30), "3", font=20),
    ]


def poop_pee_controls():
    """Under the play controls, so they hide with them while the player drives or runs the treadmill."""
    poop_kids = stock_buttons("Poop", "Poop", "#8d6e63e6", "#e0b48a", 0.56)
    pee_kids = stock_buttons("Pee", "Pee", "#f1c40fe6", "#f9e79f", 0.67)
    return obj("PoopPee", comps=[rect((0.5, 0.5), (1280, 720))], children=poop_kids + pee_kids)


def offer_panel(path, title, accept_label, accept_calls, closes=True):
    """A spot's offer: its accept button (Enter presses it) and a close button."""
    name = path.split("/")[-1]
    close = [call("Canvas", "PanelSwitch", "Hide", path)]
    return modal(ui_panel(name, (0.5, 0.62), (560, 220), "#2c3e50f0", [
        ui_text("Title", (0.5, 0.78), (520, 50), title, font=30),
        ui_button("AcceptBtn", (0.3, 0.3), (230, 64), accept_label, accept_calls, color="#27ae60e6"),
        ui_button("CloseBtn", (0.75, 0.3), (180, 64), "Not now", close, color="#7f8c8de6"),
    ]), 1, "AcceptBtn")


def canvas_children():
    gifts = [offer_panel(f"Canvas/GiftPanel{i}", "Open the gift box?", "Watch: open",
                         [call(f"GiftBoxes/GiftBox{i}", "GiftBoxTrigger", "showrewardedgift")])
             for i in range(GIFT_COUNT)]
    return [
        offer_panel(CAR_PANEL, "Drive this toy car?", "Watch: drive", [call(PLAYER, "MouseManager", "EnterinCar")]),
        offer_panel(DRUM_PANEL, "Play a drum concert?", "Watch: play", [call("DrumKit", "DrumTrigger", "yes")]),
        offer_panel(STAGE_PANEL, "Put on a show on the stage?", "Watch: show", [call("Stage", "StageTrigger", "yes")]),
        offer_panel(CARDIO_PANEL, "Run on the treadmill?", "Watch: run", [call("Treadmill", "TreadmilTrigger", "yes")]),
    ] + gifts + [
        obj("CarControls", active=False, comps=[rect((0.5, 0.5), (1280, 720))], children=[
            obj("MoveStick", comps=[rect((0.14, 0.22), (220, 220)), comp("Image", color="#ffffff40"),
                                    comp("Joystick", handle=f"{CAR_CONTROLS}/MoveStick/Knob", radius=80, deadZone=0.1)],
                children=[ui_image("Knob", (0.5, 0.5), (90, 90), "#ffffffa0")]),
            ui_button("ExitBtn", (0.9, 0.3), (150, 80), "Get out", [call(PLAYER, "MouseManager", "ExitfromCar")],
                      color="#c0392be6"),
            ui_text("Hint", (0.5, 0.2), (700, 36), "W/S: drive and reverse   A/D: steer   E: get out", font=22),
        ]),
        ui_panel(CARDIO_OVERLAY.split("/")[-1], (0.5, 0.86), (560, 70), "#000000a0", [
            ui_text("Text", (0.5, 0.5), (540, 60), "Treadmill workout: 15 seconds!", font=28, color="#ffeaa7")]),
    ]


# the player

def player_children():
    return [
        # A thin stream from under the tail to the puddle.
        obj("PeeEffect", active=False, pos=(0, 0.06, -0.17), rot=(-35, 0, 0), comps=[cylinder_shape(0.018, 0.13, "#f4d03fd0")]),
        obj("PeePuddle", active=False, pos=(0, 0.005, -0.22), comps=[cylinder_shape(0.14, 0.005, "#f7dc6fc0")]),
    ]


def poop_pee_system():
    b = POOP_PEE
    return obj("PoopAndPee", comps=[
        comp("PoopSystem", poopBar=f"{b}/PoopBar/Fill", poopCounterText=f"{b}/PoopCount", poopButton=f"{b}/PoopBtn",
             adButton=f"{b}/PoopAdBtn", poopTemplate=POOP_PREFAB, player=PLAYER, spawnOffset=[0, 0, -0.3]),
        comp("SusuManager", peeBar=f"{b}/PeeBar/Fill", peeCounterText=f"{b}/PeeCount", peeButton=f"{b}/PeeBtn",
             adButton=f"{b}/PeeAdBtn", peeParticles=f"{PLAYER}/PeeEffect", ground=f"{PLAYER}/PeePuddle"),
    ])


# the room

def toy_car(i, x, z, yaw):
    c = CAR_COLOURS[i]
    wheels = [obj(f"Wheel{j}", pos=(sx * 0.24, 0.08, sz * 0.27), rot=(0, 0, 90), comps=[cylinder_shape(0.08, 0.05, "#2d3436")])
              for j, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return obj(f"Car{i}", pos=(x, 0.02, z), rot=(0, yaw, 0), comps=[
        comp("CharacterController", center=[0, 0.2, 0], radius=0.24, height=0.48, stepOffset=0.05, skinWidth=0.02),
        comp("VehicleMover", maxSpeed=3.0, reverseSpeed=1.2, acceleration=2.5, braking=6.0, drag=1.5, turnSpeed=120),
    ] + widgets.car_components(), children=[
        obj("Body", pos=(0, 0.17, 0), comps=[box_shape((0.44, 0.16, 0.8), c)]),
        obj("Cabin", pos=(0, 0.31, -0.06), comps=[box_shape((0.38, 0.14, 0.4), "#dfe6e9")]),
        obj("Lights", pos=(0, 0.18, 0.405), comps=[box_shape((0.34, 0.04, 0.01), "#ffeaa7")]),
    ] + wheels)


def vehicles(env):
    spots = SPOTS[env["key"]]
    yaw = spots["car_yaw"]
    cars = LAYOUT[env["key"]]["cars"]
    stations = []
    for i, (x, z) in enumerate(cars):
        # Long enough to reach past the car's nose and tail, narrow enough that the cars' volumes never
        # touch the player at once: leaving one closes the shared panel even while inside another.
        stations.append(obj(f"Station{i}", layer="Ignore Raycast", pos=(x, 0.5, z), comps=[
            comp("BoxCollider", size=[2.0, 1.0, 0.6] if yaw else [0.6, 1.0, 2.0], isTrigger=True),
            comp("VehicleTrigger", carPanel=CAR_PANEL, drivingRigs=DRIVING, Rat=WALKING, car=CARS,
                 pos=[f"Vehicles/Spots/Spot{k}" for k in range(3)], num=i)]))
    return obj("Vehicles", children=[
        obj("CarCamera", tag="MainCamera", active=False, comps=[
            comp("Camera", fieldOfView=60, nearClipPlane=0.1, farClipPlane=200, clearColor=env["sky"]),
            comp("VehicleCamera", target=CARS[0], distance=1.6, height=0.7, lookHeight=0.25, smoothing=6,
                 collisionRadius=0.12)]),
        obj("Spots", children=[obj(f"Spot{i}", pos=(x, 0.02, z), rot=(0, yaw, 0)) for i, (x, z) in enumerate(cars)]),
    ] + [toy_car(i, x, z, yaw) for i, (x, z) in enumerate(cars)] + stations)


def arrow(y):
    """The floating marker of a spot that can be used."""
    return obj("Arrow", pos=(0, y, 0), children=[
        obj("Shaft", comps=[box_shape((0.06, 0.2, 0.06), "#f1c40f")]),
        obj("Head", pos=(0, -0.14, 0), rot=(45, 0, 45), comps=[box_shape((0.13, 0.13, 0.13), "#f1c40f")])])


def drum_kit(env):
    x, z = SPOTS[env["key"]]["drum"]
    drums = [("Bass", (0, 0.25, 0.2), 0.25, 0.3), ("SnareL", (-0.35, 0.4, -0.1), 0.14, 0.12),
             ("SnareR", (0.35, 0.4, -0.1), 0.14, 0.12), ("Floor", (0.45, 0.2, 0.25), 0.17, 0.35)]
    kit = [obj(n, pos=p, comps=[cylinder_shape(r, h, "#c0392b"), comp("BoxCollider", size=[2 * r, h, 2 * r])])
           for n, p, r, h in drums] + [
        obj("Cymbal", pos=(-0.5, 0.75, 0.3), comps=[cylinder_shape(0.2, 0.01, "#f39c12")]),
        obj("Stand", pos=(-0.5, 0.38, 0.3), comps=[cylinder_shape(0.012, 0.75, "#7f8c8d")])]
    dancer_parts = [
        obj("Body", pos=(0, 0.75, 0), comps=[capsule_shape(0.14, 0.6, "#e84393")]),
        obj("Head", pos=(0, 1.2, 0), comps=[sphere_shape(0.13, "#f5cba7")]),
        obj("ArmL", pos=(-0.18, 1.0, 0), children=[obj("Arm", pos=(0, -0.2, 0), comps=[capsule_shape(0.04, 0.4, "#f5cba7")])]),
        obj("ArmR", pos=(0.18, 1.0, 0), children=[obj("Arm", pos=(0, -0.2, 0), comps=[capsule_shape(0.04, 0.4, "#f5cba7")])]),
        obj("Legs", pos=(0, 0.25, 0), comps=[box_shape((0.22, 0.5, 0.12), "#2d3436")])]
    return obj("DrumKit", layer="Ignore Raycast", pos=(x, 0.5, z), comps=[
        comp("BoxCollider", size=[1.6, 1.0, 1.4], isTrigger=True),
        comp("DrumTrigger", drumsound="DrumKit/Sound", prettylady="DrumKit/Dancer", panel=DRUM_PANEL, arrow="DrumKit/Arrow"),
    ], children=[
        obj("Kit", pos=(0, -0.5, 0.3), children=kit),
        obj("Dancer", pos=(0.9, -0.5, 0.5), rot=(0, 200, 0), comps=[
            comp("Animator", enabled=False, controller=DANCER_ANIM_PATH), comp("PoseRig", poses=DANCER_POSES_PATH)],
            children=dancer_parts),
        obj("Sound", comps=[comp("AudioSource", clip=clip("drums_loop"), loop=True, playOnAwake=False, volume=0.8)]),
        arrow(0.7),
    ])


def stage(env):
    x, z = SPOTS[env["key"]]["stage"]
    singers = [obj(f"Singer{i}", pos=(dx, 0, 0.1), children=[
        obj("Body", pos=(0, 0.25, 0), comps=[capsule_shape(0.1, 0.5, c)]),
        obj("Head", pos=(0, 0.6, 0), comps=[sphere_shape(0.1, "#f5cba7")])])
        for i, (dx, c) in enumerate([(-0.5, "#6c5ce7"), (0.0, "#fdcb6e"), (0.5, "#00cec9")])]
    # Child 0 shows outside a concert, child 1 during one; the platform comes after them.
    return obj("Stage", layer="Ignore Raycast", pos=(x, 0.5, z), comps=[
        comp("BoxCollider", size=[2.0, 1.0, 1.4], isTrigger=True),
        comp("StageTrigger", ConcertPanel=STAGE_PANEL),
    ], children=[
        obj("Quiet", pos=(0, -0.42, 0), children=[
            obj("Mic", pos=(0, 0.33, 0.1), comps=[cylinder_shape(0.012, 0.65, "#7f8c8d")]),
            obj("MicHead", pos=(0, 0.67, 0.1), comps=[sphere_shape(0.03, "#2d3436")])]),
        obj("Concert", active=False, pos=(0, -0.42, 0), children=singers + [
            particles("Lights", "#e84393", loop=True, duration=3.0, pos=(0, 1.4, 0)),
            obj("Music", comps=[comp("AudioSource", clip=clip("drums_loop"), loop=True, playOnAwake=True, volume=0.6)])]),
        obj("Platform", pos=(0, -0.46, 0), comps=[box_shape((2.0, 0.08, 1.4), "#8e44ad"), comp("BoxCollider", size=[2.0, 0.08, 1.4])]),
    ])


def treadmill(env):
    x, z = SPOTS[env["key"]]["treadmill"]
    return obj("Treadmill", layer="Ignore Raycast", pos=(x, 0.5, z), comps=[
        comp("BoxCollider", size=[1.0, 1.0, 1.6], isTrigger=True),
        comp("TreadmilTrigger", cardiocat="Treadmill/CardioCat", cardiocatcam="Treadmill/CardioCam", arrow="Treadmill/Arrow",
             playerobjects=WALKING, cardiopanel=CARDIO_PANEL, canvas=CARDIO_OVERLAY),
    ], children=[
        # Low enough to step onto.
        obj("Belt", pos=(0, -0.46, 0), comps=[box_shape((0.6, 0.08, 1.3), "#2d3436"), comp("BoxCollider", size=[0.6, 0.08, 1.3])]),
        obj("Rail", pos=(0, -0.1, 0.6), comps=[box_shape((0.6, 0.05, 0.05), "#b2bec3")]),
        obj("Post", pos=(0, -0.28, 0.6), comps=[box_shape((0.05, 0.35, 0.05), "#b2bec3")]),
        obj("CardioCat", active=False, pos=(0, -0.42, -0.1), scale=(0.62, 0.62, 0.62), comps=[
            comp("Animator", controller=CARDIO_CAT_ANIM_PATH), comp("PoseRig", poses=CAT_POSES)],
            children=characters.parts_objects(characters.write_parts("Cat", characters.cat_parts()), color="#e67e22")),
        obj("CardioCam", tag="MainCamera", active=False, pos=(1.2, 0.4, -1.0), rot=(15, -50, 0), comps=[
            comp("Camera", fieldOfView=50, nearClipPlane=0.05, farClipPlane=200, clearColor=env["sky"])]),
        arrow(0.7),
    ])


def gift_boxes(env):
    boxes, foods = [], []
    for i, (x, z) in enumerate(SPOTS[env["key"]]["gifts"]):
        food = [f"GiftFood/{n}" for n, _ in GIFT_FOOD[i]]
        boxes.append(obj(f"GiftBox{i}", layer="Ignore Raycast", pos=(x, 0.02, z), comps=[
            comp("BoxCollider", size=[0.9, 1.0, 0.9], center=[0, 0.5, 0], isTrigger=True),
            comp("GiftBoxTrigger", giftpanel=f"Canvas/GiftPanel{i}", Food=food),
        ], children=[
            obj("Box", pos=(0, 0.15, 0), comps=[box_shape((0.3, 0.3, 0.3), "#e84393"), comp("BoxCollider", size=[0.3, 0.3, 0.3])]),
            obj("Lid", pos=(0, 0.32, 0), children=[
                obj("Top", comps=[box_shape((0.34, 0.06, 0.34), "#fd79a8")]),
                obj("Ribbon", pos=(0, 0.05, 0), comps=[box_shape((0.06, 0.05, 0.34), "#f1c40f")])]),
        ]))
        # Food to carry to the kittens, hidden until the box gives it.
        for (n, c) in GIFT_FOOD[i]:
            foods.append(obj(n, tag="Item", active=False, comps=[
                comp("BoxCollider", size=[0.16, 0.12, 0.16], center=[0, 0.06, 0]),
                comp("Rigidbody", mass=0.3, useGravity=True),
                comp("ItemCheff", t=0.5, speed=30, isFeed=True, isUseable=True,
                     HitGrannyFx="audio/punch.wav", DropSoundFx="audio/item_drop.wav")],
                children=[obj("Model", pos=(0, 0.06, 0), comps=[sphere_shape(0.07, c)])]))
    return [obj("GiftBoxes", children=boxes), obj("GiftFood", children=foods)]


def doors(env):
    out = []
    for i, (x, z) in enumerate(SPOTS[env["key"]]["doors"]):
        # Two leaves filling the doorway between the inner walls, sliding into them; drawn only, so the
        # way stays open when the door is shut (the chef walks through as before).
        leaves = [obj("LeafL", pos=(0, 0, -2.0), children=[
                      obj("Panel", pos=(0, 1.0, 1.0), comps=[box_shape((0.06, 2.0, 1.96), "#a0522d")])]),
                  obj("LeafR", pos=(0, 0, 2.0), children=[
                      obj("Panel", pos=(0, 1.0, -1.0), comps=[box_shape((0.06, 2.0, 1.96), "#a0522d")])])]
        out.append(obj(f"Door{i}", layer="Ignore Raycast", pos=(x, 0, z), comps=[
            comp("BoxCollider", size=[3.0, 1.0, 4.0], center=[0, 0.5, 0], isTrigger=True),
            comp("DoorOpen", animator=f"Door{i}/Leaves"),
        ], children=[obj("Leaves", comps=[comp("Animator", enabled=False, controller=DOOR_ANIM_PATH),
                                          comp("PoseRig", poses=DOOR_POSES_PATH)], children=leaves)]))
    return out


def room_objects(env):
    return [poop_pee_system(), vehicles(env), drum_kit(env), stage(env), treadmill(env)] + gift_boxes(env) + doors(env)
