"""The cat scenes' side attractions: the whack-a-mole booth, the mouse machine, the baby, the skill pads,
the boxing glove, the skill balls, the skills' effects on the granny, the skill offer panel, the
environment bar, the outdoor traffic with its row of cats and the decorative cats.

Prefabs go to content/prefabs/CatExtras/, with their animation controllers, pictures and the bee sound;
`add_cat_extras(scene, env)` places them in one cat scene and wires the manager, the cat and the granny
to them. The cat scenes (cat_content.scenes) call it once per scene.

Index of this file:
  files                    the bee sound
  assets                   animation controllers, skill pictures, the bee sound
  prefabs                  one function per prefab
  layouts                  where each environment puts its attractions (clear of the quest runs)
  add_cat_extras           the one entry point of the scene generator
"""

import math

from content_common.builders import call, canvas, comp, modal, obj, particles, rect, shape, ui_button, ui_image, ui_panel, ui_text
from content_common.writers import r, write_json, write_solid_png, write_wav

PREFABS = "CatExtras"

# files


def write_bee_buzz(rel, seconds=1.0, rate=22050):
    """A buzzing loop: a 190 Hz sawtooth with a fast wobble, 16-bit mono; whole periods so it loops."""
    samples = []
    for i in range(int(seconds * rate)):
        t = i / rate
        saw = 2.0 * ((190.0 * t) % 1.0) - 1.0
        wobble = 0.75 + 0.25 * math.sin(2 * math.pi * 24.0 * t)
        samples.append(int(9000 * saw * wobble))
    write_wav(rel, samples, rate)


# assets

ANIM_DIR = f"anim/{PREFABS}"
DOOR_ANIM = f"{ANIM_DIR}/mouse_door.json"
BABY_ANIM = f"{ANIM_DIR}/baby.json"
DECOR_CAT_ANIM = f"{ANIM_DIR}/decor_cat.json"
STREET_ANIM = f"{ANIM_DIR}/street.json"
BEE_SOUND = f"audio/{PREFABS}/bee_buzz.wav"
POP_SOUND = "audio/mole_hit.wav"
CAT_POSES = ["Idle", "Sit", "Sleep", "Wash", "Stretch"]
STREET_CATS_AFTER = 8.0  # [Units: s] the street's row of cats starts this long after the scene starts

ANIM = {
    DOOR_ANIM: {
        "name": "mouse_door",
        "parameters": [{"name": "isOpen", "type": "bool", "default": False}],
        "layers": [{"name": "Base", "defaultState": "Closed", "states": [
            {"name": "Closed", "length": 0.5}, {"name": "Open", "length": 0.5}],
            "transitions": [
                {"from": "Closed", "to": "Open", "conditions": [{"param": "isOpen", "op": "==", "value": True}]},
                {"from": "Open", "to": "Closed", "conditions": [{"param": "isOpen", "op": "==", "value": False}]}]}],
    },
    BABY_ANIM: {
        "name": "baby",
        "parameters": [{"name": "readyToRun", "type": "trigger"}, {"name": "isWalk", "type": "bool", "default": False}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "length": 2.0, "loop": True}, {"name": "GetUp", "length": 0.4},
            {"name": "Crawl", "length": 0.8, "loop": True}],
            "transitions": [
                {"from": "Any", "to": "GetUp", "conditions": [{"param": "readyToRun"}]},
                {"from": "GetUp", "to": "Crawl", "exitTime": 1.0},
                {"from": "Crawl", "to": "Idle", "conditions": [{"param": "isWalk", "op": "==", "value": False}]},
                {"from": "Idle", "to": "Crawl", "conditions": [{"param": "isWalk", "op": "==", "value": True}]}]}],
    },
    DECOR_CAT_ANIM: {
        "name": "decor_cat",
        "layers": [{"name": "Base", "defaultState": "Cat_Idle",
                    "states": [{"name": f"Cat_{p}", "length": 2.0, "loop": True} for p in CAT_POSES]}],
    },
    STREET_ANIM: {
        # The street's own timeline: its row of cats starts once, a while after the scene starts.
        "name": "street",
        "layers": [{"name": "Base", "defaultState": "Morning", "states": [
            {"name": "Morning", "length": STREET_CATS_AFTER,
             "events": [{"time": STREET_CATS_AFTER, "op": "EnableCats"}]}]}],
    },
}

