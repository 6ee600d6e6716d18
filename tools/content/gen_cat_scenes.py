#!/usr/bin/env python3
"""Writes the cat game's content: the build list, the menu and the three cat scenes, the prefabs they
share (cat, granny, manager, HUD, camera, item kinds, props), the level groups of each environment,
the animation controllers, the cat material with its skin textures, and the quest scenarios that play
the scenes headless.

Python 3 standard library only; deterministic. Run it after changing it and commit both:

    python3 tools/content/gen_cat_scenes.py

Modules (tools/content/cat_content/):
  writers, builders   json, text and png files; objects, components, UI widgets, solid boxes
  assets              animation controllers, sound clips, the cat material and skin textures
  prefabs             item kinds, props, cat, granny, camera, manager, HUD and tutorial
  layouts             one table per environment: room, furniture, stations, gems, keys, props
  scenes              the three cat scenes, their level groups, the menu and the build list
  scenarios           the quest and menu runs, generated from the same tables so positions agree

Layout convention of every cat scene: the cat starts at `start` facing +Z and the camera follows it
from behind, so an item laid out in front of a standing point is in the aim from there. A "station" is
such a standing point with a row of items in front of it and a toy box to throw at; the quest scenarios
stand the cat on a station, aim at an item, pick it and throw it at the toy box (a break) or at the
granny (a hit).
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from cat_content.writers import write_json  # noqa: E402
from cat_content.assets import ANIM, cat_material  # noqa: E402
from cat_content.prefabs import (  # noqa: E402
    ITEM_KINDS, balloon_stand_prefab, basketball_rack_prefab, camera_prefab, cat_prefab, football_stand_prefab,
    granny_prefab, hud_prefab, item_kind_prefab, manager_prefab, skill_ball_prefabs)
from cat_content.checks import check_layouts  # noqa: E402
from cat_content.layouts import ENVIRONMENTS  # noqa: E402
from cat_content.scenes import build_list, cat_scene, level_groups, menu_scene, startup_if_missing  # noqa: E402
from cat_content.scenarios import quest_scenarios  # noqa: E402


def main():
    check_layouts()
    for path, data in ANIM.items():
        write_json(path, data)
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
    startup_if_missing()
    build_list()
    quest_scenarios()


if __name__ == "__main__":
    main()
