"""The prefabs the three cat scenes share: item kinds, props, the cat, the granny, the camera, the manager
and the HUD with the tutorial."""

from content_common import icons
from content_common.writers import r, write_json
from content_common.builders import (
    audio, box_shape, call, capsule_shape, comp, cylinder_shape, modal, obj, particles, rect, solid, sphere_shape,
    ui_button, ui_image, ui_panel, ui_text)
from content_common import characters, models, poses
from .assets import GRAB_SOUNDS, GRANNY_VOICE, SKIN_TEXTURES, SND
from content_common.shell import rate_panel, wifi_button
from . import tutorial as cat_tutorial  # the tutorial's own content


# shared prefabs: item kinds
#
# Every item kind is a root tagged "Item" (or "Ball") with a collider, a physics body and ItemCat; its
# first child is the intact model. Breakable kinds have a hidden "Pieces" group. A prefab's own object
# references are paths from the scene's roots, so each placement re-states them for its own path
# (see item()).

ITEM_KINDS = {
    # name: tag, collider (box size or sphere radius), colour, breakable, extra ItemCat fields
    "Vase": dict(tag="Item", box=(0.22, 0.4, 0.22), color="#3f7fbf", breakable=True),
    "Plate": dict(tag="Item", box=(0.32, 0.06, 0.32), color="#f4f1e8", breakable=True),
    "Bottle": dict(tag="Item", box=(0.12, 0.34, 0.12), color="#2e8b57", breakable=True),
    "Mug": dict(tag="Item", box=(0.14, 0.16, 0.14), color="#d9534f", breakable=True),
    "Lamp": dict(tag="Item", box=(0.24, 0.45, 0.24), color="#f0c419", breakable=True),
    "Book": dict(tag="Item", box=(0.24, 0.06, 0.32), color="#8e44ad", breakable=False),
    "Pillow": dict(tag="Item", box=(0.4, 0.14, 0.4), color="#e67e22", breakable=False),
    "Shoe": dict(tag="Item", box=(0.14, 0.12, 0.3), color="#5d4037", breakable=False),
    "Dart": dict(tag="Item", box=(0.06, 0.06, 0.3), color="#c0392b", breakable=False,
                 fields=dict(isDart=True, rotate=True, rotate_Angle=12, HitGrannyFx=SND["dart_hit"])),
    "Football": dict(tag="Ball", sphere=0.16, color="#fafafa", breakable=False, fields=dict(isFootball=True)),
    "BasketBall": dict(tag="Ball", sphere=0.15, color="#e8772e", breakable=False),
    "GoldenTeapot": dict(tag="Item", box=(0.3, 0.26, 0.22), color="#ffd700", breakable=True, special=True),
}


# The cat game's rate-us panel in the HUD, opened from the settings panel.
HUD_RATE_PANEL = "Canvas/RateUsPanel"


def item_kind_prefab(kind, kind_def):
    tag = kind_def["tag"]
    if "sphere" in kind_def:
        radius = kind_def["sphere"]
        collider = comp("SphereCollider", radius=radius)
        size = (radius * 2,) * 3
    else:
        size = kind_def["box"]
        collider = comp("BoxCollider", size=list(size))
    model = obj("Model", comps=[models.mesh_shape(models.write_item(kind, size, kind_def["color"]))])
    fields = dict(
        t=0.5,
        speed=30,
        HitGrannyFx=SND["punch"],
        DropSoundFx=SND["item_drop"],
        BreakSound=SND["glass_break"],
        isDart=False,
        rotate=False,
        rotate_Angle=0,
        isSpecial=False,
        isFootball=False,
    )
    fields.update(kind_def.get("fields", {}))
    children = [model]
    if kind_def["breakable"]:
        sx, sy, sz = size
        shard = (sx * 0.45, max(sy * 0.3, 0.03), sz * 0.45)
        piece = models.mesh_shape(models.write_pieces(kind, shard, kind_def["color"]))
        bits = [
            obj(f"Piece{i + 1}", pos=(dx * sx * 0.6, -sy / 2 + shard[1] / 2, dz * sz * 0.6),
                rot=(0, 30 * i, 0), comps=[piece])
            for i, (dx, dz) in enumerate([(-1, -1), (1, -0.6), (-0.4, 1), (0.9, 0.9)])
        ]
        children.append(obj("Pieces", active=False, children=bits))
        fields["ItemPieces"] = f"{kind}/Pieces"
    if kind_def.get("special"):
        children.append(particles("Sparkles", "#fff6a0", loop=True, duration=2.0))
        fields["isSpecial"] = True
        fields["SpecialParticles"] = f"{kind}/Sparkles"
    root = obj(
        kind,
        tag=tag,
        comps=[collider, comp("Rigidbody", mass=0.5, useGravity=False), comp("ItemCat", **fields)],
        children=children,
    )
    write_json(f"prefabs/Shared/Items/{kind}.json", {"objects": [root]})


