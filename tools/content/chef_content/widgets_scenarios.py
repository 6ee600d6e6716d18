"""The mini-game widgets played headless: in the restaurant the countdown, the dial's limits with the
pointer and the trace held and let go; at home the broken droid giving up on its point. Paths and the
dial's place come from the same tables as the content (.widgets)."""

import math

from content_common.writers import write_scenario
from .scenarios import MODES, start_through_the_menu
from .scenes import HOME
from .shop_scenarios import into_restaurant
from .widgets import COUNTDOWN, DIAL, DIAL_GAME, DIAL_RADIUS, DIAL_SPEED, PANEL, TRACE, TRACE_GAME, TRACE_POINTS, dial_centre

DRAG_RADIUS = 60  # the pointer inside the knob's circle, so each move turns it


def _drag_to(degrees):
    cx, cy = dial_centre()
    a = math.radians(degrees)
    return [f"drag * RadialSlider {cx + DRAG_RADIUS * math.cos(a):.2f} {cy + DRAG_RADIUS * math.sin(a):.2f}", "frames 1"]


def _knob_at(degrees):
    a = math.radians(degrees)
    return f"{DIAL_RADIUS * math.cos(a):.2f} {DIAL_RADIUS * math.sin(a):.2f}"


def countdown():
    return into_restaurant(31) + [
        "",
        "# The countdown starts at 60 s each time the panel opens and reads 00:59 on its first frame.",
        f"press Canvas/HUD/GamesBtn",
        "frames 1",
        f'expect text {COUNTDOWN} "00:59"',
        'expect nolog "Timer Finished!"',
        "wait 58.9",
        f'expect text {COUNTDOWN} "00:01"',
        "wait 1.1",
        f'expect text {COUNTDOWN} "00:00"',
        "frames 3",
        f'expect text {COUNTDOWN} "00:00"',
        "# At 0 it says so every frame.",
        'expect count log "Timer Finished!" >= 3',
        "",
        "# Opened again, it starts over.",
        f"press {PANEL}/CloseBtn",
        "press Canvas/HUD/GamesBtn",
        "frames 1",
        f'expect text {COUNTDOWN} "00:59"',
    ]


def dial():
    cx, cy = dial_centre()
    steps = 100 // DIAL_SPEED
    lines = into_restaurant(32) + [
        "",
        "# The pointer rests on the knob (the top of its circle) as the panel opens; one frame a step.",
        f"pointer move {cx:g} {cy + DIAL_RADIUS:g}",
        "frames 1",
        "press Canvas/HUD/GamesBtn",
        "dt 0.05",
        "frames 2",
        "expect field * RadialSlider.value == 100",
        f'expect text {DIAL_GAME}/DialValue "VALUE : 100"',
        "pointer down",
        "",
        "# Counter-clockwise at the top stays at 100.",
    ]
    for angle in (100, 110):
        lines += _drag_to(angle)
    lines += ["expect field * RadialSlider.value == 100",
              "expect field * RadialSlider.isRotatingLeft == true",
              "",
              f"# Clockwise, {DIAL_SPEED} a step, down to 0."]
    angle = 110
    for _ in range(steps):
        angle -= 10
        lines += _drag_to(angle)
    lines += ["expect field * RadialSlider.value == 0",
              f'expect text {DIAL_GAME}/DialValue "VALUE : 0"',
              "expect field * RadialSlider.isRotatingLeft == false",
              "",
              "# At 0 it cannot be turned clockwise: the knob stays where it stopped."]
    stopped = angle
    for _ in range(3):
        angle -= 10
        lines += _drag_to(angle)
    lines += [f"expect field {DIAL}/Knob RectTransform.anchoredPosition == {_knob_at(stopped)} within 0.5",
              "expect field * RadialSlider.value == 0",
              "",
              "# Counter-clockwise again raises it."]
    angle = stopped
    for _ in range(2):
        angle += 10
        lines += _drag_to(angle)
    lines += [f"expect field * RadialSlider.value == {2 * DIAL_SPEED}",
              f"drag * RadialSlider end",
              "pointer up"]
    return lines


