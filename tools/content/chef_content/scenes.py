"""The two chef scenes: the restaurant kitchen ("Cheff n Mouse", Env 0) and the home ("Cat Cheff Game",
Env 1). Each is a room with its furniture, the player (a mouse), the opponent standing in its kitchen
with its three looks and its special-prank effects, the camera, the manager and the shared canvas.

The prank loop's pieces (the mouse's interactions, the opponent's AI, the items and the room's side
characters) come from .prank."""

from content_common import characters, models, poses, rooms
from content_common.models import mesh_shape
from content_common.writers import write_json
from content_common.builders import capsule_shape, comp, cylinder_shape, obj, particles, sphere_shape
from .assets import BEES_LOOP, CHEF_ANIM_PATH, ELECTRIC_LOOP, FIRE_LOOP, OPPONENT_VOICE, PLAYER_MATERIAL
from .hud import HUD_PREFAB, play_manager
from . import activities, prank, progress, shop, widgets

# environments
#
# Each table gives the room (floor size and colours), inner wall segments (x0, z0, x1, z1), furniture
# (name, x, z, size, colour[, raised by]), rugs, the player's start facing +Z, and where the opponent
# stands (it faces the player).

RESTAURANT = dict(
    key="restaurant", scene="Cheff n Mouse", file="scenes/ChefRestaurant.json", env=0,
    opponent="Chef", size=(18, 14), floor="#dfe6e9", wall="#fdebd0", wall_h=3.0, sky="#f8c291",
    inner=[(-9, 1, -3, 1)],
    furniture=[
        ("CounterBack", 2.5, 6.4, (9.0, 0.95, 0.9), "#b2bec3"),
        ("Stove", -0.5, 6.4, (1.6, 1.0, 0.95), "#2d3436", 0.0),
        ("Fridge", 8.2, 6.2, (1.0, 2.1, 1.0), "#ecf0f1"),
        ("Island", 2.5, 2.6, (3.6, 0.95, 1.4), "#b2bec3"),
        ("Sink", -6.0, 6.4, (2.0, 0.95, 0.9), "#95a5a6"),
        ("ShelfWall", 8.6, 0.5, (0.6, 2.0, 3.0), "#a0522d"),
        ("TableA", -5.5, -2.5, (1.6, 0.75, 1.6), "#8d6e63"),
        ("TableB", -5.5, -5.5, (1.6, 0.75, 1.6), "#8d6e63"),
        ("TableC", 5.0, -4.0, (1.6, 0.75, 1.6), "#8d6e63"),
    ],
    rugs=[("Tiles", 2.5, 4.3, (10, 0.01, 4.5), "#c7ecee"), ("DiningRug", -5.5, -4.0, (3.5, 0.01, 5.5), "#e17055")],
    start=(0.0, -4.5), opponent_at=(1.2, 0.8),
    colours=dict(body="#ffffff", apron="#dfe6e9", hat="#ffffff", skin="#f5cba7"),
)

HOME = dict(
    key="home", scene="Cat Cheff Game", file="scenes/ChefHome.json", env=1,
    opponent="Teacher", size=(20, 14), floor="#c8a06e", wall="#f3e5c8", wall_h=2.8, sky="#87b5d9",
    inner=[(1, -7, 1, -2), (1, 2, 1, 7)],
    furniture=[
        ("Sofa", -7.0, 5.4, (3.0, 0.8, 1.0), "#a93226"),
        ("CoffeeTable", -7.0, 3.0, (1.6, 0.45, 0.9), "#6e4b2a"),
        ("TVStand", -2.5, 6.5, (2.2, 0.6, 0.5), "#4a3b2c"),
        ("Bookshelf", -9.6, -1.5, (0.6, 2.0, 2.4), "#7b5a3a"),
        ("KitchenCounter", 6.0, 6.4, (7.0, 0.9, 0.9), "#d5d8dc"),
        ("Fridge", 9.3, 3.5, (0.9, 1.9, 0.9), "#ecf0f1"),
        ("DiningTable", 5.5, -1.5, (2.0, 0.75, 1.2), "#935116"),
        ("Bed", 6.5, -5.4, (2.2, 0.5, 2.4), "#5dade2"),
    ],
    rugs=[("LivingRug", -5, 1.0, (3.2, 0.01, 2.2), "#c0392b"), ("KitchenTiles", 6, 4.5, (7, 0.01, 3), "#d6eaf8")],
    start=(-4.0, -4.5), opponent_at=(-2.0, 2.5),
    colours=dict(body="#6c5ce7", apron="#a29bfe", hat="#2d3436", skin="#f5cba7"),
)

CHEF_SCENES = [RESTAURANT, HOME]

# The opponent's three looks by hit-meter band (below 200, 200 to 350, 350 to 500): its face goes red.
LOOKS = [("Look0", "#f5cba7"), ("Look1", "#f0932b"), ("Look2", "#eb4d4b")]


# The floor and wall surfaces of each room (content_common.textures).
SURFACES = {"restaurant": ("tiles", "plaster"), "home": ("wood", "wallpaper")}


def environment(env):
    return obj("Environment", children=rooms.room_objects(env, f"Chef/{env['key']}", *SURFACES[env["key"]]))


def sounding(effect, clip):
    """`effect` with a looping sound that plays while it is shown."""
    effect["components"].append(comp("AudioSource", clip=clip, loop=True, playOnAwake=True, volume=0.7))
    return effect