def item(kind, name, pos, parent="Items"):
    """A placement of an item kind. Re-states the prefab's own references for this object's path."""
    kind_def = ITEM_KINDS[kind]
    fields = {}
    if kind_def["breakable"]:
        fields["ItemPieces"] = f"{parent}/{name}/Pieces"
    if kind_def.get("special"):
        fields["SpecialParticles"] = f"{parent}/{name}/Sparkles"
    entry = {"prefab": f"Shared/Items/{kind}", "name": name, "position": r(list(pos))}
    if fields:
        entry["components"] = [{"type": "ItemCat", "fields": fields}]
    return entry


def item_half_height(kind):
    kind_def = ITEM_KINDS[kind]
    return kind_def["sphere"] if "sphere" in kind_def else kind_def["box"][1] / 2


# shared prefabs: props


def balloon_stand_prefab():
    colours = [("Red", "#e74c3c"), ("Blue", "#3498db"), ("Yellow", "#f1c40f"), ("Green", "#2ecc71")]
    models.write_obj("models/Props/Balloon.obj", models.balloon())
    balloons = [obj(n, pos=(0.3 * (i - 1.5), 0.05 * (i % 2), 0.1 * (i % 2)),
                    comps=[models.mesh_shape("models/Props/Balloon.obj", c)]) for i, (n, c) in enumerate(colours)]
    root = obj(
        "BalloonStand",
        tag="Baloons",
        comps=[
            comp("BoxCollider", isTrigger=True, center=[0, 1.4, 0], size=[0.9, 1.0, 0.9]),
            comp("Baloon", Baloons=[f"BalloonStand/Balloon/{n}" for n, _ in colours],
                 baloonObject="BalloonStand/Balloon", confettiFx="BalloonStand/Confetti"),
        ],
        children=[
            obj("Pole", pos=(0, 0.55, 0), comps=[cylinder_shape(0.03, 1.1, "#7f8c8d")]),
            obj("Balloon", pos=(0, 1.4, 0), children=balloons),
            particles("Confetti", "#ff66cc", pos=(0, 1.4, 0), play_on_awake=False, duration=1.5),
        ],
    )
    write_json("prefabs/Shared/Props/BalloonStand.json", {"objects": [root]})


def football_stand_prefab():
    post = "#ffffff"
    root = obj(
        "FootballStand",
        comps=[comp("Football", goalKeeper1="FootballStand/Keeper1", goalKeeper2="FootballStand/Keeper2")],
        children=[
            solid("LeftPost", -1.6, 0, (0.12, 1.3, 0.12), post),
            solid("RightPost", 1.6, 0, (0.12, 1.3, 0.12), post),
            obj("Crossbar", pos=(0, 1.3, 0), comps=[box_shape((3.3, 0.12, 0.12), post), comp("BoxCollider", size=[3.3, 0.12, 0.12])]),
            obj("Net", pos=(0, 0.65, 0.8), comps=[box_shape((3.2, 1.3, 0.05), "#dddddd"), comp("BoxCollider", size=[3.2, 1.3, 0.05]),
                                                  comp("NavMeshObstacle", size=[3.4, 1.3, 0.3])]),
            obj("Keeper1", pos=(-0.7, 0.45, 0.35), comps=[
                capsule_shape(0.2, 0.9, "#1f77b4"), comp("BoxCollider", size=[0.4, 0.9, 0.3]),
                comp("GoalKeeper", enabled=False, range=0.8, speed=1.6)]),
            obj("Keeper2", pos=(0.7, 0.45, 0.35), comps=[
                capsule_shape(0.2, 0.9, "#d62728"), comp("BoxCollider", size=[0.4, 0.9, 0.3]),
                comp("GoalKeeper", enabled=False, range=0.8, speed=2.0)]),
        ],
    )
    write_json("prefabs/Shared/Props/FootballStand.json", {"objects": [root]})


