"""The cat game's first-run content: the tutorial overlay, the opening cut scene with the house doors, and
the skin chooser of the menu, as prefabs under content/prefabs/CatTutorial/, with their animation
controllers, sounds, skin textures and the outdoor cat material.

The cat scenes (cat_content.scenes and cat_content.prefabs) call three functions here:
  hud_tutorial()                the tutorial's entry under the HUD canvas
  add_to_cat_scene(objects, env) the cut scene and doors of a cat scene, with the actors they reveal
  add_to_menu(objects)           the skin chooser of the menu
Each writes the files it needs (deterministically), so the generator's order does not matter.

How the pieces meet in a cat scene (who hides and shows what):
  Canvas/Tutorial               the Tutorial component; always active until the tutorial ends, so its
                                start runs on the first frame, before the cut scene can show a panel
  Canvas/Tutorial/Overlay       its panels and arrows: hidden by the manager's start (its `Tutorial`
                                field), shown by the cut scene's end (`TutorialObject`) with the start panel
  Cat, Granny, GameDoors        inactive in the file: the cut scene reveals them when it ends, or at
                                once when it has been seen ("StartCut" 1)
  OpeningCutScene               last in the file, so it starts after the manager and the tutorial
"""

import math
import random

from content_common.builders import (
    box_shape, call, capsule_shape, comp, cylinder_shape, modal, obj, particles, rect, sphere_shape, ui_button,
    ui_image, ui_panel, ui_text)
from content_common.writers import write_json, write_png, write_wav

TUT = "Canvas/Tutorial"
OVERLAY = f"{TUT}/Overlay"
CUT = "OpeningCutScene"
CONTROLS = "Canvas/PlayerControlls"  # the HUD's touch controls (cat_content.prefabs)
ACTIONS = f"{CONTROLS}/Actions"

# skins: 0 is free, 1 to 6 are priced by the chooser (GrannyCat::kSkinPrices)
SKINS = [
    # texture, coat colour, stripe colour, accessory, accessory colour, sparkle colour
    ("textures/CatTutorial/cat_skin_0.png", (243, 156, 18), (211, 84, 0), "Collar", "#c0392b", "#f1c40f"),
    ("textures/CatTutorial/cat_skin_1.png", (44, 44, 52), (90, 90, 104), "Bow", "#e84393", "#a29bfe"),
    ("textures/CatTutorial/cat_skin_2.png", (240, 240, 236), (189, 195, 199), "Crown", "#f1c40f", "#ffeaa7"),
    ("textures/CatTutorial/cat_skin_3.png", (142, 68, 173), (91, 44, 111), "Hat", "#2d3436", "#e056fd"),
    ("textures/CatTutorial/cat_skin_4.png", (127, 140, 141), (52, 73, 94), "Scarf", "#27ae60", "#55efc4"),
    ("textures/CatTutorial/cat_skin_5.png", (236, 240, 241), (230, 126, 34), "Bell", "#fdcb6e", "#fab1a0"),
    ("textures/CatTutorial/cat_skin_6.png", (241, 196, 15), (255, 234, 167), "Halo", "#ffffff", "#ffffff"),
]
CAT_MAT = "materials/cat.mat.json"  # indoors, written by the cat content generator
CAT_MAT_OUTDOOR = "materials/cat_outdoor.mat.json"

SOUNDS = {
    "door_open": "audio/CatTutorial/door_open.wav",
    "door_close": "audio/CatTutorial/door_close.wav",
    "letter": "audio/CatTutorial/letter.wav",
}