def trace():
    first, last = TRACE_POINTS[0], TRACE_POINTS[-2]
    return into_restaurant(33) + [
        "",
        "# The trace's tab; nothing is drawn until the pointer is held.",
        "press Canvas/HUD/GamesBtn",
        f"press {PANEL}/TraceTab",
        f"expect active {DIAL_GAME} false",
        "frames 10",
        f"expect fill {TRACE}/Shape == 0",
        f"expect field {TRACE}/Marker RectTransform.anchoredPosition == {first[0]} {first[1]}",
        "",
        "# Held, the picture fills and the marker heads round the corners; let go, both stop.",
        "pointer down",
        "wait 1",
        "pointer up",
        "frames 1",
        f"expect fill {TRACE}/Shape > 0.2",
        f"expect fill {TRACE}/Shape < 0.3",
        "expect field * DrawShapes.draw == false",
        "expect field * DrawShapes.currPoint > 1",
        "wait 1",
        f"expect fill {TRACE}/Shape < 0.3",
        "",
        "# Held long enough, the marker reaches the last corner and the trace is complete.",
        "pointer down",
        "wait 5",
        "expect field * DrawShapes.drawComplete == true",
        f"expect field * DrawShapes.currPoint == {len(TRACE_POINTS)}",
        f"expect field {TRACE}/Marker RectTransform.anchoredPosition == {TRACE_POINTS[-1][0]} {TRACE_POINTS[-1][1]}",
        f"expect fill {TRACE}/Shape > 0.9",
        "pointer up",
        "",
        "# Back on the dial's tab, holding the button draws nothing more.",
        f"press {PANEL}/DialTab",
        f"expect active {TRACE_GAME} false",
    ]


def into_home(seed):
    return start_through_the_menu(seed) + [
        f"press {MODES}/ChefHomeModeBtn", "wait 4.1", f'expect scene "{HOME["scene"]}"', "ads close",
        "pref set GameTut 1"]


def droids():
    return into_home(34) + [
        "",
        "# The broken droid (its agent is off) cannot reach its point: it picks a new one every 10 s (the",
        "# last time about a second after the scene started, when its first point lay within 2 m).",
        "wait 10.2",
        "expect field Widgets/BrokenDroid Droid.time > 9",
        "wait 1",
        "expect field Widgets/BrokenDroid Droid.time < 1",
        "",
        "# The dock's lamp has turned green, the hint has gone, and the spawner has put out a cookie.",
        "expect active Widgets/DroidDock/LampRed false",
        "expect active Widgets/DroidDock/LampGreen true",
        "expect active Canvas/HUD/GamesHint false",
        "expect field * SpawnItem._spawnTime == 4",
    ]


def outline():
    return start_through_the_menu(11) + [
        f"press {MODES}/RestaurantModeBtn", "wait 4.1", 'expect scene "Cheff n Mouse"', "ads close",
        "pref set GameTut 1",
        "",
        "# The item under the crosshair is lit, the others are not.",
        "aim Items/Plate",
        "frames 1",
        "expect enabled Items/Plate Outline true",
        "expect field Items/Plate SetOutline.Toogle == true",
        "expect enabled Items/Vase Outline false",
        "# Picked, its outline goes off.",
        "press Canvas/PlayerControlls/Actions/PickBtn",
        "wait 0.6",
        "expect enabled Mouse/HoldPoint/Plate Outline false",
    ]


def widget_scenarios():
    write_scenario("scenarios/chef_outline.scn", outline())
    write_scenario("scenarios/chef_countdown.scn", countdown())
    write_scenario("scenarios/chef_dial.scn", dial())
    write_scenario("scenarios/chef_trace.scn", trace())
    write_scenario("scenarios/chef_droids.scn", droids())