def basketball_rack_prefab():
    root = obj(
        "BasketBallRack",
        children=[
            solid("Pole", 0, 0, (0.12, 2.6, 0.12), "#555555"),
            obj("Board", pos=(0, 2.75, 0.05), comps=[box_shape((1.1, 0.7, 0.05), "#ffffff"), comp("BoxCollider", size=[1.1, 0.7, 0.05])]),
            obj("Hoop", pos=(0, 2.45, -0.3), comps=[
                cylinder_shape(0.25, 0.04, "#e74c3c"),
                comp("BoxCollider", isTrigger=True, size=[0.5, 0.25, 0.5]),
                comp("BasketBallRack", ConfettiFx="BasketBallRack/Hoop/Confetti")],
                children=[particles("Confetti", "#ffa500", play_on_awake=False, duration=1.5)]),
            solid("BallRack", 0.9, -0.4, (0.9, 0.5, 0.4), "#8d6e63"),
        ],
    )
    write_json("prefabs/Shared/Props/BasketBallRack.json", {"objects": [root]})


def skill_ball_prefabs():
    # The skill balls the cat arms after a rewarded video; their homing flight comes with the skills.
    for name, colour in [("YellowBall", "#ffd400"), ("GreenBall", "#3cb371"), ("BlueBall", "#1e90ff")]:
        root = obj(name, comps=[sphere_shape(0.12, colour), comp("SphereCollider", isTrigger=True, radius=0.12)],
                   layer="Ignore Raycast")
        write_json(f"prefabs/SkillBalls/{name}.json", {"objects": [root]})


# shared prefabs: the cat, the granny, the camera, the manager and the HUD

CONTROLS = "Canvas/PlayerControlls"
ACTIONS = f"{CONTROLS}/Actions"  # the action buttons, the tutorial's "other buttons"


CAT_PARTS = None


def cat_parts():
    """The cat's part objects (models written once a run)."""
    global CAT_PARTS
    if CAT_PARTS is None:
        CAT_PARTS = characters.write_parts("Cat", characters.cat_parts())
    return characters.parts_objects(CAT_PARTS, material="materials/cat.mat.json")


