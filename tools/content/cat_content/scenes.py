"""The three cat scenes, their level groups, the menu and the build list."""

from content_common.writers import read_json, write_json
from content_common.builders import (
    box_shape, call, comp, cylinder_shape, decor, obj, rect, solid, sphere_shape, ui_button, ui_image,
    ui_panel, ui_text, wall_segments)
from .prefabs import MANAGER_AUDIO_CHILDREN, MANAGER_SOUNDS, item, item_half_height
from .layouts import ENVIRONMENTS, GRANNY_AT, ROW_AHEAD, STATION_A, STATION_B, TOYBOX_AT, TOYBOX_SIZE
from . import tutorial as cat_tutorial  # the opening cut scene and the skin chooser
from . import extras as cat_extras  # the side attractions: mini-games, skill pads and skills
import controller_content  # the character controller level's entry on the shared menu


def station_items(origin, rows):
    ox, oz = origin
    return [item(kind, name, (ox + dx, item_half_height(kind) + 0.005, oz + ROW_AHEAD)) for kind, name, dx in rows]


def environment_objects(env):
    w, d = env["size"]
    children = [obj("Floor", pos=(0, -0.05, 0), comps=[
        box_shape((w, 0.1, d), env["floor"]), comp("BoxCollider", size=[w, 0.1, d]),
        comp("NavMeshSurface", center=[0, 0.05, 0], size=[w, 0, d])])]
    children += wall_segments(w, d, 0.3, env["wall_h"], env["wall"], env["inner"])
    for entry in env["furniture"]:
        name, x, z, size, colour = entry[:5]
        y = entry[5] if len(entry) > 5 else 0.0
        children.append(solid(name, x, z, size, colour, y=y))
    for i, (x, z) in enumerate(env.get("trees", [])):
        children.append(obj(f"Tree{i + 1}", pos=(x, 0, z), comps=[comp("BoxCollider", center=[0, 1.5, 0], size=[0.6, 3, 0.6]),
                                                                  comp("NavMeshObstacle", center=[0, 1.5, 0], size=[0.6, 3, 0.6])],
                            children=[obj("Trunk", pos=(0, 1.0, 0), comps=[cylinder_shape(0.25, 2.0, "#6e4b2a")]),
                                      obj("Crown", pos=(0, 2.8, 0), comps=[sphere_shape(1.2, "#1e8449")])]))
    for name, x, z, size, colour in env["rugs"]:
        children.append(decor(name, x, 0.005, z, size, colour))
    sx, sz = env["start"]
    bx, bz = env["station_b"]
    # the toy boxes the stations throw their breaks at
    tx, tz = TOYBOX_AT
    children.append(solid("ToyBoxA", sx + tx, sz + tz, TOYBOX_SIZE, "#48c9b0"))
    children.append(solid("ToyBoxB", bx + tx, bz + tz, TOYBOX_SIZE, "#48c9b0"))
    return obj("Environment", children=children)


def video_pickups(env):
    pads = []
    for name, tag, (x, z) in env["pads"]:
        pads.append(obj(name, tag=tag, layer="Ignore Raycast", pos=(x, 0.05, z), comps=[
            cylinder_shape(0.6, 0.05, "#00cec9" if tag == "GunShoks" else "#fd79a8"),
            comp("BoxCollider", isTrigger=True, center=[0, 0.4, 0], size=[1.2, 0.8, 1.2])]))
    return obj("VideoPickups", children=pads)


def gem(name, x, z):
    return obj(name, tag="Gem", layer="Ignore Raycast", pos=(x, 0.3, z), rot=(0, 45, 0), comps=[
        box_shape((0.3, 0.3, 0.3), "#ff1f6f"), comp("BoxCollider", isTrigger=True, size=[0.6, 0.6, 0.6])])


