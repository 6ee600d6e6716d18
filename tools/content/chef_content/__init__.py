"""The chef-and-mouse game's content: the restaurant ("Cheff n Mouse") and home ("Cat Cheff Game")
scenes, the canvas they share (HUD, play controls and every panel the manager opens), the opponent's
animation controller, the player's material with its skins, and the scenarios that play the scenes
headless. The menu's chef modes are written with the menu (cat_content.scenes, until the menu has a
package of its own).

Modules:
  assets     the opponent's controller, the player's material and skins, the manager's sound clips
  sounds     the chef scenes' own clips: laugh, slap, whoosh, the bees' buzz, the chef's cries
  hud        the canvas and the play manager that refers to it
  scenes     the two scenes: room, player, opponent with its looks and effects, camera
  scenarios  the menu flow, the manager through `call` and the play flow, on the real scenes

The opponent's AI and the mouse's interactions come with the prank loop; until then the opponent stands
in its kitchen and the mouse at its start.
"""

from .assets import write_assets
from .hud import hud_prefab
from .scenarios import chef_scenarios
from .scenes import BUILD_ENTRIES, CHEF_SCENES, chef_scene

NAME = "chef"


def generate():
    """Writes every file of the chef game; returns its scenes for the build list, in build order."""
    write_assets()
    hud_prefab()
    for env in CHEF_SCENES:
        chef_scene(env)
    chef_scenarios()
    return list(BUILD_ENTRIES)
