"""The chef scenes' progression: the rat's home decoration (furniture, viewpoints, the decoration button,
its trigger and panel with three tabs) in the home, the opening cut scene in both scenes, the five-step
tutorial at home (TutorialManager), its second version in the restaurant (NewTutorialManager), and the
achievement panel on the shared canvas.

Both scenes' layouts come from the tables below, which the scenarios (.progress_scenarios) read too."""

import math

from content_common import icons
from content_common.builders import (box_shape, call, comp, cylinder_shape, decor, modal, obj, particles, rect,
                                     sphere_shape, ui_button, ui_image, ui_panel, ui_text)

# the decoration catalogue: id, key, list button, home object, viewpoint, price (0: a rewarded video), name
CATALOGUE = [
    (0, "bathtub", "Bathtub", "Bath_tub", "BathtubPos", 150, "Bathtub"),
    (1, "bed", "Bed", "Bed_", "BedPos", 200, "Bed"),
    (2, "sofa", "Sofa", "Sofa_", "SofaPos", 0, "Sofa"),
    (3, "safe", "Safe", "Safe_", "SafePos", 200, "Safe"),
    (4, "treadmil", "Treadmil", "Treadmil_", "TreadmilPos", 200, "Treadmill"),
    (5, "tv", "TV", "TV_", "TVPos", 0, "TV"),
    (6, "wallclock", "Wallclock", "Wallclock_", "WallclockPos", 0, "Wall clock"),
    (7, "chair", "Chair", "Chair_", "ChairPos", 100, "Chair"),
    (8, "closet", "Closet", "Closet_", "ClosetPos", 0, "Closet"),
    (9, "swords", "Swords", "Swords_", "SwordsPos", 250, "Swords"),
]

RAT_HOME = "RatHome"  # the furniture, viewpoints and the decoration button's trigger (home scene)
DECOR_UI = "DecorCanvas"  # the decoration button and panel (home scene)
DECOR_BTN = f"{DECOR_UI}/DecorBtn"
DECOR_PANEL = f"{DECOR_UI}/DecorPanel"
LISTS = f"{DECOR_PANEL}/Lists"
TABS = [("FurnitureBtn", "Furniture", "furniture_btn", "FurnitureList"),
        ("DoorBtn", "Doors", "door_btn", "DoorList"),
        ("WallBtn", "Walls", "wall_btn", "WallList")]
TAB_IN_X, TAB_OUT_X = -18, -78
NOTICE = f"{DECOR_PANEL}/NotEnoughMoney"
CUT = "CutScene"
HOME_TUTORIAL = "ChefTutorial"  # TutorialManager (home scene)
NEW_TUTORIAL = "NewTutorial"  # NewTutorialManager (restaurant)
TUTORIAL_DONE = "Canvas/TutorialDone"  # both tutorials' final panel, on the shared canvas
TUTORIAL_COINS = "Canvas/TutorialCoins"
ACHIEVEMENTS = "Canvas/AchievementManager"
AWARDS_PANEL = "Canvas/AwardsPanel"
ACHIEVEMENT_RECORDS = [
    dict(achievementID="0", achievementName="First Steps", starsReward=5),
    dict(achievementID="CompleteTutorial", achievementName="Tutorial Complete", starsReward=10),
]
CUT_SCENE_SECONDS = 8.0  # the menu's interstitial, still up when the scene loads, covers its first seconds