# Skill numbers: 0 fire ball, 1 bee ball, 2 electric ball, 3 punch, 4 message offer with no skill.
SKILLS = [
    ("fire", (255, 120, 20), "Fire Ball", "Shoot a ball of fire at Granny. She stands in the flames for a while, then she is furious!"),
    ("bee", (250, 210, 40), "Bee Ball", "Shoot a ball of angry bees at Granny and watch her dance!"),
    ("electric", (60, 170, 255), "Electric Ball", "Shoot a ball of lightning at Granny: a shocking surprise!"),
    ("punch", (230, 60, 60), "Boxing Glove", "A spring-loaded glove: punch Granny from where you stand!"),
    ("offer", (150, 110, 220), "Support the Game", "Watch a short ad. It wins nothing: it keeps the game free."),
]
SKILL_PICTURES = [f"textures/{PREFABS}/skill_{key}.png" for key, *_ in SKILLS]
CLAIM_PICTURES = [f"textures/{PREFABS}/claim_{key}.png" for key, *_ in SKILLS]


def write_assets():
    for path, data in ANIM.items():
        write_json(path, data)
    for (key, rgb, *_), picture, claim in zip(SKILLS, SKILL_PICTURES, CLAIM_PICTURES):
        write_solid_png(picture, rgb)
        write_solid_png(claim, tuple(min(255, c + 40) for c in rgb))
    write_bee_buzz(BEE_SOUND)


# prefabs
#
# A prefab's references are paths from the scene's roots: each attraction is placed at the scene's
# root under its prefab's root name, so the paths written here hold in every scene.

MOLE_BOOTH = "MoleBooth"
MOUSE_MACHINE = "MouseMachine"
SKILL_OFFER = "SkillOffer"
MESSAGE_OFFER = "MessageOffer"
ENV_BAR = "EnvBar"
STREET = "Street"


def mole_booth_prefab(moles=4):
    """The booth faces +Z: the cat plays standing at the local origin, the moles pop up from a counter
    1 m ahead; the volume around the standing spot offers the game."""
    root = MOLE_BOOTH
    ui = f"{root}/Canvas"
    hole_xs = [-0.45 + 0.3 * i for i in range(moles)]
    holes = [obj(f"Hole{i + 1}", pos=(x, 0.76, 1.0), comps=[shape("Cylinder", "#3e2723", radius=0.1, height=0.02)],
                 children=[obj("Mole", pos=(0, 0, 0), comps=[
                     shape("Capsule", "#8d6e63", radius=0.07, height=0.2),
                     comp("BoxCollider", center=[0, 0.08, 0], size=[0.16, 0.2, 0.16]),
                     comp("Mole", game=root)])])
             for i, x in enumerate(hole_xs)]
    panel_ui = canvas("Canvas", [
        ui_button("PlayBtn", (0.5, 0.3), (220, 80), "Whack-a-Mole!", [call(root, "MoleGame", "PlayGame")],
                  color="#8e44ade6", active=False, font=24),
        modal(ui_panel("Instructions", (0.5, 0.5), (620, 320), "#1b2631f0", [
            ui_text("Title", (0.5, 0.8), (560, 60), "Whack-a-Mole", font=36, color="#f1c40f"),
            ui_text("Text", (0.5, 0.55), (560, 90), "Tap the moles as they pop up. You have 45 seconds!", font=24),
            ui_button("StartBtn", (0.5, 0.2), (240, 70), "Start", [call(root, "MoleGame", "StartGame")],
                      color="#27ae60e6"),
        ]), 1, "StartBtn"),
        ui_panel("InGame", (0.5, 0.9), (420, 70), "#00000090", [
            ui_text("ScoreTxt", (0.25, 0.5), (180, 60), "0", font=34),
            ui_text("TimerTxt", (0.75, 0.5), (180, 60), "00:45", font=34, color="#f1c40f"),
        ]),
        ui_panel("Success", (0.5, 0.6), (520, 140), "#27ae60e0", [
            ui_text("Text", (0.5, 0.5), (500, 100), "Time's up! Well whacked!", font=36)]),
    ])
    booth = obj(
        root, layer="Ignore Raycast",
        comps=[
            comp("BoxCollider", isTrigger=True, center=[0, 0.5, 0], size=[1.4, 1.0, 1.0]),
            comp("MoleGame", PlayBtn=f"{ui}/PlayBtn", TutorialPanel=f"{ui}/Instructions", InGame=f"{ui}/InGame",
                 Success=f"{ui}/Success", Moles=[f"{root}/Hole{i + 1}/Mole" for i in range(moles)],
                 Particles=f"{root}/Sparkles", ScoreTxt=f"{ui}/InGame/ScoreTxt", TimerTxt=f"{ui}/InGame/TimerTxt",
                 clipPop=POP_SOUND),
        ],
        children=[
            obj("Counter", layer="Default", pos=(0, 0.375, 1.0), comps=[
                shape("Box", "#6d4c41", size=[1.4, 0.75, 0.5]), comp("BoxCollider", size=[1.4, 0.75, 0.5])]),
            obj("Sign", pos=(0, 1.4, 1.25), comps=[shape("Box", "#f1c40f", size=[1.2, 0.3, 0.04])]),
            particles("Sparkles", "#f9e79f", pos=(0, 1.0, 1.0), loop=True),
            *holes,
            panel_ui,
        ])
    write_json(f"prefabs/{PREFABS}/MoleBooth.json", {"objects": [booth]})


