"""Assets the chef scenes name: the opponent's animation controller, the player's material with its skin
textures, and the sound clips of the chef manager (its own, from .sounds, and the shared ones by path)."""

from content_common.writers import write_json, write_solid_png
from .sounds import clip, write_sounds

# Clips of the shared sound set (written by the cat package's sounds until they have a shared home).
SND = {k: f"audio/{k}.wav" for k in [
    "button_pop", "cat_die", "cat_jump", "footsteps_loop", "gem_pickup", "item_drop", "key_pickup", "punch",
]}
GRAB_SOUNDS = [f"audio/item_grab_{i}.wav" for i in range(1, 4)]

# The opponent's special-prank reactions: each effect sets its trigger (bees play their state by name)
# and the state runs until the effect ends.
EFFECT_TRIGGERS = ["FireAttack", "ElectricShok", "Tornado", "Disco"]

# The AI's own triggers: the angry gesture, the catch and the prank reactions (Tornado and FireAttack
# are effect triggers too). Each plays once and returns to standing.
REACTION_TRIGGERS = ["AngryPointingGesture", "Attack", "ScaredByAnimal", "Electric", "IdleMusic"]

CHEF_ANIM = {
    "name": "chef",
    "parameters": [{"name": "MoveSpeed", "type": "float", "default": 0}]
    + [{"name": t, "type": "trigger"} for t in EFFECT_TRIGGERS + REACTION_TRIGGERS],
    "layers": [
        {
            "name": "Base",
            "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 2.0, "loop": True}, {"name": "Walk", "length": 1.2, "loop": True},
                       {"name": "BeesAttack", "length": 4.1, "loop": True}]
            + [{"name": t, "length": 4.0, "loop": True} for t in EFFECT_TRIGGERS]
            + [{"name": t, "length": 1.5} for t in REACTION_TRIGGERS]
            + [{"name": "Run", "length": 0.8, "loop": True}],
            "transitions": [{"from": "Any", "to": t, "conditions": [{"param": t}], "canTransitionToSelf": True}
                            for t in EFFECT_TRIGGERS + REACTION_TRIGGERS]
            + [{"from": t, "to": "Idle", "exitTime": 1.0} for t in REACTION_TRIGGERS if t != "Attack"]
            + [
                {"from": "Walk", "to": "Run", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 1.0}]},
                {"from": "Run", "to": "Walk", "conditions": [{"param": "MoveSpeed", "op": "<", "value": 1.0}]},
                {"from": "Idle", "to": "Walk", "conditions": [{"param": "MoveSpeed", "op": ">", "value": 0.1}]},
                {"from": "Walk", "to": "Idle", "conditions": [{"param": "MoveSpeed", "op": "<", "value": 0.1}]},
            ],
        }
    ],
}

CHEF_ANIM_PATH = "anim/Chef/chef.json"

# The player's skins: one texture per skin button of the skin panel.
PLAYER_SKINS = [
    ("textures/Chef/mouse_skin_0.png", (149, 165, 166)),
    ("textures/Chef/mouse_skin_1.png", (121, 85, 72)),
    ("textures/Chef/mouse_skin_2.png", (236, 240, 241)),
    ("textures/Chef/mouse_skin_3.png", (244, 143, 177)),
]
PLAYER_MATERIAL = "materials/Chef/mouse.mat.json"

MANAGER_SOUNDS = dict(
    gemSound=SND["gem_pickup"], keySound=SND["key_pickup"], BtnSound=SND["button_pop"], ItemThrow=clip("whoosh"),
    SlapAudio=clip("slap"), laughSound=clip("laugh"), catJump=SND["cat_jump"], ItemDrop=SND["item_drop"],
    CatPunch=SND["punch"], CatDie=SND["cat_die"], punchSound=SND["punch"], ItenGrab=GRAB_SOUNDS,
)
OPPONENT_VOICE = [clip(f"chef_angry_{i}") for i in range(1, 7)]
BEES_LOOP = clip("bees_loop")
FIRE_LOOP = clip("fire_loop")
ELECTRIC_LOOP = clip("electric_loop")
LAUGH = clip("chef_laugh")
FOOTSTEPS_LOOP = SND["footsteps_loop"]


def write_assets():
    write_sounds()
    write_json(CHEF_ANIM_PATH, CHEF_ANIM)
    for path, rgb in PLAYER_SKINS:
        write_solid_png(path, rgb)
    write_json(PLAYER_MATERIAL, {"color": "#ffffff", "mainTexture": PLAYER_SKINS[0][0],
                                 "textures": {"_EmissionMap": PLAYER_SKINS[0][0]}})