# The cut scene's timeline: (time s, operation). Granny comes home with a letter; the cat bolts.
TIMELINE = [
    (0.2, "CatIdle"),
    (0.6, "DoorOpen"), (0.6, "OpensAudio"),
    (1.4, "GrannyWalk"), (1.4, "footstepAudio"),
    (3.0, "letterAudio"),
    (3.6, "GrannyIdle"), (3.6, "GrannyAudio"),
    (5.0, "catMeowAudio"),
    (5.6, "CatRun"),
    (7.6, "CatIdle"),
    (8.4, "DoorClose"), (8.4, "CloseAudio"),
    (10.0, "CutSceneEnd"),
]
TIMELINE_LENGTH = 10.5  # [Units: s]

ANIM = {
    "anim/CatTutorial/cat_cutscene.json": {
        "name": "cat_cutscene",
        "layers": [{"name": "Base", "defaultState": "Opening", "states": [
            {"name": "Opening", "length": TIMELINE_LENGTH,
             "events": [{"time": t, "op": op} for t, op in TIMELINE]}]}],
    },
    "anim/CatTutorial/cutscene_cat.json": {
        "name": "cutscene_cat",
        "layers": [{"name": "Base", "defaultState": "Arm_Cat|Idle_1", "states": [
            {"name": "Arm_Cat|Idle_1", "length": 2.0, "loop": True},
            {"name": "Arm_Cat|Run_F_IP", "length": 0.6, "loop": True}]}],
    },
    "anim/CatTutorial/cutscene_granny.json": {
        "name": "cutscene_granny",
        "parameters": [{"name": "MoveSpeed", "type": "float", "default": 0}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "length": 2.0, "loop": True}, {"name": "Walk", "length": 1.2, "loop": True}],
            "transitions": [
                {"from": "Idle", "to": "Walk", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.1}]},
                {"from": "Walk", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": "<", "value": 0.1}]}]}],
    },
    "anim/CatTutorial/cutscene_doors.json": {
        "name": "cutscene_doors",
        "layers": [{"name": "Base", "defaultState": "DoorsShut", "states": [
            {"name": "DoorsShut", "loop": True}, {"name": "DoorsOpen", "length": 1.0},
            {"name": "DoorsClose", "length": 1.0}],
            "transitions": [{"from": "DoorsClose", "to": "DoorsShut", "exitTime": 1.0}]}],
    },
    "anim/CatTutorial/skin_chooser.json": {
        "name": "skin_chooser",
        "layers": [{"name": "Base", "defaultState": "Open", "states": [{"name": "Open", "length": 0.4}]}],
    },
    "anim/CatTutorial/skin_preview.json": {
        "name": "skin_preview",
        "layers": [{"name": "Base", "defaultState": "Pose", "states": [{"name": "Pose", "length": 1.5}]}],
    },
}


# files


def write_striped_png(rel, coat, stripe, size=16):
    """A small two-tone coat: `coat` with diagonal `stripe` bands, so skins differ in pattern as well as hue."""
    write_png(rel, [[stripe if (x + y) % 6 < 2 else coat for x in range(size)] for y in range(size)])


def write_pcm(rel, samples, rate=22050):
    """Samples in -1..1 as 16-bit PCM at a little below full scale."""
    write_wav(rel, [int(max(-1.0, min(1.0, s)) * 30000) for s in samples], rate)


