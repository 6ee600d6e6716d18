"""Assets the cat scenes name: animation controllers, sound clips, the cat material and its skin textures."""

from content_common.textures import tabby, write_surfaces
from content_common.writers import write_json, write_png


# animation controllers

ANIM = {
    "anim/granny.json": {
        "name": "granny",
        "parameters": [
            {"name": "MoveSpeed", "type": "float", "default": 0},
            {"name": "AngryPointingGesture", "type": "trigger"},
            {"name": "Attack", "type": "trigger"},
        ],
        "layers": [
            {
                "name": "Base",
                "defaultState": "Idle",
                "states": [
                    {"name": "Idle", "length": 2.0, "loop": True},
                    {"name": "Walk", "length": 1.2, "loop": True},
                    {"name": "Run", "length": 0.8, "loop": True},
                    {"name": "AngryPointingGesture", "length": 1.5},
                    {"name": "Attack", "length": 1.2},
                    {"name": "HitPunch", "length": 1.0},
                    {"name": "ElectricShok", "length": 3.0, "loop": True},
                    {"name": "BeesAttack", "length": 3.0, "loop": True},
                    {"name": "FireAttack", "length": 3.0, "loop": True},
                ],
                "transitions": [
                    {"from": "Any", "to": "Attack", "conditions": [{"param": "Attack"}]},
                    {"from": "Any", "to": "AngryPointingGesture", "conditions": [{"param": "AngryPointingGesture"}],
                     "canTransitionToSelf": True},
                    {"from": "Idle", "to": "Walk", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.1}]},
                    {"from": "Walk", "to": "Run", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.6}]},
                    {"from": "Run", "to": "Walk", "conditions": [{"param": "MoveSpeed", "op": "<", "value": 0.6}]},
                    {"from": "Walk", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": "<", "value": 0.1}]},
                    {"from": "Run", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": "<", "value": 0.1}]},
                    {"from": "AngryPointingGesture", "to": "Idle", "exitTime": 1.0},
                    {"from": "HitPunch", "to": "Idle", "exitTime": 1.0},
                    {"from": "ElectricShok", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.1}]},
                    {"from": "BeesAttack", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.1}]},
                    {"from": "FireAttack", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.1}]},
                ],
            }
        ],
    },
    "anim/cat.json": {
        "name": "cat",
        "parameters": [
            {"name": "grab", "type": "trigger"},
            {"name": "push", "type": "trigger"},
            {"name": "isWalking", "type": "bool", "default": False},
            {"name": "isJumping", "type": "bool", "default": False},
            {"name": "Speed", "type": "float", "default": 0},  # [m/s] the cat's pace: walk or run
        ],
        "layers": [
            {
                "name": "Base",
                "defaultState": "Idle",
                "states": [
                    {"name": "Idle", "length": 2.0, "loop": True},
                    {"name": "Walk", "length": 0.6, "loop": True},
                    {"name": "Run", "length": 0.36, "loop": True},
                    {"name": "Jump", "length": 1.0},
                    {"name": "Grab", "length": 0.5},
                    {"name": "Push", "length": 0.5},
                ],
                "transitions": [
                    {"from": "Any", "to": "Grab", "conditions": [{"param": "grab"}]},
                    {"from": "Any", "to": "Push", "conditions": [{"param": "push"}]},
                    {"from": "Idle", "to": "Jump", "conditions": [{"param": "isJumping", "op": "==", "value": True}]},
                    {"from": "Walk", "to": "Jump", "conditions": [{"param": "isJumping", "op": "==", "value": True}]},
                    {"from": "Jump", "to": "Idle", "conditions": [{"param": "isJumping", "op": "==", "value": False}]},
                    {"from": "Idle", "to": "Walk", "conditions": [{"param": "isWalking", "op": "==", "value": True}]},
                    {"from": "Walk", "to": "Idle", "conditions": [{"param": "isWalking", "op": "==", "value": False}]},
                    {"from": "Walk", "to": "Run", "conditions": [{"param": "Speed", "op": ">", "value": 1.9}]},
                    {"from": "Run", "to": "Jump", "conditions": [{"param": "isJumping", "op": "==", "value": True}]},
                    {"from": "Run", "to": "Idle", "conditions": [{"param": "isWalking", "op": "==", "value": False}]},
                    {"from": "Run", "to": "Walk", "conditions": [{"param": "Speed", "op": "<", "value": 1.7}]},
                    {"from": "Grab", "to": "Idle", "exitTime": 1.0},
                    {"from": "Push", "to": "Idle", "exitTime": 1.0},
                ],
            },
            # Weighed in while the cat holds an item (PlayerDetectionCat::CatPose): its pose holds the head up.
            {"name": "Hands", "defaultState": "Carry", "weight": 0, "states": [{"name": "Carry", "length": 1.0, "loop": True}]},
        ],
    },
    "anim/settings.json": {
        "name": "settings",
        "parameters": [{"name": "isOpen", "type": "bool", "default": False}],
        "layers": [
            {
                "name": "Base",
                "defaultState": "Closed",
                "states": [{"name": "Closed", "length": 0.5}, {"name": "Open", "length": 0.5}],
                "transitions": [
                    {"from": "Closed", "to": "Open", "conditions": [{"param": "isOpen", "op": "==", "value": True}]},
                    {"from": "Open", "to": "Closed", "conditions": [{"param": "isOpen", "op": "==", "value": False}]},
                ],
            }
        ],
    },
    "anim/chest.json": {
        "name": "chest",
        "parameters": [{"name": "openChest", "type": "trigger"}],
        "layers": [
            {
                "name": "Base",
                "defaultState": "Closed",
                "states": [{"name": "Closed", "loop": True}, {"name": "Opening", "length": 1.0}, {"name": "Open", "loop": True}],
                "transitions": [
                    {"from": "Closed", "to": "Opening", "conditions": [{"param": "openChest"}]},
                    {"from": "Opening", "to": "Open", "exitTime": 1.0},
                ],
            }
        ],
    },
}

# audio clips (synthesised by cat_content.sounds)

SND = {k: f"audio/{k}.wav" for k in [
    "balloon_pop", "button_pop", "cat_die", "cat_jump", "dart_hit", "footsteps_loop", "gem_pickup",
    "glass_break", "granny_chase_loop", "granny_laugh", "gun_shot", "item_drop", "key_pickup", "meow", "punch",
]}
GRANNY_VOICE = [f"audio/granny_angry_{i}.wav" for i in range(1, 7)]
GRAB_SOUNDS = [f"audio/item_grab_{i}.wav" for i in range(1, 4)]


SKIN_TEXTURES = [
    ("textures/cat_skin_0.png", (243, 156, 18)),
    ("textures/cat_skin_1.png", (52, 73, 94)),
    ("textures/cat_skin_2.png", (236, 240, 241)),
    ("textures/cat_skin_3.png", (142, 68, 173)),
]


def cat_material():
    write_surfaces()
    for path, rgb in SKIN_TEXTURES:
        # a tabby coat: the same hue, darker stripes
        write_png(path, tabby(rgb, tuple(int(c * 0.6) for c in rgb)))
    write_json("materials/cat.mat.json", {
        "color": "#ffffff", "mainTexture": SKIN_TEXTURES[0][0], "textures": {"_EmissionMap": SKIN_TEXTURES[0][0]}})
