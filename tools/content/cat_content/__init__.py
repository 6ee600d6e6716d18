"""The cat game's content: the menu and the three cat scenes, the prefabs they share (cat, granny,
manager, HUD, camera, item kinds, props), the level groups of each environment, the side attractions,
the tutorial and cut scene, the animation controllers, the cat materials with their skin textures, the
sound clips and the quest scenarios that play the scenes headless.

Modules:
  assets      animation controllers, sound clip paths, the cat material and skin textures
  prefabs     item kinds, props, cat, granny, camera, manager, HUD
  layouts     one table per environment: room, furniture, stations, gems, keys, props
  checks      every item of a layout rests where it is placed (run before anything is written)
  scenes      the three cat scenes, their level groups and the menu
  extras      the side attractions (mini-games, skill pads, skills) placed in each cat scene
  tutorial    the tutorial overlay, the opening cut scene and the menu's skin chooser
  scenarios   the quest and menu runs, generated from the same tables so positions agree
  sounds      the synthesised sound clips and music loops

Layout convention of every cat scene: the cat starts at `start` facing +Z and the camera follows it
from behind, so an item laid out in front of a standing point is in the aim from there. A "station" is
such a standing point with a row of items in front of it and a toy box to throw at; the quest scenarios
stand the cat on a station, aim at an item, pick it and throw it at the toy box (a break) or at the
granny (a hit).
"""

from .assets import ANIM, cat_material
from .checks import check_layouts
from .layouts import ENVIRONMENTS
from .prefabs import (
    ITEM_KINDS, balloon_stand_prefab, basketball_rack_prefab, camera_prefab, cat_prefab, football_stand_prefab,
    granny_prefab, hud_prefab, item_kind_prefab, manager_prefab, skill_ball_prefabs)
from .scenarios import quest_scenarios
from .scenes import build_scenes, cat_scene, level_groups, menu_scene
from .sounds import write_sounds
from content_common.poses import write_poses
from content_common.writers import write_json

NAME = "cat"


def generate():
    """Writes every file of the cat game; returns its scenes for the build list, in build order."""
    check_layouts()
    write_sounds()
    for path, data in ANIM.items():
        write_json(path, data)
    write_poses()
    for kind, kind_def in ITEM_KINDS.items():
        item_kind_prefab(kind, kind_def)
    balloon_stand_prefab()
    football_stand_prefab()
    basketball_rack_prefab()
    skill_ball_prefabs()
    cat_prefab()
    granny_prefab()
    camera_prefab()
    cat_material()
    manager_prefab()
    hud_prefab()
    for env in ENVIRONMENTS:
        level_groups(env)
        cat_scene(env)
    menu_scene()
    quest_scenarios()
    return build_scenes()
