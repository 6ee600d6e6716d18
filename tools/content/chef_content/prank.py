"""The chef scenes' prank loop: what the scene builder adds to the player, the opponent and the room so
the mouse can pick, throw and feed and the chef can wander, react and chase.

- the player: its interactions (MouseManager), carrying layers (CarrySystem, on its own animator), the
  fourteen prank item objects in `RewardType` order and its walking and driving set-ups (the cars
  themselves come with the activity spots, .activities);
- the opponent: its AI (Teacher_StudentAI) on a navigation agent, its bats, hit flashes, chase sound
  and the seven glasses of the opponent skins;
- the room: plain, breakable, special and food items and a poop, a balloon volume, six side characters,
  one follower and a "Home" area with kittens; every trigger volume lies on "Ignore Raycast" so the aim
  looks through it;
- the canvas's action buttons (pick, pick after a video, throw, feed, home).

Prank items never break: they carry no pieces (PRANK_ITEMS; the generator checks it)."""

from content_common.builders import (
    box_shape, call, capsule_shape, comp, cylinder_shape, decor, obj, particles, sphere_shape, ui_button)
from content_common.writers import write_json
from content_common import meshes, models, poses
from content_common.models import mesh_shape
from .sounds import clip
from . import shop, widgets

MOUSE_ANIM_PATH = "anim/Chef/mouse.json"
SIDE_ANIM_PATH = "anim/Chef/side_characters.json"
CHASE_LOOP = "audio/granny_chase_loop.wav"
ITEM_DROP = "audio/item_drop.wav"
GLASS_BREAK = "audio/glass_break.wav"
PUNCH = "audio/punch.wav"
CONTROLS = "Canvas/PlayerControlls"
ACTIONS = f"{CONTROLS}/Actions"
OPPONENT_TAG = "Granny"  # both scenes' opponents: the crosshair turns red and a hit makes it laugh
GLASSES_COUNT = 7

# The fourteen prank item objects, at their RewardType number (names follow the enumeration).
PRANK_ITEMS = [
    ("Paper", "#ecf0f1"), ("Pencil", "#f1c40f"), ("Ruler", "#d35400"), ("ToyMouse", "#95a5a6"),
    ("Cockroach", "#6e2c00"), ("Alarm", "#e74c3c"), ("Airhorn", "#e84393"), ("Sling", "#8e44ad"),
    ("DiscoBall", "#dfe6e9"), ("GasCan", "#c0392b"), ("LaserGun", "#00cec9"), ("Tornado", "#b2bec3"),
    ("Mosquito", "#2d3436"), ("Fireworks", "#fd79a8"),
]

# The room's items: name, offset from the player's start (x, z), box size, colour, breakable, fields.
ROOM_ITEMS = [
    ("Plate", (0.7, 0.9), (0.32, 0.06, 0.32), "#f4f1e8", True, {}),
    ("Pan", (-0.7, 0.9), (0.3, 0.08, 0.3), "#636e72", False, {}),
    ("Vase", (1.4, 1.6), (0.22, 0.4, 0.22), "#3f7fbf", True, {}),
    ("GoldenPan", (-1.4, 1.6), (0.3, 0.08, 0.3), "#ffd700", False, dict(isSpecial=True, isElectric=True)),
    ("Cheese", (0.8, 2.3), (0.16, 0.1, 0.16), "#f9ca24", False, dict(isFeed=True, isUseable=True)),
    ("Poop", (2.2, 0.6), (0.14, 0.1, 0.14), "#6d4c41", False, dict(isPoop=True)),
]

# The side characters: tag, name, offset from the start, colour. "Sprunki" and "mouse" keep their state
# machine one level deeper (Rig/Model), the others on their first child.
SIDE_CHARACTERS = [
    ("NPC", "Waiter", (-3.0, -1.6), "#2980b9"),
    ("Frog", "Frog", (-2.0, -1.8), "#27ae60"),
    ("OrrangeBuilder", "OrangeBuilder", (-1.0, -1.8), "#e67e22"),
    ("bbshark", "BabyShark", (1.0, -1.8), "#74b9ff"),
    ("Sprunki", "Sprunki", (2.0, -1.8), "#a29bfe"),
    ("mouse", "LittleMouse", (3.0, -1.6), "#b2bec3"),
]
SIDE_STATES = {
    "NPC": "Angry 0", "Frog": "Armature_frog_empty_damage", "OrrangeBuilder": "Armature_orangeman_empty_damage",
    "bbshark": "Armature_bbshark_empty_damage", "Sprunki": "Armature_sprunki|empty_damage",
    "mouse": "Armature_mouse|damage",
}

