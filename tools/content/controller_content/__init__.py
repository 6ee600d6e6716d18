"""The platform character controller's level: one scene holding every piece the controller offers
(ground, ramps at 40 and 50 degrees, steps, a double-jump ledge, a moving and turning platform, a pool,
loose boxes, three loadable crates, one skill switch of each kind, a speed zone, the pickups, a jumping
pad, a teleporter, the character, the camera rig and the help overlay), its variant with on-screen
controls, the effect and hint prefabs, the animation controllers, and the scenarios that play it.

Modules:
  layout     where everything stands (read by the scenes and the scenarios alike)
  scenes     the two scenes, the prefabs and the animation controllers
  scenarios  the runs that check the level headless

The menu's button to the level comes from `menu_button`, placed by the shared menu's generator.
"""

from content_common.builders import call, comp
from content_common.builders import ui_button

from . import layout
from .scenarios import write_all as write_scenarios
from .scenes import anim_controllers, level_scene, prefabs

NAME = "controller"


def menu_button():
    """The menu's way into the level: a button that loads it through its own scene loader."""
    path = "Canvas/HomeScreen/ControllerLevelBtn"
    button = ui_button("ControllerLevelBtn", (0.08, 0.08), (200, 60), "Platformer",
                       [call(path, "LevelSceneLoader", "LoadScene", layout.LEVEL)], color="#00b894e6", font=22)
    button["components"].append(comp("LevelSceneLoader"))
    return button


def generate():
    """Writes every file of the level; returns its scenes for the build list, in build order."""
    anim_controllers()
    prefabs()
    scenes = [level_scene(mobile=False), level_scene(mobile=True)]
    write_scenarios()
    return scenes