def level_groups(env):
    gems = [gem(f"Gem{i + 1}", x, z) for i, (x, z) in enumerate(env["gems"])]
    write_json(f"prefabs/{env['folder']}/LevelGem.json", {"objects": [obj("LevelGem", children=gems)]})
    kx, kz = env["keypos"]
    cx, cz = env["chest"]
    key = obj("Key", tag="Key", layer="Ignore Raycast", pos=(kx, 0.3, kz), comps=[
        box_shape((0.1, 0.3, 0.04), "#f1c40f"), comp("BoxCollider", isTrigger=True, size=[0.5, 0.6, 0.5])])
    chest = obj("ChestBox", tag="ChestBox", layer="Ignore Raycast", pos=(cx, 0, cz), comps=[
        comp("BoxCollider", isTrigger=True, center=[0, 0.35, 0], size=[1.1, 0.7, 0.9])],
        children=[
            # the quest box's first child carries its animation ("openChest")
            obj("Lid", pos=(0, 0.55, 0), comps=[comp("Animator", controller="anim/chest.json"),
                                                box_shape((0.8, 0.12, 0.6), "#b9770e")]),
            obj("Box", pos=(0, 0.25, 0), comps=[box_shape((0.8, 0.5, 0.6), "#873600")]),
        ])
    write_json(f"prefabs/{env['folder']}/LevelKeys.json", {"objects": [obj("LevelKeys", children=[key, chest])]})


# scenes


def cat_scene(env):
    sx, sz = env["start"]
    gx, gz = env["granny"]
    # quest 0 throws at her where she starts: ahead of the first station, like the hit quests
    assert (gx, gz) == (sx + GRANNY_AT[0], sz + GRANNY_AT[1]), env["key"]
    items = station_items(env["start"], STATION_A) + station_items(env["station_b"], STATION_B)
    items += [item(kind, name, pos) for kind, name, pos in env["extra_items"]]
    objects = [
        environment_objects(env),
        obj("Items", children=items),
        props_with_refs(env),
        video_pickups(env),
        # The cat comes before the camera: its aim (LateUpdate) reads the view before the camera
        # follows it for the next frame.
        {"prefab": "Shared/Cat", "position": [sx, 0.02, sz]},
        {"prefab": "Shared/MainCamera", "position": [sx, 1.5, sz - 2.6],
         "components": [{"type": "Camera", "fields": {"clearColor": env["sky"]}}]},
        {"prefab": "Shared/Granny", "position": [gx, 0, gz], "rotation": [0, 180, 0]},
        {"prefab": "Shared/GameManager"},
        {"prefab": "Shared/HUD"},
    ]
    cat_tutorial.add_to_cat_scene(objects, env)  # tutorial.py: the cut scene and the doors
    cat_extras.add_cat_extras(objects, env)  # extras.py: mini-games, skill pads, skills and props
    write_json(env["file"], {"objects": objects})


def props_with_refs(env):
    bx, bz = env["balloon"]
    fx, fz = env["football"]
    kx, kz = env["basket"]
    colours = ["Red", "Blue", "Yellow", "Green"]
    # A prefab's references are paths from the scene's roots, so each placement under "Props"
    # re-states them; the hoop is a child of its prefab, so the rack is written out in full.
    rack = read_json("prefabs/Shared/Props/BasketBallRack.json")["objects"][0]
    for child in rack["children"]:
        for c in child.get("components", []):
            if c["type"] == "BasketBallRack":
                c["fields"]["ConfettiFx"] = "Props/BasketBallRack/Hoop/Confetti"
    rack["position"] = [kx, 0, kz]
    return obj("Props", children=[
        {"prefab": "Shared/Props/BalloonStand", "position": [bx, 0, bz], "components": [{"type": "Baloon", "fields": {
            "Baloons": [f"Props/BalloonStand/Balloon/{c}" for c in colours],
            "baloonObject": "Props/BalloonStand/Balloon", "confettiFx": "Props/BalloonStand/Confetti"}}]},
        {"prefab": "Shared/Props/FootballStand", "position": [fx, 0, fz], "components": [{"type": "Football", "fields": {
            "goalKeeper1": "Props/FootballStand/Keeper1", "goalKeeper2": "Props/FootballStand/Keeper2"}}]},
        rack,
    ])



# The chef game's entry in the menu (here until the menu has a package of its own): its manager in menu
# form, sharing the home screen, the loading panel and the network panel with the cat's, and the three
# mode line-ups the remote switches choose between (ModeSelect), each carrying the chef's mode buttons
# (the mode's operation, then MenuPlay). The cat's row keeps its own place above the line-ups: its locks
# are single references of the cat's manager. The line-ups differ in which game they name first.