def cat_prefab():
    root = obj(
        "Cat",
        tag="Player",
        comps=[
            comp("CharacterController", center=[0, 0.32, 0], radius=0.25, height=0.64, stepOffset=0.25),
            comp("PlayerDetectionCat",
                 catAnim="Cat/CatModel", grandma="Granny", detectRange=14, ItemPikPos="Cat/HoldPoint",
                 ItemPikBtn=f"{ACTIONS}/PickBtn", SpecialPikBtn=f"{ACTIONS}/SpecialPickBtn",
                 ItemThrowBtn=f"{ACTIONS}/ThrowBtn", Grab_Hand=f"{ACTIONS}/Grab_Hand",
                 Attack_Hand=f"{ACTIONS}/Attack_Hand", gun_Hand=f"{ACTIONS}/gun_Hand",
                 Punch_Hand=f"{ACTIONS}/Punch_Hand", Crosshair=f"{CONTROLS}/Crosshair",
                 CatFoot="Cat/CatModel/CatFoot", CatBody="Cat/CatModel/CatBody", Fire_gun="Cat/Gun",
                 GunBtn=f"{ACTIONS}/GunBtn", PunchBtn=f"{ACTIONS}/PunchBtn", punch="Cat/Glove",
                 spawnPoint="Cat/Gun/Muzzle"),
            comp("CatMovement", moveSpeed=2.5, turnSpeed=720, jumpHeight=0.8, gravity=20, deadZone=0.1),
        ],
        children=[
            obj("HoldPoint", pos=(0, 0.45, 0.42)),
            obj("CatModel", comps=[comp("Animator", controller="anim/cat.json"),
                                   comp("PoseRig", poses=poses.CAT_POSES)], children=[
                # The parts wear the shared cat material, so the chosen skin shows on the cat; the face,
                # muzzle and paws keep their own colours. The animator's state poses the parts.
                obj("CatFoot", children=cat_parts()),
                obj("CatBody", active=False, children=[
                    obj("Body", pos=(0, 0.1, 0), rot=(0, 0, 90), comps=[capsule_shape(0.17, 0.6, "#95a5a6")]),
                    obj("Head", pos=(0.32, 0.12, 0), comps=[sphere_shape(0.14, "#95a5a6")]),
                ]),
            ]),
            obj("Gun", active=False, pos=(0.18, 0.45, 0.2), comps=[box_shape((0.08, 0.1, 0.3), "#34495e")],
                children=[obj("Muzzle", pos=(0, 0, 0.2))]),
            obj("Glove", active=False, pos=(0, 0.4, 0.35), comps=[sphere_shape(0.12, "#c0392b")]),
        ],
    )
    write_json("prefabs/Shared/Cat.json", {"objects": [root]})


def granny_prefab():
    weapons = [
        ("Bat", (0.06, 0.7, 0.06), "#8b5a2b"),
        ("Slipper", (0.1, 0.04, 0.28), "#e84393"),
        ("Broom", (0.05, 1.1, 0.05), "#c49a6c"),
        ("RollingPin", (0.06, 0.45, 0.06), "#deb887"),
    ]
    root = obj(
        "Granny",
        tag="Granny",
        comps=[
            comp("CapsuleCollider", center=[0, 0.85, 0], radius=0.35, height=1.7),
            comp("NavMeshAgent", speed=0.35, angularSpeed=240, acceleration=4, stoppingDistance=0.1, radius=0.3, height=1.7),
            comp("Granny", animator="Granny/Model", bats=[f"Granny/Model/ArmR/RightHand/{w[0]}" for w in weapons],
                 HitParticles="Granny/HitParticles", SpecialHit="Granny/SpecialHit", chasingSound="Granny/ChaseSound",
                 runawayDistance=8, lookingSpeed=5),
        ],
        children=[
            # Dress with apron, head with hair bun and glasses, arms with hands, feet: posed by the
            # animator's state on the desktop. The held weapons hang from the right hand.
            obj("Model", comps=[comp("Animator", controller="anim/granny.json"),
                                comp("PoseRig", poses=poses.PERSON_POSES)],
                children=characters.parts_objects(characters.write_parts("Granny", characters.granny_parts()),
                                                  extra_children={"ArmR": [obj("RightHand", pos=(0, -0.52, 0.03), children=[
                    obj(n, active=False, pos=(0, s[1] / 2 - 0.1, 0), comps=[box_shape(s, c)]) for n, s, c in weapons
                ])]})),
            obj("AimPoint", pos=(0, 1.4, 0)),
            particles("HitParticles", "#ffffff", active=False, pos=(0, 1.2, 0)),
            particles("SpecialHit", "#ffdd00", active=False, pos=(0, 1.2, 0), duration=1.5),
            obj("ChaseSound", active=False, comps=[comp("AudioSource", clip="audio/granny_chase_loop.wav", loop=True,
                                                        playOnAwake=True, volume=0.8)]),
            obj("Voice", comps=[comp("AudioSource", playOnAwake=False), comp("GrannyHitRandomSound", audioClips=GRANNY_VOICE)]),
        ],
    )
    write_json("prefabs/Shared/Granny.json", {"objects": [root]})