# The rat's home: the bedroom beyond the inner wall (x = 1), its rug marking the decoration button's
# trigger. Each item: (x, z, its parts (name, local position, shape), the viewpoint's camera position).
RUG = (3.3, -4.7, (3.4, 4.0))
FURNITURE = {
    "Bath_tub": ((2.1, -6.3), [("Tub", (0, 0.14, 0), box_shape((0.7, 0.28, 0.38), "#ecf0f1")),
                               ("Water", (0, 0.285, 0), box_shape((0.62, 0.02, 0.3), "#74b9ff"))], (2.1, 0.9, -4.9)),
    "Bed_": ((3.3, -6.3), [("Frame", (0, 0.08, 0), box_shape((0.6, 0.15, 0.8), "#8d6e63")),
                           ("Mattress", (0, 0.18, 0), box_shape((0.56, 0.06, 0.76), "#81ecec")),
                           ("Pillow", (0, 0.24, -0.28), box_shape((0.4, 0.06, 0.15), "#ffffff"))], (3.3, 1.0, -4.8)),
    "Sofa_": ((4.5, -6.3), [("Seat", (0, 0.09, 0), box_shape((0.8, 0.18, 0.32), "#e17055")),
                            ("Back", (0, 0.26, -0.13), box_shape((0.8, 0.3, 0.08), "#d35400")),
                            ("ArmL", (-0.38, 0.16, 0), box_shape((0.06, 0.16, 0.32), "#d35400")),
                            ("ArmR", (0.38, 0.16, 0), box_shape((0.06, 0.16, 0.32), "#d35400"))], (4.5, 0.9, -4.9)),
    "Safe_": ((4.7, -4.9), [("Box", (0, 0.18, 0), box_shape((0.3, 0.36, 0.3), "#2d3436")),
                            ("Dial", (-0.16, 0.22, 0), sphere_shape(0.04, "#f1c40f"))], (3.5, 0.8, -4.6)),
    "Treadmil_": ((4.6, -3.6), [("Belt", (0, 0.04, 0), box_shape((0.3, 0.06, 0.7), "#636e72")),
                                ("Post", (0, 0.25, -0.32), box_shape((0.3, 0.4, 0.04), "#b2bec3"))], (3.4, 0.9, -3.2)),
    "TV_": ((1.7, -4.3), [("Stand", (0, 0.08, 0), box_shape((0.2, 0.16, 0.5), "#4a3b2c")),
                          ("Screen", (0, 0.32, 0), box_shape((0.05, 0.3, 0.5), "#2d3436"))], (3.0, 0.9, -4.3)),
    "Wallclock_": ((1.2, -5.6), [("Face", (0, 0.9, 0), cylinder_shape(0.16, 0.04, "#ffeaa7")),
                                 ("Hand", (0.03, 0.94, 0), box_shape((0.02, 0.1, 0.02), "#2d3436"))], (2.6, 0.9, -5.6)),
    "Chair_": ((3.3, -3.4), [("Seat", (0, 0.15, 0), box_shape((0.25, 0.04, 0.25), "#a0522d")),
                             ("Back", (0, 0.28, -0.11), box_shape((0.25, 0.24, 0.03), "#a0522d")),
                             ("Legs", (0, 0.065, 0), box_shape((0.22, 0.13, 0.22), "#6e4b2a"))], (3.3, 0.8, -2.3)),
    "Closet_": ((2.3, -2.75), [("Body", (0, 0.35, 0), box_shape((0.5, 0.7, 0.28), "#935116")),
                               ("Split", (0, 0.35, 0.145), box_shape((0.01, 0.66, 0.01), "#4a3b2c"))], (2.6, 0.9, -4.1)),
    "Swords_": ((4.5, -6.8), [("BladeA", (0, 0.95, 0), box_shape((0.05, 0.6, 0.02), "#dfe6e9")),
                               ("BladeB", (0, 0.95, 0.01), box_shape((0.05, 0.6, 0.02), "#dfe6e9")),
                               ("Shield", (0, 0.95, 0.02), sphere_shape(0.1, "#c0392b"))], (4.5, 1.0, -5.3)),
}
# the swords cross; the clock's face turns to the room
PART_ROTATIONS = {("Swords_", "BladeA"): (0, 0, 40), ("Swords_", "BladeB"): (0, 0, -40), ("Wallclock_", "Face"): (0, 0, 90)}


# A viewpoint looks this far right of its item, so the item shows left of the decoration panel.
VIEW_YAW_OFFSET = 14