def mouse_machine_prefab(mice=3):
    """The machine's pivot is 5.5 m behind its box along local z: each mouse leaves the box by running
    to the local z 6.16, just past the door."""
    root = MOUSE_MACHINE
    ui = f"{root}/Canvas"
    mouse_xs = [-0.3 + 0.3 * i for i in range(mice)]
    mouse_objs = [obj(f"Mouse{i + 1}", pos=(x, 0.0, 5.6), comps=[
        {"type": "NavMeshAgent", "enabled": False,
         "fields": {"speed": 1.6, "angularSpeed": 360, "acceleration": 12, "radius": 0.12, "height": 0.2}},
        comp("Mouse", runawayDistance=8, lookingSpeed=6),
    ], children=[
        obj("Body", pos=(0, 0.05, 0), rot=(90, 0, 0), comps=[shape("Capsule", "#95a5a6", radius=0.05, height=0.18)]),
        obj("Tail", pos=(0, 0.03, -0.14), comps=[shape("Box", "#7f8c8d", size=[0.01, 0.01, 0.12])]),
    ]) for i, x in enumerate(mouse_xs)]
    machine = obj(root, comps=[comp(
        "MouseMachine", anim=f"{root}/Box/Door", Mouse=[f"{root}/Mouse{i + 1}" for i in range(mice)],
        PlayBtn=f"{ui}/PlayBtn", TutorialPanel=f"{ui}/Instructions", InGame=f"{ui}/InGame",
        Particles=f"{root}/Box/Sparkles", TimerTxt=f"{ui}/InGame/TimerTxt")],
        children=[
            obj("Box", tag="MouseMachine", pos=(0, 0.35, 5.5), comps=[
                shape("Box", "#16a085", size=[1.2, 0.7, 0.8]), comp("BoxCollider", size=[1.2, 0.7, 0.8])],
                children=[
                    obj("Door", pos=(0, -0.2, 0.41), comps=[
                        shape("Box", "#0e6655", size=[0.8, 0.25, 0.02]), comp("Animator", controller=DOOR_ANIM)]),
                    particles("Sparkles", "#a3e4d7", pos=(0, 0.5, 0), loop=True),
                ]),
            *mouse_objs,
            canvas("Canvas", [
                ui_button("PlayBtn", (0.5, 0.3), (240, 80), "Mouse Machine!", [call(root, "MouseMachine", "PlayGame")],
                          color="#16a085e6", active=False, font=24),
                modal(ui_panel("Instructions", (0.5, 0.5), (620, 320), "#1b2631f0", [
                    ui_text("Title", (0.5, 0.8), (560, 60), "Mouse Machine", font=36, color="#1abc9c"),
                    ui_text("Text", (0.5, 0.55), (560, 90), "Let the mice out and watch them run for 45 seconds!",
                            font=24),
                    ui_button("StartBtn", (0.5, 0.2), (240, 70), "Open the door",
                              [call(root, "MouseMachine", "StartGame")], color="#27ae60e6"),
                ]), 1, "StartBtn"),
                ui_panel("InGame", (0.5, 0.9), (240, 70), "#00000090", [
                    ui_text("TimerTxt", (0.5, 0.5), (200, 60), "00:45", font=34, color="#f1c40f")]),
            ]),
        ])
    write_json(f"prefabs/{PREFABS}/MouseMachine.json", {"objects": [machine]})