def camera_prefab():
    root = obj(
        "Main Camera",
        tag="MainCamera",
        comps=[
            comp("Camera", fieldOfView=60, nearClipPlane=0.1, farClipPlane=200),
            # Over the right shoulder: the view's centre (the crosshair) passes 0.8 m above the floor
            # beside the cat and meets it about 1.5 m ahead (a station's row of items), the cat low and
            # left in the frame. Pitch from nearly level (a granny across the room) to steeply down (an
            # item at the paws); the sphere cast keeps the camera in the room.
            comp("CameraFollow", target="Cat", offset=[0, 0.85, -2.3], lookOffset=[0, 0.8, 0], shoulder=[0.45, 0, 0],
                 smoothing=12, orbitWithLook=True, lookSensitivity=0.2, minPitch=-20, maxPitch=45, pitch=8,
                 collisionRadius=0.2),
        ],
    )
    write_json("prefabs/Shared/MainCamera.json", {"objects": [root]})



MANAGER_SOUNDS = dict(
    gemSound=SND["gem_pickup"], keySound=SND["key_pickup"], ItenGrab=GRAB_SOUNDS, BtnSound=SND["button_pop"],
    catVocal=SND["meow"], catJump=SND["cat_jump"], ItemDrop=SND["item_drop"], CatPunch=SND["punch"],
    CatDie=SND["cat_die"], punchSound=SND["punch"],
)

MANAGER_AUDIO_CHILDREN = [
    audio("FootSteps", clip=SND["footsteps_loop"], loop=True, volume=0.6),
    audio("ButtonSound"),
    audio("ItemSound"),
]


def manager_prefab():
    hud = "Canvas/HUD"
    root = obj(
        "GameManager",
        comps=[comp(
            "GameManagerCat",
            isgamePlay=True, AdInterval=80, granny="Granny", tutorialShow="Canvas/Tutorial",
            CoinsCounter=f"{hud}/Coins/Count", KeysCounter=f"{hud}/Keys/Count",
            GemsParticles="Canvas/GemsParticles", KeyParticle="Canvas/KeyParticle",
            LevelTxt=f"{hud}/LevelTxt", LevelFillBar=f"{hud}/LevelBar/Fill", MissionStatement=f"{hud}/MissionStatement",
            TargetsTxt=f"{hud}/TargetsTxt", achivedIcon=f"{hud}/Tick", LevelUp="Canvas/LevelUp",
            QuestUnlocked="Canvas/QuestUnlocked", SurvivalTxt=f"{hud}/SurvivalTxt",
            SetingAnim="Canvas/SettingsPanel", PlayerControlls=CONTROLS, Tutorial="Canvas/Tutorial",
            FailPanel="Canvas/FailPanel", HitPanel="Canvas/HitPanel", LoadingPanel="Canvas/LoadingPanel",
            fillBar="Canvas/LoadingPanel/Bar/Fill", NetworkPanel="Canvas/NetworkPanel", intyerMsg="Canvas/intyerMsg",
            EnvVideoPickups="VideoPickups",
            PromotionalPanels=[f"Canvas/Promotions/Promo{i}" for i in range(8)],
            catMat="materials/cat.mat.json", CatTex=[p for p, _ in SKIN_TEXTURES],
            FootStepsAudioSource="GameManager/FootSteps", BtnAudioSource="GameManager/ButtonSound",
            ItemAudioSource="GameManager/ItemSound", **MANAGER_SOUNDS)],
        children=MANAGER_AUDIO_CHILDREN,
    )
    write_json("prefabs/Shared/GameManager.json", {"objects": [root]})


def gm(op, *args):
    return call("GameManager", "GameManagerCat", op, *args)


def cat_op(op, *args):
    return call("Cat", "PlayerDetectionCat", op, *args)


# Every offer pays what its button says (ShowRewardedCoins: +100 coins after a video), and "Continue"
# closes it through an interstitial (showinteronclose), so the texts say exactly that.
PROMOTIONS = [
    "Watch a video: +100 coins!", "Short on coins? A video pays 100.", "100 coins for a short video!",
    "Saving for a new cat? +100 coins a video.", "Coins for the skin shop: +100.", "A video for 100 coins?",
    "Free coins: watch and collect 100.", "Fill your purse: +100 coins.",
]