def look_rotation(frm, to, yaw_offset=0):
    """Euler angles (degrees: pitch, yaw, 0) that turn +Z from `frm` towards `to`, then `yaw_offset` right."""
    dx, dy, dz = (t - f for t, f in zip(to, frm))
    yaw = math.degrees(math.atan2(dx, dz)) + yaw_offset
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0)


def item_centre(home):
    (x, z), parts, _ = FURNITURE[home]
    y = sum(p[1][1] for p in parts) / len(parts)
    return (x, y, z)


def rat_home():
    items, views = [], []
    for _, _, _, home, pos, _, _ in CATALOGUE:
        (x, z), parts, eye = FURNITURE[home]
        kids = [obj(n, pos=p, rot=PART_ROTATIONS.get((home, n)), comps=[s]) for n, p, s in parts]
        items.append(obj(home, active=False, pos=(x, 0, z), children=kids))
        views.append(obj(pos, pos=eye, rot=look_rotation(eye, item_centre(home), VIEW_YAW_OFFSET)))
    rx, rz, (rw, rd) = RUG
    trigger = obj("DecorTrigger", layer="Ignore Raycast", pos=(rx, 0.5, rz), comps=[
        comp("BoxCollider", size=[rw, 1.0, rd], isTrigger=True), comp("DecorButtonTrigger", decorbtn=DECOR_BTN)],
        children=[decor("Rug", 0, -0.495, 0, (rw, 0.01, rd), "#fd79a8")])
    fields = {button: f"{DECOR_PANEL}/Lists/FurnitureList/{button}" for _, _, button, _, _, _, _ in CATALOGUE}
    fields.update({home: f"{RAT_HOME}/Furniture/{home}" for _, _, _, home, _, _, _ in CATALOGUE})
    fields.update({pos: f"{RAT_HOME}/Viewpoints/{pos}" for _, _, _, _, pos, _, _ in CATALOGUE})
    fields.update(camera_="Main Camera", notenoughmoney=NOTICE,
                  **{tab: f"{DECOR_PANEL}/Tabs/{tab}" for tab, _, _, _ in TABS},
                  scrollviews=[f"{LISTS}/{lst}" for _, _, _, lst in TABS])
    return obj(RAT_HOME, comps=[comp("RatHomeDecoration", **fields)], children=[
        obj("Furniture", children=items), obj("Viewpoints", children=views), trigger])


def decor_op(op, *args):
    return call(RAT_HOME, "RatHomeDecoration", op, *args)


def home_tutorial_op(op):
    return call("*", "TutorialManager", op)


def list_row(i, button, price, name):
    col, row = i % 2, i // 2
    anchor = (0.27 + 0.46 * col, 0.86 - 0.18 * row)
    tag = f"{price} coins" if price else "Watch video"
    colour = "#f39c12e6" if price else "#2980b9e6"
    overlay = ui_button("Buy", (0.5, 0.27), (180, 28), tag, [decor_op("buyfurniture", i)], color=colour, font=15)
    row = ui_button(button, anchor, (200, 62), name, [decor_op("justpos", i)], color="#16a085e6", font=18,
                    children=[overlay])
    row["children"][0]["components"][0] = rect((0.5, 0.74), (200, 30))  # the name above the buy overlay
    return row


def soon_list(name, entries):
    return obj(name, active=False, comps=[rect((0.5, 0.46), (440, 380))], children=[
        ui_text(f"Entry{i}", (0.5, 0.85 - 0.16 * i), (400, 40), text, font=20, color="#dfe6e9")
        for i, text in enumerate(entries)] + [
        ui_text("Soon", (0.5, 0.15), (400, 40), "More styles coming soon", font=18, color="#b2bec3")])