# Per scene: where the home area, the balloons, the vehicles and the wall a throw breaks on stand.
LAYOUT = {
    "restaurant": dict(home=(-7.3, 4.2), balloons=(3.5, -2.0), cars=[(6.5, -6.0), (7.5, -6.0), (8.4, -6.0)],
                       wall="Environment/TableC"),
    "home": dict(home=(-8.0, -5.5), balloons=(-1.0, -2.0), cars=[(8.0, 0.5), (8.0, 1.5), (8.0, 2.5)],
                 wall="Environment/DiningTable"),
}


def write_prank_assets():
    write_json(MOUSE_ANIM_PATH, {
        "name": "mouse",
        # Speed [m/s], written by MouseMovement: its gait for the poses drawn on the desktop.
        "parameters": [{"name": "Speed", "type": "float", "default": 0}],
        "layers": [
            {"name": "Base", "defaultState": "Idle",
             "states": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "Walk", "length": 0.4, "loop": True},
                        {"name": "Run", "length": 0.26, "loop": True}],
             "transitions": [
                 {"from": "Idle", "to": "Walk", "conditions": [{"param": "Speed", "op": ">", "value": 0.1}]},
                 {"from": "Walk", "to": "Idle", "conditions": [{"param": "Speed", "op": "<", "value": 0.1}]},
                 {"from": "Walk", "to": "Run", "conditions": [{"param": "Speed", "op": ">", "value": 1.6}]},
                 {"from": "Run", "to": "Walk", "conditions": [{"param": "Speed", "op": "<", "value": 1.4}]},
             ]},
            {"name": "Hands", "defaultState": "Carry", "weight": 0,
             "states": [{"name": "Carry", "length": 1.0, "loop": True}]},
            {"name": "Gulati", "defaultState": "Throw", "weight": 0,
             "states": [{"name": "Throw", "length": 1.0, "loop": True}]},
        ],
    })
    write_json(SIDE_ANIM_PATH, {
        "name": "side_characters",
        "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle", "length": 2.0, "loop": True}]
                    + [{"name": s, "length": 1.0} for s in SIDE_STATES.values()],
                    "transitions": [{"from": s, "to": "Idle", "exitTime": 1.0} for s in SIDE_STATES.values()]}],
    })


def item_fields(path, breakable, extra):
    fields = dict(t=0.5, speed=30, HitGrannyFx=PUNCH, DropSoundFx=ITEM_DROP, BreakSound=GLASS_BREAK)
    if breakable:
        fields["ItemPieces"] = f"{path}/Pieces"
    if extra.get("isSpecial"):
        fields["SpecialParticles"] = f"{path}/Sparkles"
    fields.update(extra)
    return fields


# The room items drawn by a model of their kind (content_common.models.item_mesh); the rest are boxes.
ITEM_MODELS = {"Plate": "Plate", "Pan": "Pan", "GoldenPan": "Pan", "Vase": "Vase", "Cheese": "Cheese",
               "Poop": "Poop"}


def item(name, pos, size, colour, breakable, extra, parent="Items", active=True):
    path = f"{parent}/{name}"
    look = box_shape(size, colour)
    if parent == "Items" and name in ITEM_MODELS:
        look = mesh_shape(models.write_model(f"models/Chef/Items/{name}.obj",
                                             models.item_mesh(ITEM_MODELS[name], size, colour)))
    kids = [obj("Model", comps=[look])]
    if breakable:
        sx, sy, sz = size
        shard = (sx * 0.45, max(sy * 0.3, 0.03), sz * 0.45)
        kids.append(obj("Pieces", active=False, children=[
            obj(f"Piece{i + 1}", pos=(dx * sx * 0.6, -sy / 2 + shard[1] / 2, dz * sz * 0.6), comps=[box_shape(shard, colour)])
            for i, (dx, dz) in enumerate([(-1, -1), (1, -0.6), (-0.4, 1), (0.9, 0.9)])]))
    if extra.get("isSpecial"):
        kids.append(particles("Sparkles", "#fff6a0", loop=True, duration=2.0))
    return obj(name, tag="Item", active=active, pos=pos, comps=[
        comp("BoxCollider", size=list(size)), comp("Rigidbody", mass=0.5, useGravity=False),
        comp("ItemCheff", **item_fields(path, breakable, extra))] + widgets.outline_components(), children=kids)