def baby_prefab():
    """A crawling baby. Its body is a trigger, so a thrown item makes it cry and flies on; the cat's aim
    passes through it."""
    baby = obj("Baby", layer="Ignore Raycast", comps=[
        comp("CapsuleCollider", isTrigger=True, center=[0, 0.25, 0], radius=0.22, height=0.5),
        comp("NavMeshAgent", speed=0.4, angularSpeed=200, acceleration=3, stoppingDistance=0.1, radius=0.2, height=0.5),
        comp("Baby", animator="Baby/Model", runawayDistance=4, lookingSpeed=4),
    ], children=[
        obj("Model", comps=[comp("Animator", controller=BABY_ANIM)], children=[
            obj("Body", pos=(0, 0.18, 0), rot=(90, 0, 0), comps=[shape("Capsule", "#aed6f1", radius=0.13, height=0.36)]),
            obj("Head", pos=(0, 0.3, 0.2), comps=[shape("Sphere", "#fad7a0", radius=0.11)]),
        ]),
    ])
    write_json(f"prefabs/{PREFABS}/Baby.json", {"objects": [baby]})


def pad_prefab(name, tag, colour):
    pad = obj(name, tag=tag, layer="Ignore Raycast", comps=[
        shape("Cylinder", colour, radius=0.6, height=0.05),
        comp("BoxCollider", isTrigger=True, center=[0, 0.4, 0], size=[1.2, 0.8, 1.2]),
        comp("GunPickUp"),
    ], children=[particles("Glow", colour, pos=(0, 0.3, 0), loop=True)])
    write_json(f"prefabs/{PREFABS}/{name}.json", {"objects": [pad]})


def boxing_glove_prefab():
    """The glove the cat shows in punch mode: its arm stretches along local z from 0.2 to 6 times its
    depth and back."""
    glove = obj("BoxingGlove", active=False, pos=(0, 0.4, 0.3), comps=[
        comp("Punching", BoxStretch="Cat/BoxingGlove/Arm", PunchParticles="Cat/BoxingGlove/PunchParticles",
             dustParticles="Cat/BoxingGlove/DustParticles"),
    ], children=[
        obj("Arm", scale=(1, 1, 0.2), children=[
            obj("Spring", pos=(0, 0, 0.05), comps=[shape("Box", "#bdc3c7", size=[0.05, 0.05, 0.1])])]),
        obj("Fist", pos=(0, 0, 0.08), comps=[shape("Sphere", "#c0392b", radius=0.1)]),
        particles("PunchParticles", "#ffdd00", loop=False, duration=0.6, play_on_awake=False, pos=(0, 0, 0.6)),
        particles("DustParticles", "#d5d8dc", loop=False, duration=0.8, play_on_awake=False, pos=(0, 0, 0.6)),
    ])
    write_json(f"prefabs/{PREFABS}/BoxingGlove.json", {"objects": [glove]})


SKILL_BALLS = [("YellowBall", "#ffd400"), ("GreenBall", "#3cb371"), ("BlueBall", "#1e90ff")]


def skill_ball_prefabs():
    for name, colour in SKILL_BALLS:
        ball = obj(name, layer="Ignore Raycast", comps=[
            shape("Sphere", colour, radius=0.12), comp("SphereCollider", isTrigger=True, radius=0.12),
            comp("GunShot", speed=30)])
        write_json(f"prefabs/{PREFABS}/SkillBalls/{name}.json", {"objects": [ball]})