def decor_canvas():
    rows = [list_row(i, button, price, name) for i, _, button, _, _, price, name in CATALOGUE]
    tabs = [obj(tab, comps=[rect((0.0, 0.8 - 0.2 * i), (120, 60), (TAB_OUT_X if i == 0 else TAB_IN_X, 0)),
                            comp("Image", color="#8e44ade6"), comp("Button", onClick=[decor_op(op)])],
                children=[ui_text("Label", (0.5, 0.5), (120, 60), text, font=20)])
            for i, (tab, text, op, _) in enumerate(TABS)]
    lists = obj("Lists", comps=[rect((0.5, 0.46), (480, 420))], children=[
        obj("FurnitureList", comps=[rect((0.5, 0.5), (480, 420))], children=rows),
        soon_list("DoorList", ["Oak door", "Blue door"]),
        soon_list("WallList", ["Cream wallpaper", "Striped wallpaper"]),
    ])
    notice = modal(ui_panel("NotEnoughMoney", (0.5, 0.5), (400, 180), "#c0392bf0", [
        ui_text("Text", (0.5, 0.66), (360, 60), "Not enough coins!", font=28),
        ui_button("OkBtn", (0.5, 0.24), (160, 56), "OK", [call(DECOR_UI, "PanelSwitch", "Hide", NOTICE)],
                  color="#7f8c8de6")]), 0, "OkBtn")
    panel = ui_panel("DecorPanel", (0.8, 0.5), (500, 600), "#2c3e50e6", [
        ui_text("Title", (0.5, 0.95), (460, 44), "Decorate the rat's home", font=26),
        obj("Tabs", comps=[rect((0.0, 0.5), (1, 600))], children=tabs),
        lists,
        ui_button("DoneBtn", (0.5, 0.05), (200, 52), "Done",
                  [decor_op("closedecor"), call(DECOR_UI, "PanelSwitch", "Hide", DECOR_PANEL),
                   home_tutorial_op("finall")], color="#27ae60e6"),
        notice,
    ])
    button = ui_button("DecorBtn", (0.93, 0.56), (140, 50), "Decorate",
                       [call(DECOR_UI, "PanelSwitch", "Show", DECOR_PANEL), decor_op("furniture_btn"),
                        home_tutorial_op("fourthtutorialend")], color="#fd79a8e6", font=20, active=False)
    return obj(DECOR_UI, comps=[comp("Canvas", sortOrder=3), comp("PanelSwitch")], children=[button, panel])


# Low, left of the middle: clear of the help tip above, the stick, the action buttons, the centre
# panels and most of the decoration panel (drawn over them: the tutorial's canvas sorts below it).
STEP_ANCHOR = (0.43, 0.2)
STEP_SIZE = (580, 150)


def step_panel(name, text, buttons=(), active=False, anchor=STEP_ANCHOR):
    kids = [ui_text("Text", (0.5, 0.66 if buttons else 0.5), (STEP_SIZE[0] - 40, 80), text, font=24)]
    for i, (bname, label, calls) in enumerate(buttons):
        kids.append(ui_button(bname, (0.5 + 0.3 * (i - (len(buttons) - 1) / 2), 0.2), (200, 50), label, calls,
                              color="#27ae60e6", font=20))
    return ui_panel(name, anchor, STEP_SIZE, "#000000c8", kids, active=active)


def home_tutorial():
    """TutorialManager at home: started from the play overlay's button; ended step by step by a prank item
    used (step two), the decoration button (step four) and a furniture buy (step five)."""
    me = HOME_TUTORIAL
    op = lambda o: call(me, "TutorialManager", o)  # noqa: E731
    steps = [
        step_panel("Step1", "Welcome home! Walk with W A S D and look around with the mouse.",
                   [("NextBtn", "Next", [op("firsttutorialend")])]),
        step_panel("Step2", "Open Items (left), buy a prank and use it: throw it at the teacher!"),
        step_panel("Step3", "Great prank! The rat's home in the bedroom needs furniture.",
                   [("NextBtn", "Next", [op("thirdtutorialend")])]),
        step_panel("Step4", "Press Decorate (right) to furnish the rat's home."),
        step_panel("Step5", "Buy any piece of furniture, then press Done."),
    ]
    fields = dict(coinsparticles=TUTORIAL_COINS, decorbtn=DECOR_BTN, finaltutorial=TUTORIAL_DONE,
                  player="Mouse", playerpos=f"{me}/PlayerPos",
                  **{f"{n}tutorial": f"{me}/Step{i + 1}" for i, n in enumerate(["first", "second", "third", "fourth", "fifth"])})
    return steps, fields