def room_items(env):
    sx, sz = env["start"]
    return obj("Items", children=[
        item(name, (sx + dx, size[1] / 2 + 0.01, sz + dz), size, colour, breakable, extra)
        for name, (dx, dz), size, colour, breakable, extra in ROOM_ITEMS])


def prank_items():
    """The prank items in the hand's reach, hidden until an item button hands one over."""
    items = [item(name, (0, 0, 0), (0.2, 0.2, 0.2), colour, False, {}, parent="Mouse/PrankItems", active=False)
             for name, colour in PRANK_ITEMS]
    check_prank_items(items)
    return obj("PrankItems", pos=(0, 0.25, 0.25), children=items)


def side_figure(tag, colour):
    """A side character's little figure, about 0.7 m tall, facing +z: a round body with a face and what
    tells it apart (the waiter's bow tie, the frog's eyes on top, the builder's hard hat, the shark's fin,
    the antennae, the mouse's ears)."""
    m = meshes.Mesh()
    m.ellipsoid((0, 0, 0), (0.3, 0.3, 0.28), colour, seg=12, rings=8)
    dark = models.shade(colour, 0.6)
    eye_y, eye_z = (0.3, 0.06) if tag == "Frog" else (0.08, 0.25)
    for x in (-0.1, 0.1):
        m.sphere((x, eye_y, eye_z), 0.07, "#ffffff", seg=8, rings=5)
        m.sphere((x, eye_y + 0.01, eye_z + 0.055), 0.03, "#2d3436", seg=6, rings=4)
    m.box((0, -0.08, 0.27), (0.16, 0.03, 0.02), dark)  # the mouth
    if tag == "NPC":
        for x in (-0.06, 0.06):
            m.box((x, -0.2, 0.26), (0.1, 0.07, 0.03), "#c0392b", rot=(0, 0, 20 if x > 0 else -20))
    elif tag == "OrrangeBuilder":
        m.lathe((0, 0.22, 0), [(0.27, 0), (0.25, 0.04), (0.2, 0.14), (0, 0.17)], "#f1c40f", seg=12)
        m.box((0, 0.24, 0.22), (0.34, 0.03, 0.12), "#f1c40f")
    elif tag == "bbshark":
        m.cylinder((0, 0.24, -0.05), 0.1, 0.2, dark, seg=3, top=0.0)  # the fin
        for x in (-0.06, 0.0, 0.06):
            m.box((x, -0.11, 0.265), (0.035, 0.04, 0.02), "#ffffff", rot=(0, 0, 45))  # teeth
    elif tag == "Sprunki":
        for x in (-0.12, 0.12):
            m.cylinder((x, 0.22, 0), 0.015, 0.25, dark, seg=4)
            m.sphere((x, 0.48, 0), 0.05, "#fd79a8", seg=6, rings=4)
    elif tag == "mouse":
        for x in (-0.2, 0.2):
            m.cylinder((x, 0.2, 0), 0.12, 0.03, dark, seg=10, rot=(90, 0, 0))
        m.sphere((0, 0.0, 0.3), 0.04, "#e84393", seg=6, rings=4)
    return m


def side_character(tag, name, pos, colour):
    figure = models.write_model(f"models/Chef/side/{name}.obj", side_figure(tag, colour))
    model = obj("Model", comps=[comp("Animator", controller=SIDE_ANIM_PATH)], children=[
        obj("Body", pos=(0, 0.35, 0), comps=[mesh_shape(figure)])])
    first = obj("Rig", children=[model]) if tag in ("Sprunki", "mouse") else model
    kids = [first]
    if tag == "NPC":
        kids.append(obj("AngryMark", active=False, pos=(0, 0.9, 0), comps=[box_shape((0.08, 0.25, 0.08), "#e74c3c")]))
    return obj(name, tag=tag, pos=pos, comps=[
        comp("CapsuleCollider", center=[0, 0.35, 0], radius=0.3, height=0.7),
        comp("AudioSource", clip=clip("slap"), playOnAwake=False)], children=kids)