def granny_effects_prefab():
    """The skills' effects, a child of the granny; all hidden until a ball reaches her."""
    effects = obj("SkillEffects", pos=(0, 0.9, 0), children=[
        particles("FireEffect", "#ff6f00", active=False, duration=2.0, loop=True),
        particles("BeeParticles", "#f4d03f", active=False, duration=2.0, loop=True),
        obj("BeeSounds", active=False, comps=[
            comp("AudioSource", clip=BEE_SOUND, loop=True, playOnAwake=True, volume=0.8)]),
        particles("ElectricEffect", "#5dade2", active=False, duration=2.0, loop=True),
    ])
    write_json(f"prefabs/{PREFABS}/GrannyEffects.json", {"objects": [effects]})


def skill_offer_prefab():
    """The skill offer panel that the pads open, with one picture, claim button picture, title and
    description per skill number."""
    root = SKILL_OFFER
    panel = f"{root}/Panel"
    videos = [obj(f"Preview{i}", comps=[rect((0.25, 0.55), (220, 160)), comp("Image", color="#000000")])
              for i in range(3)]
    offer = canvas(root, [
        modal(ui_panel("Panel", (0.5, 0.5), (760, 460), "#1b2631f4", [
            ui_image("SkillImg", (0.25, 0.55), (220, 220), "#ffffff", sprite=SKILL_PICTURES[0]),
            *videos,
            ui_text("Title", (0.68, 0.8), (400, 60), SKILLS[0][2], font=36, color="#f1c40f"),
            ui_text("Description", (0.68, 0.55), (400, 140), SKILLS[0][3], font=22),
            ui_button("ClaimBtn", (0.68, 0.2), (300, 80), "Watch video to claim",
                      [call(panel, "SpecialEffect", "ClaimSkill")], color="#ffffff", font=22),
            ui_button("NoThanksBtn", (0.93, 0.92), (70, 50), "X", [call(panel, "SpecialEffect", "NoThanksBtn")],
                      color="#7f8c8de6"),
        ]), 1, "NoThanksBtn"),
    ], sort_order=8)
    offer["children"][0]["components"].append(comp(
        "SpecialEffect", isMsgOffer=False, RandomSkill=True, Skill_Img=f"{panel}/SkillImg",
        Btn_Img=f"{panel}/ClaimBtn", SkillTitle=f"{panel}/Title", SkillDescription=f"{panel}/Description",
        skills=SKILL_PICTURES, Btns=CLAIM_PICTURES, TitleTxt=[s[2] for s in SKILLS], DesTxt=[s[3] for s in SKILLS],
        SkillVideos=[f"{panel}/Preview{i}" for i in range(3)], claimBtn=f"{panel}/ClaimBtn"))
    write_json(f"prefabs/{PREFABS}/SkillOffer.json", {"objects": [offer]})


def message_offer_prefab():
    """The message-offer variant of the panel, opened from its HUD button: each opening offers the next
    of 4 (a full-screen ad, no skill), 0, 1, 2, 3 for the whole run."""
    root = MESSAGE_OFFER
    panel = f"{root}/Panel"
    offer = canvas(root, [
        modal(ui_panel("Panel", (0.5, 0.5), (760, 460), "#1b2631f4", [
            ui_image("SkillImg", (0.25, 0.55), (220, 220), "#ffffff", sprite=SKILL_PICTURES[0]),
            ui_text("Title", (0.68, 0.8), (400, 60), SKILLS[0][2], font=36, color="#f1c40f"),
            ui_text("Description", (0.68, 0.55), (400, 140), SKILLS[0][3], font=22),
            ui_button("ClaimBtn", (0.68, 0.2), (300, 80), "Watch video to claim",
                      [call(panel, "SpecialEffect", "ClaimSkill")], color="#ffffff", font=22),
            ui_button("AdsBtn", (0.68, 0.2), (300, 80), "Watch an ad",
                      [call(panel, "SpecialEffect", "ShowInterstitial")], color="#e67e22e6", font=22, active=False),
            ui_button("NoThanksBtn", (0.93, 0.92), (70, 50), "X", [call(panel, "SpecialEffect", "NoThanksBtn")],
                      color="#7f8c8de6"),
        ]), 1, "NoThanksBtn"),
        ui_button("OpenBtn", (0.96, 0.62), (80, 60), "Offer", [call(root, "PanelSwitch", "Show", panel)],
                  color="#8e44ade6", font=20),
    ], sort_order=8)
    offer["components"].append(comp("PanelSwitch"))
    offer["children"][0]["components"].append(comp(
        "SpecialEffect", isMsgOffer=True, RandomSkill=False, Skill_Img=f"{panel}/SkillImg",
        SkillTitle=f"{panel}/Title", SkillDescription=f"{panel}/Description", skills=SKILL_PICTURES,
        Btns=CLAIM_PICTURES, TitleTxt=[s[2] for s in SKILLS], DesTxt=[s[3] for s in SKILLS],
        claimBtn=f"{panel}/ClaimBtn", adsBtn=f"{panel}/AdsBtn"))
    write_json(f"prefabs/{PREFABS}/MessageOffer.json", {"objects": [offer]})