def new_tutorial():
    """NewTutorialManager in the restaurant: its first child opens it, its five panels pay 50 coins each,
    and the last also finishes it (showtutorial), which unlocks the tutorial's achievements."""
    me = NEW_TUTORIAL
    op = lambda o: call(me, "NewTutorialManager", o)  # noqa: E731

    def hide(path):
        return call(me, "PanelSwitch", "Hide", path)

    texts = [
        "Welcome to the kitchen! The chef hates mice. Time for pranks.",
        "Aim at an item: its name shows under the crosshair. Press E to pick it up.",
        "Aim at the chef and left-click to throw. Every hit pays coins!",
        "After a hit the chef chases you for 20 seconds: run and hide!",
        "The Items button sells pranks: mice, cockroaches, a disco ball and more.",
    ]
    ends = ["firsttutorialend", "secondtutorialend", "thirdtutorialend", "fourthtutorialend", "fifthtutorialend"]
    names = ["Intro", "Step2", "Step3", "Step4", "Step5"]
    panels = []
    for i, (name, text, end) in enumerate(zip(names, texts, ends)):
        calls = [op(end), hide(f"{me}/{name}")] + ([op("showtutorial")] if i == 4 else [])
        panels.append(step_panel(name, text, [("NextBtn", "Next", calls)]))
    awards = step_panel("Awards", "Achievements unlocked! Open Awards (right) to claim your stars.",
                        [("OkBtn", "OK", [hide(f"{me}/Awards")])])
    fields = dict(coinsparticles=TUTORIAL_COINS, touchControlsCanvas="Canvas/PlayerControlls",
                  finaltutorial=TUTORIAL_DONE, player="Mouse", playerpos=f"{me}/PlayerPos",
                  firsttutorial=f"{me}/Awards",
                  **{f"{n}tutorial": f"{me}/Step{i + 2}" for i, n in enumerate(["second", "third", "fourth", "fifth"])})
    return panels + [awards], fields


def tutorial_root(env):
    start = (env["start"][0], 0.02, env["start"][1])
    if env["key"] == "home":
        name, kind, (panels, fields) = HOME_TUTORIAL, "TutorialManager", home_tutorial()
    else:
        name, kind, (panels, fields) = NEW_TUTORIAL, "NewTutorialManager", new_tutorial()
    return obj(name, comps=[comp("Canvas", sortOrder=2), comp("PanelSwitch"), comp(kind, **fields)],
               children=panels + [obj("PlayerPos", pos=start)])


CAPTIONS = {"home": "The teacher is home... and a little cat moves in. Time for pranks!",
            "restaurant": "A busy kitchen, a grumpy chef... and one hungry mouse."}
# the cut scene's establishing shot: from the far corner over the room
CUT_CAMERA = {"home": ((6.0, 2.6, 3.5), (-4.0, 0.3, -4.5)), "restaurant": ((-8.0, 2.4, -6.0), (1.2, 0.5, 0.8))}