CHEF_MANAGER = "GameManagerCheff"
MODE_GROUPS = "Canvas/HomeScreen/ModeGroups"
# (group object, which is also its ModeSelect field, and its heading)
CHEF_LINE_UPS = [
    ("Mousemode", "Mouse vs Chef:"),
    ("MouseCatmode", "Mouse vs Chef first, then the cat:"),
    ("CatMousemode", "After the cat, Mouse vs Chef:"),
]
# (button, label, mode operation, colour)
CHEF_MODES = [
    ("RestaurantModeBtn", "Restaurant", "RestaurantMode", "#c0392be6"),
    ("ChefHomeModeBtn", "Chef at home", "HomeMode", "#2980b9e6"),
    ("ChefOutdoorModeBtn", "Chef outdoors", "OutdoorMode", "#27ae60e6"),
]
CHEF_SHOWN_LINE_UP = "CatMousemode"  # the scene's own choice, kept while no switch is on
CHEF_MENU_SOUNDS = {k: v for k, v in MANAGER_SOUNDS.items() if k != "catVocal"}


def chef_mode_groups():
    """The line-ups object of the home screen and the ModeSelect that switches them."""
    def chef(op):
        return call(CHEF_MANAGER, "GameManagerCheff", op)

    def line_up(name, heading):
        buttons = [ui_button(btn, (0.2 + 0.3 * i, 0.45), (260, 110), label, [chef(op), chef("MenuPlay")], color=colour,
                             font=26) for i, (btn, label, op, colour) in enumerate(CHEF_MODES)]
        return obj(name, active=(name == CHEF_SHOWN_LINE_UP), comps=[rect((0.5, 0.5), (1100, 220))],
                   children=[ui_text("Heading", (0.5, 0.9), (900, 40), heading, font=24, color="#f1c40f")] + buttons)

    groups = obj("ModeGroups", comps=[rect((0.5, 0.22), (1100, 220))],
                 children=[line_up(name, heading) for name, heading in CHEF_LINE_UPS])
    return groups, comp("ModeSelect", **{name: f"{MODE_GROUPS}/{name}" for name, _ in CHEF_LINE_UPS})


def chef_menu_manager():
    m = CHEF_MANAGER
    return obj(m, comps=[comp(
        "GameManagerCheff", isgamePlay=False, HomeScreen="Canvas/HomeScreen", CoinsCounter="Canvas/SkinShop/Coins/Count",
        LoadingPanel="Canvas/LoadingPanel", fillBar="Canvas/LoadingPanel/Bar/Fill", NetworkPanel="Canvas/NetworkPanel",
        BtnAudioSource=f"{m}/ButtonSound", FootStepsAudioSource=f"{m}/FootSteps", ItemAudioSource=f"{m}/ItemSound",
        **CHEF_MENU_SOUNDS)], children=MANAGER_AUDIO_CHILDREN)