def promo_panel(i):
    # Either button closes the panel (the canvas's PanelSwitch); the manager's operation does the rest.
    close = call("Canvas", "PanelSwitch", "Hide", f"Canvas/Promotions/Promo{i}")
    return modal(ui_panel(
        f"Promo{i}", (0.5, 0.5), (620, 380), "#1b2631f0",
        [
            ui_text("Title", (0.5, 0.8), (560, 60), PROMOTIONS[i], font=30),
            ui_image("Picture", (0.5, 0.52), (130, 130), "#ffffff", sprite=icons.write_picture(icons.PROMO_PICTURES[i])),
            ui_button("WatchBtn", (0.3, 0.22), (240, 70), "Video: +100 coins", [gm("ShowRewardedCoins"), close],
                      color="#27ae60e6"),
            ui_button("CloseBtn", (0.7, 0.22), (240, 70), "Continue (an ad)", [gm("showinteronclose"), close],
                      color="#7f8c8de6"),
        ],
    ), 1, "CloseBtn")


def hint_hand(name, anchor, key):
    return ui_image(name, anchor, (64, 40), "#ffffffe0", active=False, pos=(-70, -60), children=[
        ui_text("Text", (0.5, 0.5), (64, 40), key, font=18, color="#2d3436")])


def hud_prefab():
    controls = obj(
        "PlayerControlls",
        comps=[rect((0.5, 0.5), (1280, 720))],
        children=[
            obj("LookPad", comps=[rect((0.65, 0.5), (820, 720)), comp("Image", color="#00000000"),
                                  comp("TouchPad", sensitivity=1.0)]),
            obj("MoveStick", comps=[rect((0.14, 0.22), (220, 220)), comp("Image", color="#ffffff40"),
                                    comp("Joystick", handle=f"{CONTROLS}/MoveStick/Knob", radius=80, deadZone=0.1)],
                children=[ui_image("Knob", (0.5, 0.5), (90, 90), "#ffffffa0")]),
            ui_image("Crosshair", (0.5, 0.5), (26, 26), "#ffffff"),
            obj("Actions", comps=[rect((0.5, 0.5), (1280, 720))], children=[
            ui_button("PickBtn", (0.9, 0.42), (130, 130), "Pick", [cat_op("PikBox")], active=False, color="#27ae60e6"),
            ui_button("SpecialPickBtn", (0.9, 0.42), (130, 130), "Pick (video)", [cat_op("PikSpecialItem")],
                      active=False, color="#f39c12e6", font=18),
            ui_button("ThrowBtn", (0.9, 0.22), (130, 130), "Throw", [cat_op("ThrowBox")], active=False, color="#c0392be6"),
            ui_button("JumpBtn", (0.78, 0.12), (110, 110), "Jump", [call("Cat", "CatMovement", "Jump")]),
            # Clear of the bottom banner's spot at every window shape.
            ui_button("PushBtn", (0.67, 0.12), (110, 110), "Push", [cat_op("AttackCat")], color="#8e44ade6"),
            ui_button("GunBtn", (0.78, 0.36), (120, 120), "Fire", [cat_op("FireGun")], active=False, color="#e67e22e6"),
            ui_button("PunchBtn", (0.78, 0.36), (120, 120), "Punch", [cat_op("AttackPunchBtn")], active=False, color="#e74c3ce6"),
            ui_button("SettingsBtn", (0.96, 0.92), (70, 70), "||", [gm("SettingStatus", True)], color="#34495ee6"),
            # First-time hints: a hand on the button to press, saying which key does it on the desktop.
            hint_hand("Grab_Hand", (0.9, 0.42), "E"),
            hint_hand("Attack_Hand", (0.9, 0.22), "Click"),
            hint_hand("gun_Hand", (0.78, 0.36), "Click"),
            hint_hand("Punch_Hand", (0.78, 0.36), "Click"),
            ]),
        ],
    )
    hud = obj("HUD", comps=[rect((0.5, 0.5), (1280, 720))], children=[
        # Top row, right to left: pause, coins, keys; the quest bar in the middle with its count on it.
        ui_image("Coins", (0.85, 0.94), (170, 50), "#00000080", children=[
            ui_image("Icon", (0.15, 0.5), (34, 34), "#e0115f"),
            ui_text("Count", (0.6, 0.5), (110, 44), "0", font=28)]),
        ui_image("Keys", (0.72, 0.94), (150, 50), "#00000080", children=[
            ui_image("Icon", (0.17, 0.5), (34, 34), "#f1c40f"),
            ui_text("Count", (0.62, 0.5), (90, 44), "0", font=28)]),
        ui_text("LevelTxt", (0.5, 0.955), (300, 44), "Level 1", font=32),
        ui_image("LevelBar", (0.5, 0.9), (340, 20), "#00000080", children=[
            ui_image("Fill", (0.5, 0.5), (336, 16), "#2ecc71", fill=0)]),
        ui_text("TargetsTxt", (0.5, 0.9), (120, 30), "0 / 1", font=22),
        ui_image("Tick", (0.64, 0.9), (32, 32), "#2ecc71", active=False),
        ui_text("MissionStatement", (0.5, 0.845), (900, 36), "", font=24, color="#ffeaa7"),
        ui_text("SurvivalTxt", (0.1, 0.94), (200, 50), "Safe", font=32, color="#ff7675"),
    ])
    settings = ui_panel(
        "SettingsPanel", (0.5, 0.5), (520, 460), "#2c3e50f0",
        [
            ui_text("Title", (0.5, 0.88), (400, 50), "Paused", font=34),
            ui_button("ResumeBtn", (0.5, 0.66), (300, 70), "Resume", [gm("SettingStatus", False)]),
            ui_button("RetryBtn", (0.5, 0.46), (300, 70), "Retry", [gm("RetryGame")]),
            ui_button("HomeBtn", (0.5, 0.26), (300, 70), "Home", [gm("Home")]),
            ui_button("RateBtn", (0.5, 0.08), (300, 56), "Rate us", [call("Canvas", "PanelSwitch", "Show", HUD_RATE_PANEL)],
                      color="#e67e22e6"),
        ],
        comps=[comp("Animator", controller="anim/settings.json", updateMode="UnscaledTime"),
               comp("ModalPanel", priority=2, takesPointer=True, mainButton="ResumeBtn")],
    )
    root = obj(
        "Canvas",
        comps=[comp("Canvas", sortOrder=0), comp("PanelSwitch")],
        children=[
            controls,
            hud,
            particles("GemsParticles", "#e0115f", active=False, duration=1.0),
            particles("KeyParticle", "#f1c40f", active=False, duration=1.0),
            # Banners: shown one at a time, and never over a panel that waits for an answer.
            modal(ui_panel("LevelUp", (0.5, 0.62), (520, 120), "#27ae60e0",
                           [ui_text("Text", (0.5, 0.5), (500, 80), "Level Up!", font=48)]), -1, pointer=False),
            modal(ui_panel("QuestUnlocked", (0.5, 0.62), (560, 120), "#2980b9e0",
                           [ui_text("Text", (0.5, 0.5), (540, 80), "New Quest Unlocked!", font=40)]), -1, pointer=False),
            modal(ui_panel("MessagePanel", (0.5, 0.72), (760, 80), "#000000b0",
                           [ui_text("Text", (0.5, 0.5), (740, 60), "", font=28)]), -1, pointer=False),
            cat_tutorial.hud_tutorial(),  # tutorial.py: the tutorial's panels and arrows
            ui_panel("HitPanel", (0.5, 0.5), (1280, 720), "#c0392b60",
                     [ui_text("Text", (0.5, 0.6), (600, 80), "Caught!", font=56)],
                     comps=[comp("AudioSource", clip=SND["granny_laugh"], playOnAwake=True)]),  # her cackle
            modal(ui_panel("FailPanel", (0.5, 0.5), (560, 400), "#2c3e50f0", [
                ui_text("Title", (0.5, 0.85), (500, 60), "Granny caught you!", font=36),
                ui_button("RetryBtn", (0.5, 0.5), (300, 80), "Retry", [gm("RetryGame")], color="#27ae60e6"),
                ui_button("HomeBtn", (0.5, 0.25), (300, 80), "Home", [gm("Home")]),
            ]), 2, "RetryBtn"),
            settings,
            modal(ui_panel("intyerMsg", (0.5, 0.8), (620, 90), "#000000c0", [
                ui_text("Text", (0.5, 0.5), (600, 70), "An ad will show in a moment...", font=26)]), -1, pointer=False),
            obj("Promotions", comps=[rect((0.5, 0.5), (1280, 720))], children=[promo_panel(i) for i in range(8)]),
            modal(ui_panel("NetworkPanel", (0.5, 0.5), (600, 240), "#000000d0", [
                ui_text("Text", (0.5, 0.62), (560, 120), "No internet connection. Some rewards need one.", font=26),
                wifi_button(HUD_RATE_PANEL, "GrannyCat.RateUs")]),
                  -1, pointer=False),
            rate_panel(HUD_RATE_PANEL, "GrannyCat.RateUs", [call("Canvas", "PanelSwitch", "Hide", HUD_RATE_PANEL)]),
            ui_panel("LoadingPanel", (0.5, 0.5), (1280, 720), "#111111ff", [
                ui_text("Text", (0.5, 0.55), (400, 60), "Loading...", font=40),
                ui_image("Bar", (0.5, 0.4), (600, 30), "#ffffff30", children=[
                    ui_image("Fill", (0.5, 0.5), (596, 26), "#f39c12", fill=0)]),
            ]),
        ],
    )
    write_json("prefabs/Shared/HUD.json", {"objects": [icons.dress(root)]})