def cut_scene(env):
    eye, at = CUT_CAMERA[env["key"]]
    tutorial = HOME_TUTORIAL if env["key"] == "home" else NEW_TUTORIAL
    screen = obj("Screen", active=False, comps=[comp("Canvas", sortOrder=20)], children=[
        ui_text("Caption", (0.5, 0.82), (900, 50), CAPTIONS[env["key"]], font=28),
        ui_button("SkipBtn", (0.88, 0.1), (220, 60), "Skip (video)", [call(CUT, "CutSceneManager", "skipcutscene")],
                  color="#34495ee6", font=20),
    ])
    cam = obj("CutCam", active=False, pos=eye, rot=look_rotation(eye, at), children=[
        obj("Lens", tag="MainCamera", comps=[comp("Camera", fieldOfView=55, nearClipPlane=0.1, farClipPlane=200,
                                                  clearColor=env["sky"])])])
    return obj(CUT, comps=[comp(
        "CutSceneManager", canvasui="Canvas", touchControlsCanvas="Canvas/PlayerControlls",
        thirdpersoncamera="Main Camera", thirdperson="Mouse/Model", maincamera=f"{CUT}/CutCam/Lens",
        tutorialmanager=tutorial, cutCam=f"{CUT}/CutCam", cutscenecanvas=f"{CUT}/Screen",
        cutSceneSeconds=CUT_SCENE_SECONDS)], children=[cam, screen])


def scene_objects(env):
    """The objects a chef scene adds for its progression, after the canvas."""
    objects = [icons.dress(tutorial_root(env))]
    if env["key"] == "home":
        objects += [rat_home(), icons.dress(decor_canvas())]
    return objects + [icons.dress(cut_scene(env))]


def achievement_rows():
    rows = []
    for i, record in enumerate(ACHIEVEMENT_RECORDS):
        path = f"{AWARDS_PANEL}/Row{i}"
        rows.append(obj(f"Row{i}", comps=[rect((0.5, 0.68 - 0.2 * i), (520, 70)), comp("Image", color="#34495ee6"),
                                          comp("AchievementUI", data=i, claimButton=f"{path}/ClaimBtn")], children=[
            ui_text("Name", (0.3, 0.5), (280, 40), record["achievementName"], font=24),
            ui_text("Stars", (0.62, 0.5), (110, 40), f"{record['starsReward']} stars", font=20, color="#ffeaa7"),
            ui_button("ClaimBtn", (0.86, 0.5), (120, 50), "Claim", [call(path, "AchievementUI", "OnClaimClicked")],
                      color="#27ae60e6", font=20)]))
    return rows


def canvas_children():
    """The shared canvas's share: the tutorials' final panel and coin burst, the achievements."""
    hide = lambda path: call("Canvas", "PanelSwitch", "Hide", path)  # noqa: E731
    done = modal(ui_panel("TutorialDone", (0.5, 0.5), (560, 220), "#27ae60f0", [
        ui_text("Text", (0.5, 0.66), (520, 80), "Tutorial complete! Have fun pranking.", font=28),
        ui_button("OkBtn", (0.5, 0.22), (180, 56), "Play!",
                  # the restaurant's tutorial gives the controls back here
                  [call("*", "NewTutorialManager", "finall"), hide(TUTORIAL_DONE)], color="#2d6cdfe6")]), 0, "OkBtn")
    awards = ui_panel("AwardsPanel", (0.5, 0.5), (600, 440), "#2c3e50f0", [
        ui_text("Title", (0.5, 0.9), (560, 50), "Achievements", font=32),
        ui_text("StarsLabel", (0.4, 0.2), (200, 40), "Stars:", font=24),
        ui_text("Stars", (0.58, 0.2), (100, 40), "0", font=28, color="#f1c40f"),
        ui_button("CloseBtn", (0.5, 0.07), (180, 50), "Close", [hide(AWARDS_PANEL)], color="#7f8c8de6", font=20),
    ] + achievement_rows())
    return [
        particles("TutorialCoins", "#f1c40f", active=False, duration=1.0),
        done,
        obj("AchievementManager", comps=[comp("AchievementManager", allAchievements=ACHIEVEMENT_RECORDS,
                                              totalStars=0, starstext=f"{AWARDS_PANEL}/Stars")]),
        awards,
    ]


def hud_buttons():
    return [ui_button("AwardsBtn", (0.93, 0.64), (140, 50), "Awards",
                      [call("Canvas", "PanelSwitch", "Show", AWARDS_PANEL)], color="#f1c40fe6", font=20)]