def env_bar_prefab():
    """A button that opens a bar of the three environments; each switches the scene."""
    gm = "GameManager"
    bar = canvas(ENV_BAR, [
        ui_button("ToggleBtn", (0.04, 0.8), (70, 70), "Go", [call(gm, "GameManagerCat", "ToogleEnvBar")],
                  color="#34495ee6"),
        ui_panel("Bar", (0.2, 0.8), (420, 80), "#000000a0", [
            ui_button("HomeBtn", (0.18, 0.5), (120, 60), "Home",
                      [call(gm, "GameManagerCat", "HomeMode"), call(gm, "GameManagerCat", "SwitchScene")]),
            ui_button("OfficeBtn", (0.5, 0.5), (120, 60), "Office",
                      [call(gm, "GameManagerCat", "OfficeMode"), call(gm, "GameManagerCat", "SwitchScene")]),
            ui_button("OutdoorBtn", (0.82, 0.5), (120, 60), "Outdoor",
                      [call(gm, "GameManagerCat", "OutdoorMode"), call(gm, "GameManagerCat", "SwitchScene")]),
            # The same locks as the menu: office and outdoor open after two quests (the label says so).
            ui_button("OfficeLocked", (0.5, 0.5), (120, 60), "Office: 2 quests", [], color="#7f8c8de6", font=14),
            ui_button("OutdoorLocked", (0.82, 0.5), (120, 60), "Outdoor: 2 quests", [], color="#7f8c8de6",
                      font=14),
        ]),
        obj("Locks", comps=[comp("PrefSwitch", key="Quest", minValue=2,
                                 inRange=[f"{ENV_BAR}/Bar/OfficeBtn", f"{ENV_BAR}/Bar/OutdoorBtn"],
                                 outOfRange=[f"{ENV_BAR}/Bar/OfficeLocked", f"{ENV_BAR}/Bar/OutdoorLocked"])]),
    ], sort_order=6)
    write_json(f"prefabs/{PREFABS}/EnvBar.json", {"objects": [bar]})


def decor_cat(name, pose, colour="#f5b041"):
    return obj(name, comps=[comp("Animator", controller=DECOR_CAT_ANIM), comp("CatAnim", state=pose)],
               children=[
                   obj("Body", pos=(0, 0.16, 0), rot=(90, 0, 0), comps=[shape("Capsule", colour, radius=0.11, height=0.4)]),
                   obj("Head", pos=(0, 0.28, 0.2), comps=[shape("Sphere", colour, radius=0.09)]),
               ])


def decor_cat_prefab():
    write_json(f"prefabs/{PREFABS}/DecorCat.json", {"objects": [decor_cat("DecorCat", "Idle")]})