def room_objects(env):
    """The room's prank loop objects, beside the scene's furniture."""
    sx, sz = env["start"]
    lay = LAYOUT[env["key"]]
    hx, hz = lay["home"]
    bx, bz = lay["balloons"]
    sides = obj("SideCharacters", children=[
        side_character(tag, name, (sx + dx, 0, sz + dz), colour) for tag, name, (dx, dz), colour in SIDE_CHARACTERS])
    balloons = obj("Balloons", tag="Baloons", layer="Ignore Raycast", pos=(sx + bx, 1.0, sz + bz), comps=[
        comp("BoxCollider", size=[0.9, 1.2, 0.9], isTrigger=True)], children=[
        obj(f"Balloon{i}", pos=(dx, 0.3, 0), comps=[sphere_shape(0.18, c)])
        for i, (dx, c) in enumerate([(-0.25, "#e74c3c"), (0.0, "#f1c40f"), (0.25, "#3498db")])])
    home = obj("Home", tag="Home", layer="Ignore Raycast", pos=(hx, 0.5, hz), comps=[
        comp("BoxCollider", size=[2.4, 1.0, 2.4], isTrigger=True)], children=[
        decor("Mat", 0, -0.495, 0, (2.4, 0.01, 2.4), "#fab1a0")] + shop.home_kittens())
    follower = obj("FollowerKitten", pos=(hx + 1.6, 0, hz), comps=[
        comp("NavMeshAgent", speed=1.6, angularSpeed=360, acceleration=6, stoppingDistance=0.6, radius=0.2, height=0.4),
        comp("AIFollowMouse", detectionRange=5, mouseTag="Player")], children=[
        obj("Body", pos=(0, 0.16, 0), comps=[sphere_shape(0.16, "#e67e22")])])
    return [room_items(env), sides, balloons, home, follower]


def player_components(env):
    return [
        comp("Animator", controller=MOUSE_ANIM_PATH),
        comp("PoseRig", poses=poses.MOUSE_POSES),
        comp("CarrySystem"),
        comp("MouseManager", detectRange=12, ItemPikPos="Mouse/HoldPoint", Crosshair=f"{CONTROLS}/Crosshair",
             showitemname=f"{CONTROLS}/ItemName", Missiontext=f"{CONTROLS}/MissionText",
             ItemPikBtn=f"{ACTIONS}/PickBtn", SpecialPikBtn=f"{ACTIONS}/SpecialPickBtn",
             ItemThrowBtn=f"{ACTIONS}/ThrowBtn", feedBtn=f"{ACTIONS}/FeedBtn", HomeBtn=f"{ACTIONS}/HomeAreaBtn",
             ActionItems=[f"Mouse/PrankItems/{n}" for n, _ in PRANK_ITEMS],
             ActionTable=shop.ITEM_TABLE,
             Glasses=[f"{env['opponent']}/Model/Glasses/Glasses{i}" for i in range(GLASSES_COUNT)],
             Rat=["Main Camera", CONTROLS, "Mouse"], drivingRigs=["Vehicles/CarCamera", "Canvas/CarControls"],
             car=[f"Vehicles/Car{i}" for i in range(3)]),
    ]


def cat_model(skinned):
    """The home scene's player: a cat, sized to the mouse's body, its fur in the skin material."""
    return [
        obj("Body", pos=(0, 0.14, 0), rot=(90, 0, 0), comps=[skinned(capsule_shape(0.11, 0.36, "#ffffff"))]),
        obj("Head", pos=(0, 0.24, 0.2), comps=[skinned(sphere_shape(0.1, "#ffffff"))]),
        obj("EarL", pos=(-0.05, 0.34, 0.2), comps=[box_shape((0.04, 0.06, 0.02), "#e17055")]),
        obj("EarR", pos=(0.05, 0.34, 0.2), comps=[box_shape((0.04, 0.06, 0.02), "#e17055")]),
        obj("Tail", pos=(0, 0.22, -0.26), rot=(-30, 0, 0), comps=[cylinder_shape(0.02, 0.3, "#e17055")]),
    ]