def tutorial_root():
    """The guided first run. The manager hides this object when a cat scene starts; the opening cut
    scene reveals it on a first run. The message panel stays outside it: quests, items and the granny
    show their messages through this component whether or not the guide is shown."""
    tut = "Canvas/Tutorial"

    def step(name, anchor, text, button=None):
        kids = [ui_text("Text", (0.5, 0.62), (640, 120), text, font=28)]
        if button:
            kids.append(ui_button("NextBtn", (0.5, 0.2), (240, 70), "OK", [call(tut, "Tutorial", button)], color="#27ae60e6"))
        panel = ui_panel(name, anchor, (700, 260), "#000000c0", kids)
        return modal(panel, 0, "NextBtn") if button else modal(panel, -1, pointer=False)

    return obj("Tutorial", comps=[rect((0.5, 0.5), (1280, 720)), comp(
        "Tutorial", granny="Granny", TutorialArrow=[f"{tut}/PickArrow", f"{tut}/ThrowArrow"],
        joyStick=f"{CONTROLS}/MoveStick", touchPad=f"{CONTROLS}/LookPad", OthersBtns=ACTIONS,
        startPanel=f"{tut}/StartPanel", instructionpanel=f"{tut}/InstructionPanel", lookPanel=f"{tut}/LookPanel",
        movePanel=f"{tut}/MovePanel", TutorialPanel="Canvas/MessagePanel", TutorialTxt="Canvas/MessagePanel/Text")],
        children=[
            step("StartPanel", (0.5, 0.5), "Granny is home. Time for some mischief!", "StartPanel"),
            step("InstructionPanel", (0.5, 0.5), "Pick things up, throw them at Granny and don't get caught!",
                 "InstructionPanel"),
            step("LookPanel", (0.5, 0.75), "Drag on the right side of the screen to look around."),
            step("MovePanel", (0.5, 0.75), "Drag the stick on the left to walk."),
            ui_image("PickArrow", (0.9, 0.42), (50, 50), "#f1c40f", active=False, pos=(0, 90),
                     children=[ui_text("Text", (0.5, 0.5), (50, 50), "Pick", font=14, color="#2d3436")]),
            ui_image("ThrowArrow", (0.9, 0.22), (50, 50), "#f1c40f", active=False, pos=(0, 90),
                     children=[ui_text("Text", (0.5, 0.5), (50, 50), "Throw", font=13, color="#2d3436")]),
        ])