def street_prefab(pairs=5, cats=5):
    """Two lanes of parked cars beyond the outdoor wall that fill one pair at a time, and a row of cats
    along the inner wall that arrive one by one."""
    root = STREET
    lane1 = [obj(f"CarA{i + 1}", active=False, pos=(-16 + 8 * i, 0.6, 0), comps=[
        shape("Box", ["#e74c3c", "#3498db", "#f1c40f", "#2ecc71", "#9b59b6"][i % 5], size=[3.6, 1.2, 1.7])])
        for i in range(pairs)]
    lane2 = [obj(f"CarB{i + 1}", active=False, pos=(-12 + 8 * i, 0.6, 2.5), comps=[
        shape("Box", ["#ecf0f1", "#34495e", "#e67e22", "#1abc9c", "#c0392b"][i % 5], size=[3.6, 1.2, 1.7])])
        for i in range(pairs)]
    row = []
    for i in range(cats):
        c = decor_cat(f"Cat{i + 1}", CAT_POSES[(i + 1) % len(CAT_POSES)], ["#f5b041", "#7f8c8d", "#fdfefe", "#2c3e50", "#dc7633"][i % 5])
        c["active"] = False
        c["position"] = r([0, 0, 2.0 * i])
        row.append(c)
    street = obj(root, comps=[
        comp("TrafficManager", TrafficLine1=[f"{root}/Lane1/CarA{i + 1}" for i in range(pairs)],
             TrafficLine2=[f"{root}/Lane2/CarB{i + 1}" for i in range(pairs)],
             Cat=[f"{root}/CatRow/Cat{i + 1}" for i in range(cats)], time=3),
        comp("Animator", controller=STREET_ANIM),
    ], children=[
        obj("Road", pos=(0, 0.01, 1.25), comps=[shape("Box", "#2c3e50", size=[44, 0.02, 6])]),
        obj("Lane1", children=lane1),
        obj("Lane2", children=lane2),
        # on top of the park's inner wall (x 0, 1.2 m high, from z 2 to 15 in the park) when the
        # street is placed at (0, 0, 16.5)
        obj("CatRow", pos=(0, 1.2, -12.5), children=row),
    ])
    write_json(f"prefabs/{PREFABS}/Street.json", {"objects": [street]})


def write_prefabs():
    write_assets()
    mole_booth_prefab()
    mouse_machine_prefab()
    baby_prefab()
    pad_prefab("GunPad", "GunShoks", "#00cec9")
    pad_prefab("PunchPad", "Punch", "#fd79a8")
    boxing_glove_prefab()
    skill_ball_prefabs()
    granny_effects_prefab()
    skill_offer_prefab()
    message_offer_prefab()
    env_bar_prefab()
    decor_cat_prefab()
    street_prefab()


# layouts
#
# Each spot keeps at least 2 m from every point the quest runs stand the cat or the granny on, so a
# run never walks into a booth's volume or bumps into a machine. `booth` is where the cat stands to
# play (the booth faces +Z); `machine` is the centre of the mouse box and the way its door faces.

LAYOUTS = {
    "home": dict(booth=(0.0, 2.0), machine=((3.5, -5.0), "+x"), baby=(-1.0, -6.5),
                 decor=[("SofaCat", (-10.3, 0.8, 6.6), 180, "Sleep"), ("ShelfCat", (-11.6, 2.0, -1.5), 90, "Sit")]),
    "office": dict(booth=(-4.5, 4.0), machine=((6.5, -6.0), "-x"), baby=None,
                   decor=[("TableCat", (11.5, 0.75, 4.5), 270, "Wash"), ("CabinetCat", (-13.6, 1.3, -3.0), 90, "Sleep")]),
    "outdoor": dict(booth=(-3.0, -10.0), machine=((-6.5, -13.0), "+z"), baby=None, street=(0.0, 16.5),
                    decor=[("ShedCat", (15.0, 2.6, 10.0), 200, "Stretch"), ("BenchCat", (-17.0, 0.5, 6.5), 90, "Sit")]),
}

# The facing of the mouse box's door: rotation about y, and the world direction of local +z.
DOOR_FACING = {"+z": (0, (0, 1)), "+x": (90, (1, 0)), "-z": (180, (0, -1)), "-x": (270, (-1, 0))}
MACHINE_BOX_Z = 5.5  # [Units: m] local z of the box from the machine's pivot


def scenario_points(env):
    """Where the quest runs stand the cat or the granny."""
    points = [env["start"], env["station_b"], env["granny"], env["granny_away"], env["keypos"], env["chest"]]
    points += list(env["escape_a"]) + list(env["escape_b"]) + list(env["gems"])
    return points


def check_clear(env, point, what, margin=2.0):
    px, pz = point
    for x, z in scenario_points(env):
        d = math.hypot(px - x, pz - z)
        assert d >= margin, f"{env['key']}: {what} at {point} is {d:.2f} m from the quest point {(x, z)}"