def player_children():
    return [prank_items()]


def opponent_components(env):
    name = env["opponent"]
    return [
        comp("NavMeshAgent", speed=0.75, angularSpeed=240, acceleration=4, stoppingDistance=0.1, radius=0.3, height=1.9),
        comp("Teacher_StudentAI", player="Mouse", animator=f"{name}/Model",
             bats=[f"{name}/Model/RightHand/{b}" for b, _, _ in BATS],
             HitParticles=f"{name}/HitParticles", SpecialHit=f"{name}/SpecialHit", chasingSound=f"{name}/ChaseSound",
             FireEffect=f"{name}/Effects/Fire", electricEffect=f"{name}/Effects/Electric",
             TornadoEffect=f"{name}/Effects/Tornado", DiscoEffect=f"{name}/Effects/Disco",
             Audios=[clip(f"chef_angry_{i}") for i in (1, 3, 5)], cheffsound=f"{name}/Shouts",
             runawayDistance=6, lookingSpeed=5),
    ]


BATS = [("Ladle", (0.05, 0.5, 0.05), "#b2bec3"), ("RollingPin", (0.06, 0.45, 0.06), "#deb887")]
GLASS_COLOURS = ["#2d3436", "#e84393", "#0984e3", "#00b894", "#fdcb6e", "#6c5ce7", "#d63031"]


def opponent_model_children():
    """Under the opponent's model: its bats (shown while it chases) and the glasses of its skins."""
    return [
        obj("RightHand", pos=(0.32, 1.05, 0.12), children=[
            obj(n, active=False, pos=(0, s[1] / 2 - 0.1, 0), comps=[box_shape(s, c)]) for n, s, c in BATS]),
        obj("Glasses", pos=(0, 1.64, 0.15), children=[
            obj(f"Glasses{i}", active=(i == 0), comps=[box_shape((0.24, 0.05, 0.02), c)])
            for i, c in enumerate(GLASS_COLOURS)]),
    ]


def opponent_children():
    return [
        particles("HitParticles", "#ffffff", active=False, pos=(0, 1.2, 0)),
        particles("SpecialHit", "#ffdd00", active=False, pos=(0, 1.2, 0), duration=1.5),
        obj("ChaseSound", active=False, comps=[comp("AudioSource", clip=CHASE_LOOP, loop=True, playOnAwake=True, volume=0.8)]),
        obj("Shouts", comps=[comp("AudioSource", playOnAwake=False)]),
    ]


def mouse_op(op, *args):
    return call("Mouse", "MouseManager", op, *args)


def action_buttons():
    """The canvas's buttons of the mouse's interactions, each shown by MouseManager when it applies."""
    return [
        ui_button("PickBtn", (0.9, 0.42), (130, 130), "Pick", [mouse_op("PikBox")], active=False, color="#27ae60e6"),
        ui_button("SpecialPickBtn", (0.78, 0.42), (130, 130), "Watch: pick", [mouse_op("PikSpecialItem")], active=False,
                  color="#8e44ade6"),
        ui_button("ThrowBtn", (0.9, 0.22), (130, 130), "Throw", [call("Mouse", "CarrySystem", "DisableCarryLayer")],
                  active=False, color="#c0392be6"),
        ui_button("FeedBtn", (0.78, 0.22), (130, 130), "Feed", [mouse_op("FeedChild")], active=False, color="#f39c12e6"),
        ui_button("HomeAreaBtn", (0.5, 0.3), (200, 64), "Go home", [call("GameManagerCheff", "GameManagerCheff", "gotohome")],
                  active=False, color="#2980b9e6"),
    ]


def check_prank_items(objects):
    """Prank items handed out by GetItem must never break: none may carry pieces."""
    for o in objects:
        for c in o.get("components", []):
            if c["type"] == "ItemCheff":
                assert "ItemPieces" not in c.get("fields", {}), f"prank item {o['name']} would break"