def menu_scene():
    mm = "GameManagerCat"
    mode_groups, mode_select = chef_mode_groups()

    def mgr(op, *args):
        return call(mm, "GameManagerCat", op, *args)

    root = "Canvas/HomeScreen/MenuButtons"
    home_screen = obj("HomeScreen", comps=[rect((0.5, 0.5), (1280, 720)), comp("Image", color="#2c3e50ff")], children=[
        ui_text("Title", (0.5, 0.85), (900, 90), "Prank Game", font=56, color="#f1c40f"),
        obj("MenuButtons", comps=[rect((0.5, 0.58), (1100, 300))], children=[
            ui_text("Choose", (0.5, 0.95), (600, 50), "Naughty cat: choose where to prank", font=30),
            ui_button("HomeModeBtn", (0.2, 0.55), (240, 120), "Home", [mgr("HomeMode"), mgr("MenuPlay")], color="#d35400e6", font=30),
            ui_button("OfficeModeBtn", (0.5, 0.55), (240, 120), "Office", [mgr("OfficeMode"), mgr("MenuPlay")],
                      color="#2980b9e6", font=30, active=False),
            ui_button("ModeLock1", (0.5, 0.55), (240, 120), "Office (locked: finish 2 quests)", [mgr("UnlockMode")],
                      color="#7f8c8de6", font=20),
            ui_button("OutdoorModeBtn", (0.8, 0.55), (240, 120), "Outdoor", [mgr("OutdoorMode"), mgr("MenuPlay")],
                      color="#27ae60e6", font=30, active=False),
            ui_button("ModeLock2", (0.8, 0.55), (240, 120), "Outdoor (locked: finish 2 quests)", [mgr("UnlockMode")],
                      color="#7f8c8de6", font=20),
            # One play button per environment, the one of the saved "Env" shown (PrefSwitch below).
            ui_button("PlayBtn", (0.5, 0.12), (300, 60), "Play: Home", [mgr("MenuPlay")], color="#16a085e6", font=30),
            ui_button("PlayOfficeBtn", (0.5, 0.12), (300, 60), "Play: Office", [mgr("MenuPlay")], color="#16a085e6",
                      font=30, active=False),
            ui_button("PlayOutdoorBtn", (0.5, 0.12), (300, 60), "Play: Outdoor", [mgr("MenuPlay")], color="#16a085e6",
                      font=30, active=False),
        ]),
        # The saved progress decides, at every start, what the menu offers: the environments unlock
        # after two quests (as UnlockMode does), and Play names the saved environment.
        obj("ProgressSwitches", children=[
            obj("Unlocked", comps=[comp("PrefSwitch", key="Quest", minValue=2,
                                        inRange=[f"{root}/OfficeModeBtn", f"{root}/OutdoorModeBtn"],
                                        outOfRange=[f"{root}/ModeLock1", f"{root}/ModeLock2"])]),
            obj("PlayHome", comps=[comp("PrefSwitch", key="Env", minValue=0, maxValue=0, inRange=[f"{root}/PlayBtn"])]),
            obj("PlayOffice", comps=[comp("PrefSwitch", key="Env", minValue=1, maxValue=1,
                                          inRange=[f"{root}/PlayOfficeBtn"])]),
            obj("PlayOutdoor", comps=[comp("PrefSwitch", key="Env", minValue=2, maxValue=2,
                                           inRange=[f"{root}/PlayOutdoorBtn"])]),
        ]),
        # The remote switches pick one of the three mode line-ups (ModeSelect), which carry the chef's modes.
        mode_groups,
        ui_button("MusicBtn", (0.93, 0.08), (150, 60), "Music", [call("Music", "GrannyCat.MusicChangeonButton", "ChangeMusic")],
                  color="#8e44ade6", font=22),
        controller_content.menu_button(),
    ])
    home_screen["components"].append(mode_select)
    canvas = obj("Canvas", comps=[comp("Canvas")], children=[
        home_screen,
        ui_panel("LoadingPanel", (0.5, 0.5), (1280, 720), "#111111ff", [
            ui_text("Text", (0.5, 0.55), (400, 60), "Loading...", font=40),
            ui_image("Bar", (0.5, 0.4), (600, 30), "#ffffff30", children=[ui_image("Fill", (0.5, 0.5), (596, 26), "#f39c12", fill=0)]),
        ]),
        ui_panel("NetworkPanel", (0.5, 0.2), (700, 90), "#000000d0", [
            ui_text("Text", (0.5, 0.5), (680, 70), "No internet connection: videos and rewards are off.", font=24)]),
    ])
    root = "Canvas/HomeScreen/MenuButtons"
    manager = obj(mm, comps=[comp(
        "GameManagerCat", isgamePlay=False, HomeScreen="Canvas/HomeScreen", PlayerControlls=root,
        ModeLock1=f"{root}/ModeLock1", ModeLock2=f"{root}/ModeLock2", ModePlayBtn1=f"{root}/OfficeModeBtn",
        ModePlauBtn2=f"{root}/OutdoorModeBtn", LoadingPanel="Canvas/LoadingPanel", fillBar="Canvas/LoadingPanel/Bar/Fill",
        NetworkPanel="Canvas/NetworkPanel", BtnAudioSource=f"{mm}/ButtonSound", FootStepsAudioSource=f"{mm}/FootSteps",
        ItemAudioSource=f"{mm}/ItemSound", **MANAGER_SOUNDS)],
        children=MANAGER_AUDIO_CHILDREN)
    camera = obj("Main Camera", tag="MainCamera", pos=(0, 1.5, -5), comps=[comp("Camera", clearColor="#2c3e50")])
    music = obj("Music", comps=[comp("AudioSource", loop=True, playOnAwake=False), comp(
        "GrannyCat.MusicChangeonButton", audioClips=["audio/music_1.wav", "audio/music_2.wav", "audio/music_3.wav"])])
    objects = [camera, manager, music, canvas]
    cat_tutorial.add_to_menu(objects)  # tutorial.py: the skin chooser
    objects.append(chef_menu_manager())
    write_json("scenes/MainMenu.json", {"objects": objects})


def build_scenes():
    """The menu and the cat scenes, in build order, for the build list (generate.py)."""
    scenes = [{"name": "MainMenu", "file": "scenes/MainMenu.json"}]
    return scenes + [{"name": env["scene"], "file": env["file"]} for env in ENVIRONMENTS]