def entry_of(objects, name=None, prefab=None):
    for o in objects:
        if (name and o.get("name") == name) or (prefab and o.get("prefab") == prefab):
            return o
    raise KeyError(f"cat scene has no object {name or prefab}")


def merge_fields(entry, component, **fields):
    comps = entry.setdefault("components", [])
    for c in comps:
        if c.get("type") == component:
            c.setdefault("fields", {}).update(r(fields))
            return
    comps.append({"type": component, "fields": r(fields)})


# add_cat_extras


def add_cat_extras(scene, env):
    """Places the attractions of `env` (a layout table of the scene generator, with its "key") in
    `scene` (the scene's {"objects": [...]} or its object list) and wires the manager, the cat and the
    granny to them. Writes the prefabs it uses."""
    write_prefabs()
    objects = scene["objects"] if isinstance(scene, dict) else scene
    layout = LAYOUTS[env["key"]]

    bx, bz = layout["booth"]
    check_clear(env, (bx, bz), "the mole booth")
    objects.append({"prefab": f"{PREFABS}/MoleBooth", "position": r([bx, 0, bz]), "components": [
        {"type": "MoleGame", "fields": r({"playPosition": [bx, 0.02, bz], "exitPosition": [bx, 0.02, bz - 1.0]})}]})

    (mx, mz), facing = layout["machine"]
    check_clear(env, (mx, mz), "the mouse machine")
    turn, (fx, fz) = DOOR_FACING[facing]
    objects.append({"prefab": f"{PREFABS}/MouseMachine", "position": r([mx - fx * MACHINE_BOX_Z, 0, mz - fz * MACHINE_BOX_Z]),
                    "rotation": [0, turn, 0]})

    if layout.get("baby"):
        check_clear(env, layout["baby"], "the baby")
        objects.append({"prefab": f"{PREFABS}/Baby", "position": r([layout["baby"][0], 0, layout["baby"][1]])})

    for name, (x, y, z), turn, pose in layout["decor"]:
        objects.append({"prefab": f"{PREFABS}/DecorCat", "name": name, "position": r([x, y, z]), "rotation": [0, turn, 0],
                        "components": [{"type": "CatAnim", "fields": {"state": pose}}]})

    if layout.get("street"):
        sx, sz = layout["street"]
        objects.append({"prefab": f"{PREFABS}/Street", "position": r([sx, 0, sz])})

    # The pads: the scene's video pick-ups offer the skills.
    pickups = entry_of(objects, name="VideoPickups")
    for i, pad in enumerate(pickups.get("children", [])):
        if pad.get("tag") in ("GunShoks", "Punch"):
            kind = "GunPad" if pad["tag"] == "GunShoks" else "PunchPad"
            pickups["children"][i] = {"prefab": f"{PREFABS}/{kind}", "name": pad["name"], "position": pad["position"]}

    objects.append({"prefab": f"{PREFABS}/SkillOffer"})
    objects.append({"prefab": f"{PREFABS}/MessageOffer"})
    objects.append({"prefab": f"{PREFABS}/EnvBar"})

    cat = entry_of(objects, prefab="Shared/Cat")
    cat.setdefault("children", []).append({"prefab": f"{PREFABS}/BoxingGlove"})
    merge_fields(cat, "PlayerDetectionCat", punch="Cat/BoxingGlove",
                 yellowBall=f"{PREFABS}/SkillBalls/YellowBall", greenBall=f"{PREFABS}/SkillBalls/GreenBall",
                 blueBall=f"{PREFABS}/SkillBalls/BlueBall")

    granny = entry_of(objects, prefab="Shared/Granny")
    granny.setdefault("children", []).append({"prefab": f"{PREFABS}/GrannyEffects"})

    manager = entry_of(objects, prefab="Shared/GameManager")
    effects = "Granny/SkillEffects"
    merge_fields(manager, "GameManagerCat", SpecialEffect=f"{SKILL_OFFER}/Panel", grannyAnim="Granny/Model",
                 BeeParticles=f"{effects}/BeeParticles", BeeSounds=f"{effects}/BeeSounds",
                 fireEffect=f"{effects}/FireEffect", electricEffect=f"{effects}/ElectricEffect",
                 EnvBar=f"{ENV_BAR}/Bar")
    return scene