def opponent(env):
    """The chef or teacher: a standing figure with its looks, its voice and its effects, all hidden."""
    name, c = env["opponent"], env["colours"]
    x, z = env["opponent_at"]
    # Jacket and apron, arms, feet and a head with the hat; each look wears the head in its face colour
    # (white skin tinted by the look). The animator's state poses the parts on the desktop.
    parts = characters.write_parts(name, characters.chef_parts(c["body"], c["apron"], c["hat"], skin="#ffffff"))
    head = {"Head": parts.pop("Head")}
    looks = [obj(look, active=(i == 0), children=characters.parts_objects(head, color=colour))
             for i, (look, colour) in enumerate(LOOKS)]
    model = obj("Model", comps=[comp("Animator", controller=CHEF_ANIM_PATH), comp("PoseRig", poses=poses.PERSON_POSES)],
                children=characters.parts_objects(parts) + looks + prank.opponent_model_children())
    effects = obj("Effects", children=[
        sounding(particles("Fire", "#e67e22", active=False, loop=True, duration=4.0, pos=(0, 1.0, 0)), FIRE_LOOP),
        particles("Bees", "#f1c40f", active=False, loop=True, duration=4.1, pos=(0, 1.7, 0)),
        obj("BeeSounds", active=False, comps=[comp("AudioSource", clip=BEES_LOOP, loop=True, playOnAwake=True, volume=0.6)]),
        sounding(particles("Electric", "#00cec9", active=False, loop=True, duration=5.0, pos=(0, 1.0, 0)), ELECTRIC_LOOP),
        obj("Tornado", active=False, pos=(0, 1.0, 0), comps=[cylinder_shape(0.9, 2.4, "#b2bec380")]),
        obj("Disco", active=False, children=[
            obj("Ball", pos=(0, 2.6, 0), comps=[sphere_shape(0.25, "#dfe6e9")]),
            particles("Lights", "#e84393", loop=True, duration=5.0, pos=(0, 1.5, 0))]),
    ])
    return obj(name, tag=prank.OPPONENT_TAG, pos=(x, 0, z), rot=(0, 180, 0), comps=[
        comp("CapsuleCollider", center=[0, 0.95, 0], radius=0.35, height=1.9),
    ] + prank.opponent_components(env), children=prank.opponent_children() + [
        model,
        obj("AimPoint", pos=(0, 1.4, 0)),
        effects,
        obj("Voice", comps=[comp("AudioSource", playOnAwake=False), comp("GrannyHitRandomSound", audioClips=OPPONENT_VOICE)]),
    ])


def player(env):
    """The mouse at its start, facing +Z, walking as the cat does; its caught pose lies hidden beside it.
    At home the player is a cat, still driven by the mouse's components and wearing the same material."""
    x, z = env["start"]
    parts = characters.write_parts("Mouse", characters.mouse_parts())
    return obj("Mouse", tag="Player", pos=(x, 0.02, z), comps=[
        comp("CharacterController", center=[0, 0.17, 0], radius=0.12, height=0.34, stepOffset=0.1, skinWidth=0.02),
        comp("MouseMovement", moveSpeed=2.2, turnSpeed=720, jumpHeight=0.5, gravity=20, deadZone=0.1),
    ] + prank.player_components(env), children=prank.player_children() + activities.player_children() + [
        # the mouse's body, head with round ears and a long nose, tail and four legs in the chosen skin;
        # at home a cat of the mouse's size in the same skin
        obj("Model", children=[obj("Body", comps=[mesh_shape(models.write_model(
            "models/Chef/HomeCat.obj", characters.merged(characters.cat_parts(), 0.62)), material=PLAYER_MATERIAL)])]
            if env["key"] == "home" else characters.parts_objects(parts, material=PLAYER_MATERIAL)),
        obj("Caught", active=False, children=[
            obj("Body", pos=(0, 0.06, 0), rot=(0, 0, 90), comps=[capsule_shape(0.1, 0.32, "#7f8c8d")])]),
        obj("HoldPoint", pos=(0, 0.25, 0.25)),
    ])


def camera(env):
    x, z = env["start"]
    # Over the shoulder as the cat's camera, scaled to the mouse: the crosshair sits beside and ahead of
    # it, so the aim looks past it into the room; a sphere cast keeps the camera out of the furniture.
    return obj("Main Camera", tag="MainCamera", pos=(x + 0.3, 0.55, z - 1.5), comps=[
        comp("Camera", fieldOfView=60, nearClipPlane=0.1, farClipPlane=200, clearColor=env["sky"]),
        comp("CameraFollow", target="Mouse", offset=[0, 0.55, -1.5], lookOffset=[0, 0.35, 0], shoulder=[0.3, 0, 0],
             smoothing=12, orbitWithLook=True, lookSensitivity=0.2, minPitch=-20, maxPitch=45, pitch=8,
             collisionRadius=0.15),
    ])


def chef_scene(env):
    objects = [
        environment(env),
        player(env),
        camera(env),
        opponent(env),
        play_manager(env["opponent"], "Mouse"),
        {"prefab": HUD_PREFAB},
    ] + prank.room_objects(env) + [shop.skin_stations(env)] + activities.room_objects(env) + progress.scene_objects(env) + \
        widgets.room_objects(env)
    write_json(env["file"], {"objects": objects})


# The build list's entries for the chef scenes (generate.py puts them after the cat scenes).
BUILD_ENTRIES = [{"name": env["scene"], "file": env["file"]} for env in CHEF_SCENES]
