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
  shop       the prank item table, the look and cat choosers, the mouse skin stations and kittens
  prank_scenarios  the prank loop played through both scenes
  progress   the home decoration, the cut scene, both tutorials and the achievements
  progress_scenarios  those played headless
  prank      the prank loop's pieces: the mouse's interactions, the opponent's AI, items, side characters
  activities the poop and pee buttons, the cars, drum kit, stage, treadmill, gift boxes and door
  activity_scenarios  the poop and pee buttons, the cars and the activity spots played in the home
  scenarios  the menu flow, the manager through `call` and the play flow, on the real scenes
  widgets    the mini-games panel (dial, trace, countdown), outlines, the spawner, billboards, droids
  widgets_scenarios  the widgets played headless
"""

from .activities import write_activity_assets
from .activity_scenarios import activity_scenarios
from .assets import write_assets
from .prank import write_prank_assets
from .shop import write_kitten_anim, write_shop_assets
from .hud import hud_prefab
from .prank_scenarios import prank_scenarios
from .progress_scenarios import progress_scenarios
from .scenarios import chef_scenarios
from .shop_scenarios import shop_scenarios
from .scenes import BUILD_ENTRIES, CHEF_SCENES, chef_scene
from .widgets import write_cookie_prefab
from .widgets_scenarios import widget_scenarios

NAME = "chef"


def generate():
    """Writes every file of the chef game; returns its scenes for the build list, in build order."""
    write_assets()
    write_prank_assets()
    write_shop_assets()
    write_kitten_anim()
    write_activity_assets()
    write_cookie_prefab()
    hud_prefab()
    for env in CHEF_SCENES:
        chef_scene(env)
    chef_scenarios()
    shop_scenarios()
    prank_scenarios()
    activity_scenarios()
    progress_scenarios()
    widget_scenarios()
    return list(BUILD_ENTRIES)