def cut_scene_sounds(rate=22050):
    rng = random.Random(2026)
    # a door creaking open: a slow rising, wavering tone with a little grit
    n = int(0.8 * rate)
    creak = [0.35 * math.sin(2 * math.pi * (180 + 220 * i / n + 25 * math.sin(i / 900)) * i / rate)
             * min(1, i / 800) * (1 - i / n) + 0.05 * (rng.random() - 0.5) for i in range(n)]
    # the door shutting: a low thump that dies away
    n = int(0.45 * rate)
    thump = [(0.8 * math.sin(2 * math.pi * 70 * i / rate) + 0.3 * (rng.random() - 0.5)) * math.exp(-i / (0.06 * rate))
             for i in range(n)]
    # a letter unfolded: short bursts of soft noise
    n = int(0.6 * rate)
    rustle, last = [], 0.0
    for i in range(n):
        last = 0.7 * last + 0.3 * (rng.random() - 0.5)
        burst = 1.0 if (i // int(0.07 * rate)) % 2 == 0 else 0.25
        rustle.append(1.6 * last * burst * (1 - i / n))
    write_pcm(SOUNDS["door_open"], creak)
    write_pcm(SOUNDS["door_close"], thump)
    write_pcm(SOUNDS["letter"], rustle)


def write_assets():
    for path, data in ANIM.items():
        write_json(path, data)
    for texture, coat, stripe, *_ in SKINS:
        write_striped_png(texture, coat, stripe)
    # The outdoor scene's cat material; the chooser also sets its glow ("_EmissionMap") to the skin.
    write_json(CAT_MAT_OUTDOOR, {"color": "#ffffff", "mainTexture": SKINS[0][0],
                                 "textures": {"_EmissionMap": SKINS[0][0]}})
    cut_scene_sounds()


# the tutorial


def tutorial_prefab():
    def step(name, anchor, title, text, button=None, op=None):
        kids = [ui_text("Title", (0.5, 0.8), (640, 50), title, font=32, color="#f1c40f"),
                ui_text("Text", (0.5, 0.52), (640, 100), text, font=26)]
        if button:
            kids.append(ui_button("NextBtn", (0.5, 0.17), (260, 70), button, [call(TUT, "Tutorial", op)],
                                  color="#27ae60e6"))
        panel = ui_panel(name, anchor, (700, 280), "#000000c8", kids)
        return modal(panel, 0, "NextBtn") if button else modal(panel, -1, pointer=False)

    def arrow(name, anchor):
        # a marker above an action button, pointing down at it, naming it
        word = "Pick" if name.startswith("Pick") else "Throw"
        return ui_image(name, anchor, (56, 44), "#f1c40f", active=False, pos=(0, 100), children=[
            ui_image("Tip", (0.5, 0.0), (20, 20), "#f39c12", pos=(0, -16)),
            ui_text("Text", (0.5, 0.6), (56, 30), word, font=14, color="#2d3436")])

    overlay = obj("Overlay", active=False, comps=[rect((0.5, 0.5), (1280, 720))], children=[
        step("StartPanel", (0.5, 0.5), "Granny is home!", "Time for some mischief. Make her day a little louder.",
             "Let's prank!", "StartPanel"),
        step("InstructionPanel", (0.5, 0.5), "How to prank",
             "Pick things up and throw them at Granny. Don't let her catch you!", "OK", "InstructionPanel"),
        step("LookPanel", (0.5, 0.78), "Look around", "Drag on the right side of the screen."),
        step("MovePanel", (0.5, 0.78), "Walk", "Drag the stick on the left."),
        arrow("PickArrow", (0.9, 0.42)),
        arrow("ThrowArrow", (0.9, 0.22)),
    ])
    root = obj("Tutorial", comps=[rect((0.5, 0.5), (1280, 720)), comp(
        "Tutorial", granny="Granny", TutorialArrow=[f"{OVERLAY}/PickArrow", f"{OVERLAY}/ThrowArrow"],
        joyStick=f"{CONTROLS}/MoveStick", touchPad=f"{CONTROLS}/LookPad", OthersBtns=ACTIONS,
        startPanel=f"{OVERLAY}/StartPanel", instructionpanel=f"{OVERLAY}/InstructionPanel",
        lookPanel=f"{OVERLAY}/LookPanel", movePanel=f"{OVERLAY}/MovePanel",
        TutorialPanel="Canvas/MessagePanel", TutorialTxt="Canvas/MessagePanel/Text")],
        children=[overlay])
    write_json("prefabs/CatTutorial/Tutorial.json", {"objects": [root]})


def hud_tutorial():
    """The tutorial under the HUD canvas. The message panel stays the HUD's own "Canvas/MessagePanel"."""
    write_assets()
    tutorial_prefab()
    return {"prefab": "CatTutorial/Tutorial"}


# the opening cut scene and the doors


def doors(name, pos, rot):
    """A door frame with two leaves, drawn only (no collider): the house's front door."""
    return obj(name, pos=pos, rot=rot, children=[
        obj("Frame", pos=(0, 1.05, 0), comps=[box_shape((1.9, 2.1, 0.08), "#4a3b2c")]),
        obj("LeafL", pos=(-0.45, 1.0, -0.06), comps=[box_shape((0.88, 1.95, 0.06), "#a0522d")]),
        obj("LeafR", pos=(0.45, 1.0, -0.06), comps=[box_shape((0.88, 1.95, 0.06), "#a0522d")]),
        obj("Knob", pos=(0.1, 1.0, -0.12), comps=[sphere_shape(0.04, "#f1c40f")]),
    ])


def game_doors_prefab():
    root = doors("GameDoors", (0, 0, 0), (0, 90, 0))
    root["active"] = False
    write_json("prefabs/CatTutorial/GameDoors.json", {"objects": [root]})


def cut_scene_prefab():
    def sound(name, clip):
        return obj(name, comps=[comp("AudioSource", clip=clip, playOnAwake=False)])

    cat = obj("CutCat", pos=(0, 0.02, 0.8), comps=[comp("Animator", controller="anim/CatTutorial/cutscene_cat.json")], children=[
        obj("Body", pos=(0, 0.26, 0), rot=(90, 0, 0), comps=[capsule_shape(0.17, 0.6, "#f39c12")]),
        obj("Head", pos=(0, 0.42, 0.3), comps=[sphere_shape(0.14, "#f39c12")]),
        obj("Tail", pos=(0, 0.38, -0.36), rot=(-35, 0, 0), comps=[capsule_shape(0.04, 0.36, "#d35400")]),
    ])
    granny = obj("CutGranny", pos=(1.5, 0, 5.2), rot=(0, 180, 0),
                 comps=[comp("Animator", controller="anim/CatTutorial/cutscene_granny.json")], children=[
        obj("Dress", pos=(0, 0.55, 0), comps=[cylinder_shape(0.32, 1.1, "#9b59b6")]),
        obj("Torso", pos=(0, 1.25, 0), comps=[capsule_shape(0.24, 0.6, "#f5cba7")]),
        obj("Head", pos=(0, 1.58, 0), comps=[sphere_shape(0.15, "#f5cba7")]),
        obj("Letter", pos=(0.3, 1.1, 0.2), comps=[box_shape((0.2, 0.14, 0.01), "#ffffff")]),
    ])
    door = doors("CutDoors", (1.5, 0, 6.4), (0, 0, 0))
    door["components"] = [comp("Animator", controller="anim/CatTutorial/cutscene_doors.json")]
    screen = obj("Screen", comps=[comp("Canvas", sortOrder=20)], children=[
        ui_text("Caption", (0.5, 0.1), (900, 50), "Granny is back from the post office...", font=28),
        ui_button("SkipBtn", (0.88, 0.78), (220, 64), "Skip (video)", [call(CUT, "StartCutScene", "SkipCutScene")],
                  color="#34495ee6", font=20),
        ui_image("Fade", (0.5, 0.5), (1280, 720), "#000000ff", active=False),
    ])
    fields = dict(
        player="Cat", FollowGranny="Granny", GameDoors="GameDoors", TutorialObject=OVERLAY,
        StartPanel=f"{OVERLAY}/StartPanel", GrannyAim=f"{CUT}/CutGranny", CatAnim=f"{CUT}/CutCat",
        DoorAnim=f"{CUT}/CutDoors", FadeScreen=f"{CUT}/Screen/Fade",
        OpenAudio=f"{CUT}/Sounds/DoorOpen", close=f"{CUT}/Sounds/DoorClose", letter=f"{CUT}/Sounds/Letter",
        footsteps=f"{CUT}/Sounds/Footsteps", catmeow=f"{CUT}/Sounds/Meow", granyspeak=f"{CUT}/Sounds/GrannySpeak")
    root = obj(CUT, comps=[comp("Animator", enabled=False, controller="anim/CatTutorial/cat_cutscene.json"),
                           comp("StartCutScene", **fields)], children=[
        cat, granny, door, screen,
        obj("Sounds", children=[
            sound("DoorOpen", SOUNDS["door_open"]), sound("DoorClose", SOUNDS["door_close"]),
            sound("Letter", SOUNDS["letter"]), sound("Footsteps", "audio/footsteps_loop.wav"),
            sound("Meow", "audio/meow.wav"), sound("GrannySpeak", "audio/granny_angry_2.wav")]),
    ])
    write_json("prefabs/CatTutorial/CutScene.json", {"objects": [root]})


def add_to_cat_scene(objects, env):
    """Adds the cut scene and the doors to a cat scene's object list (after the HUD) and hides the actors
    they reveal. `env` is the environment's table (its cat start and room size place them)."""
    write_assets()
    game_doors_prefab()
    cut_scene_prefab()
    found = set()
    for entry in objects:
        prefab = entry.get("prefab")
        if prefab in ("Shared/Cat", "Shared/Granny"):
            entry["active"] = False
            found.add(prefab)
        elif prefab == "Shared/GameManager":
            # The manager hides the overlay when the scene starts, never the tutorial itself, whose
            # disabling would mark the look and move steps done before they were shown.
            entry.setdefault("components", []).append({"type": "GameManagerCat", "fields": {"Tutorial": OVERLAY}})
            found.add(prefab)
        elif prefab == "Shared/HUD":
            found.add(prefab)
    missing = {"Shared/Cat", "Shared/Granny", "Shared/GameManager", "Shared/HUD"} - found
    assert not missing, f"{env['key']}: cat scene without {sorted(missing)}"
    sx, sz = env["start"]
    width = env["size"][0]
    # the front door on the left wall, level with the cat's start; the cut scene plays in front of the camera
    objects.append({"prefab": "CatTutorial/GameDoors", "position": [-width / 2 + 0.1, 0, sz + 2]})
    objects.append({"prefab": "CatTutorial/CutScene", "position": [sx, 0, sz]})


# the skin chooser


def skin_stage():
    """The preview stage in front of the menu camera: the preview cat wearing the shared indoor material,
    one accessory model and one sparkle per skin."""
    def accessory(i, kind, colour):
        shapes = {
            "Collar": obj("Shape", pos=(0, 0.33, 0.22), rot=(90, 0, 0), comps=[cylinder_shape(0.12, 0.04, colour)]),
            "Bow": obj("Shape", pos=(0, 0.6, 0.3), comps=[box_shape((0.2, 0.08, 0.04), colour)]),
            "Crown": obj("Shape", pos=(0, 0.6, 0.3), comps=[cylinder_shape(0.08, 0.08, colour)]),
            "Hat": obj("Shape", pos=(0, 0.64, 0.3), comps=[cylinder_shape(0.1, 0.14, colour)]),
            "Scarf": obj("Shape", pos=(0, 0.32, 0.2), rot=(90, 0, 0), comps=[cylinder_shape(0.15, 0.08, colour)]),
            "Bell": obj("Shape", pos=(0, 0.24, 0.36), comps=[sphere_shape(0.05, colour)]),
            "Halo": obj("Shape", pos=(0, 0.74, 0.3), comps=[cylinder_shape(0.12, 0.02, colour)]),
        }
        # Each model is a whole cat (in the shared material) wearing its accessory, so the first-open
        # parade, which shows the models while the preview cat is still hidden, shows every cat; while
        # choosing, its body lies exactly on the preview cat's.
        return obj(f"Model{i}", active=False, children=cat_body() + [shapes[kind]])

    material = {"material": CAT_MAT}

    def cat_body():
        look = {"color": "#ffffff", **material}
        return [
            obj("Body", pos=(0, 0.26, 0), rot=(90, 0, 0),
                comps=[comp("ShapeRenderer", shape="Capsule", radius=0.17, height=0.6, **look)]),
            obj("Head", pos=(0, 0.42, 0.3), comps=[comp("ShapeRenderer", shape="Sphere", radius=0.14, **look)]),
            obj("EarL", pos=(-0.08, 0.56, 0.3), comps=[box_shape((0.06, 0.08, 0.03), "#2d3436")]),
            obj("EarR", pos=(0.08, 0.56, 0.3), comps=[box_shape((0.06, 0.08, 0.03), "#2d3436")]),
            obj("Tail", pos=(0, 0.38, -0.36), rot=(-35, 0, 0),
                comps=[comp("ShapeRenderer", shape="Capsule", radius=0.04, height=0.36, **look)]),
        ]

    preview = obj("PreviewCat", active=False, comps=[comp("Animator", controller="anim/CatTutorial/skin_preview.json")],
                  children=cat_body())
    models = [accessory(i, s[3], s[4]) for i, s in enumerate(SKINS)]
    # behind the cat as the menu camera sees it, so the burst frames it rather than hiding it
    sparkles = [particles(f"Sparkle{i}", s[5], active=False, loop=True, duration=1.2, pos=(0, 0.4, 0.7))
                for i, s in enumerate(SKINS)]
    # the preview cat and the models stand together, turned the same way
    turntable = obj("Turntable", rot=(0, 200, 0), children=[preview, *models])
    # in the middle of the menu camera's view (it stands at (0, 1.5, -5) looking along +Z)
    return obj("SkinStage", active=False, pos=(0, 1.05, -3.2), scale=(1.3, 1.3, 1.3), children=[
        obj("Pedestal", pos=(0, -0.05, 0), comps=[cylinder_shape(0.6, 0.1, "#34495e")]), turntable, *sparkles])


def skin_chooser_ui():
    shop = "Canvas/SkinShop"
    chooser = f"{shop}/Chooser"
    content = f"{chooser}/Content"

    def sel(op, *args):
        return call(chooser, "GrannyCat.PlayerSelection", op, *args)

    def switch(op, target):
        return call(shop, "PanelSwitch", op, target)

    skin_buttons = [ui_button(f"Skin{i}", (0.2 + 0.1 * i, 0.08), (80, 80), str(i), [sel("ShowCharacter_ForButton", i)],
                              color="#%02x%02x%02xff" % s[1], font=22) for i, s in enumerate(SKINS)]
    ui = obj("Content", active=False, comps=[rect((0.5, 0.5), (1280, 720))], children=[
        ui_text("Title", (0.5, 0.93), (600, 60), "Choose your cat", font=40, color="#f1c40f"),
        ui_button("PrevBtn", (0.3, 0.5), (90, 90), "<", [sel("PeriviousCharacter")], font=40),
        ui_button("NextBtn", (0.7, 0.5), (90, 90), ">", [sel("NextCharacter")], font=40),
        ui_image("Locked", (0.44, 0.8), (60, 60), "#7f8c8d", active=False, children=[
            ui_text("Text", (0.5, 0.5), (60, 40), "Lock", font=16)]),
        ui_text("PriceTag", (0.56, 0.8), (200, 44), "", font=30, color="#f1c40f"),
        ui_button("BuyBtn", (0.4, 0.2), (220, 70), "Buy", [sel("BuyButton")], active=False, color="#27ae60e6"),
        ui_button("VideoBtn", (0.6, 0.2), (220, 70), "Free (video)", [sel("TryForFreeButtonRewarded")], active=False,
                  color="#f39c12e6", font=20),
        ui_button("SelectBtn", (0.5, 0.2), (220, 70), "Select", [sel("SelectBtn")], active=False, color="#2980b9e6"),
        *skin_buttons,
        ui_button("BackBtn", (0.08, 0.92), (140, 60), "Back",
                  [switch("Hide", chooser), switch("Show", "Canvas/HomeScreen"), switch("Show", f"{shop}/SkinsBtn")],
                  color="#7f8c8de6"),
        modal(ui_panel("NoMoney", (0.5, 0.5), (520, 220), "#2c3e50f0", [
            ui_text("Text", (0.5, 0.65), (480, 60), "Not enough coins!", font=32),
            ui_button("OkBtn", (0.5, 0.22), (200, 60), "OK", [sel("DisableNoMoney")])]), 1, "OkBtn"),
        ui_panel("Congratulations", (0.5, 0.62), (520, 120), "#27ae60e0", [
            ui_text("Text", (0.5, 0.5), (500, 80), "New cat unlocked!", font=36)]),
    ])
    fields = dict(
        CoinsPanel=f"{shop}/Coins", ObjectHolder="SkinStage", player="SkinStage/Turntable/PreviewCat",
        CatMat=CAT_MAT, CatMatOutdoor=CAT_MAT_OUTDOOR, totalMaterials=[s[0] for s in SKINS],
        allParticles=[f"SkinStage/Sparkle{i}" for i in range(len(SKINS))],
        CatModels=[f"SkinStage/Turntable/Model{i}" for i in range(len(SKINS))],
        lockedSprite=f"{content}/Locked", buyButton=f"{content}/BuyBtn", videoButton=f"{content}/VideoBtn",
        selectButton=f"{content}/SelectBtn", priceTag=f"{content}/PriceTag", noMoneyImage=f"{content}/NoMoney",
        congratulationImage=f"{content}/Congratulations")
    chooser_obj = obj("Chooser", active=False, comps=[
        rect((0.5, 0.5), (1280, 720)), comp("Animator", enabled=False, controller="anim/CatTutorial/skin_chooser.json"),
        comp("GrannyCat.PlayerSelection", **fields)], children=[ui])
    root = obj("SkinShop", comps=[rect((0.5, 0.5), (1280, 720)), comp("PanelSwitch")], children=[
        ui_button("SkinsBtn", (0.1, 0.9), (180, 70), "Cats",
                  [switch("Hide", "Canvas/HomeScreen"), switch("Hide", f"{shop}/SkinsBtn"), switch("Show", chooser)],
                  color="#8e44ade6", font=28),
        ui_image("Coins", (0.9, 0.94), (170, 50), "#00000080", active=False, children=[
            ui_image("Icon", (0.15, 0.5), (34, 34), "#e0115f"),
            ui_text("Count", (0.6, 0.5), (110, 44), "0", font=28)]),
        chooser_obj,
    ])
    write_json("prefabs/CatTutorial/SkinShop.json", {"objects": [root]})
    write_json("prefabs/CatTutorial/SkinStage.json", {"objects": [skin_stage()]})


def add_to_menu(objects):
    """Adds the skin chooser to the menu: its stage at the scene root, its panel on the canvas right above
    the home screen (the loading panel stays on top), and the coin counter it refreshes."""
    write_assets()
    skin_chooser_ui()
    canvas = next(o for o in objects if o.get("name") == "Canvas")
    manager = next(o for o in objects if any(c["type"] == "GameManagerCat" for c in o.get("components", [])))
    kids = canvas["children"]
    home = next(i for i, c in enumerate(kids) if c.get("name") == "HomeScreen")
    kids.insert(home + 1, {"prefab": "CatTutorial/SkinShop"})
    for c in manager["components"]:
        if c["type"] == "GameManagerCat":
            c.setdefault("fields", {})["CoinsCounter"] = "Canvas/SkinShop/Coins/Count"
    objects.append({"prefab": "CatTutorial/SkinStage"})
