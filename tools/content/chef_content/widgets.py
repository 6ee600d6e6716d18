"""The chef scenes' mini-game widgets and small behaviours: the mini-games panel (a dial, a shape to trace
by holding the pointer, a one-minute countdown) opened from the HUD's Games button, a hint that switches
itself off, item outlines for the aim, a cookie spawner with its sign and puff, wandering droids (one of
them broken: its agent is off, so it gives up on its point every 10 s) with their dock, whose lamp turns
from red to green, at home only (their random walks would move every later draw of the restaurant's
seeded run), and the car camera tuning on each parked car."""

import math

from content_common import icons
from content_common.builders import call, comp, cylinder_shape, obj, particles, rect, sphere_shape, ui_button, ui_image, ui_panel, ui_text, box_shape, decor, modal
from content_common.writers import write_json
from . import prank

PANEL = "Canvas/MiniGames"
DIAL_GAME = f"{PANEL}/DialGame"
TRACE_GAME = f"{PANEL}/TraceGame"
DIAL = f"{DIAL_GAME}/Dial"
TRACE = f"{TRACE_GAME}/Trace"
COUNTDOWN = f"{PANEL}/Countdown"
COOKIE_PREFAB = "Chef/Cookie"

# The panel's place on the reference screen, and each widget's anchor in it: the scenarios work the
# dial's centre out of these.
PANEL_SIZE = (1000, 520)
DIAL_ANCHOR = (0.2, 0.52)
DIAL_RADIUS = 90
DIAL_SPEED = 2  # value per 0.05 s step while the knob turns
TRACE_SIZE = 240
# The square's corners, from bottom-left round, back to the start.
TRACE_POINTS = [(-100, -100), (-100, 100), (100, 100), (100, -100), (-100, -100)]
COUNTDOWN_SECONDS = 60


def dial_centre():
    """The dial's centre in reference pixels from the bottom-left of a 1280 x 720 screen."""
    w, h = PANEL_SIZE
    return (640 - w / 2 + DIAL_ANCHOR[0] * w, 360 - h / 2 + DIAL_ANCHOR[1] * h)


def hide(path):
    return call("Canvas", "PanelSwitch", "Hide", path)


def show(path):
    return call("Canvas", "PanelSwitch", "Show", path)


def hud_buttons():
    """The HUD's Games button and the hint beside it that goes after 8 s (ObjectOff)."""
    hint = ui_text("GamesHint", (0.76, 0.545), (260, 50), "Games: a dial, a shape and a countdown", font=18,
                   color="#ffeaa7")
    hint["components"].append(comp("ObjectOff", timer=8.0))
    return [ui_button("GamesBtn", (0.93, 0.545), (140, 50), "Games", [show(PANEL)], color="#0097e6e6", font=20), hint]


def _square_picture(n=128):
    c = icons.Canvas(n)
    c.fill(icons.ring(icons.box(0.5, 0.5, 0.42, 0.42, 0.02), 0.03), "#ffffff")
    return c


def trace():
    art = icons._write(icons.path("trace_square"), _square_picture)
    points = [ui_image(f"P{i}", (0.5, 0.5), (18, 18), "#dfe6e9", pos=p) for i, p in enumerate(TRACE_POINTS)]
    return obj("Trace", comps=[rect((0.45, 0.5), (TRACE_SIZE, TRACE_SIZE)), comp(
        "DrawShapes", linkedPoints=[f"{TRACE}/P{i}" for i in range(len(TRACE_POINTS))], moveSpeed=0.25,
        Marker=f"{TRACE}/Marker", ShapeDraw=f"{TRACE}/Shape")], children=[
        ui_image("Guide", (0.5, 0.5), (220, 220), "#ffffff30", sprite=art),
        ui_image("Shape", (0.5, 0.5), (220, 220), "#fdcb6e", fill=0, sprite=art)] + points + [
        ui_image("Marker", (0.5, 0.5), (26, 26), "#e17055", pos=TRACE_POINTS[0])])


def dial():
    # The knob is the dial's first child; it starts at the top of its circle.
    return obj("Dial", comps=[rect(DIAL_ANCHOR, (220, 220)), comp("Image", color="#ffffff", sprite=icons.write_icon("stick")),
                              comp("RadialSlider", valueInfoText=f"{DIAL_GAME}/DialValue", maxValue=100,
                                   valueChangeSpeed=DIAL_SPEED, radius=DIAL_RADIUS)], children=[
        ui_image("Knob", (0.5, 0.5), (56, 56), "#ffffff", pos=(0, DIAL_RADIUS), sprite=icons.write_icon("knob"))])


def canvas_children():
    """The mini-games panel: it takes the pointer while it is up, so the mouse turns the dial and traces.
    The dial and the trace are tabs, one at a time, since the trace draws wherever the button is held."""
    countdown = ui_text("Countdown", (0.85, 0.5), (200, 80), "01:00", font=56, color="#ffeaa7")
    countdown["components"].append(comp("CountdownTimer", startTime=COUNTDOWN_SECONDS, timerText=COUNTDOWN))
    tab = lambda game: [show(game), hide(TRACE_GAME if game == DIAL_GAME else DIAL_GAME)]  # noqa: E731
    dial_game = obj("DialGame", comps=[rect((0.5, 0.5), PANEL_SIZE)], children=[
        dial(),
        ui_text("DialValue", (DIAL_ANCHOR[0], 0.16), (260, 40), "", font=24),
        ui_text("DialHint", (0.47, 0.5), (260, 100), "Drag the knob round: anticlockwise raises, clockwise lowers",
                font=20, color="#b2bec3"),
    ])
    trace_game = obj("TraceGame", active=False, comps=[rect((0.5, 0.5), PANEL_SIZE)], children=[
        trace(),
        ui_text("TraceHint", (0.45, 0.16), (420, 40), "Hold the button down to trace the square", font=20,
                color="#b2bec3"),
    ])
    return [modal(ui_panel("MiniGames", (0.5, 0.5), PANEL_SIZE, "#1e272ef0", [
        ui_text("Title", (0.5, 0.84), (400, 50), "Mini games", font=34),
        ui_button("DialTab", (0.12, 0.84), (140, 50), "Dial", tab(DIAL_GAME), color="#0097e6e6", font=20),
        ui_button("TraceTab", (0.28, 0.84), (140, 50), "Trace", tab(TRACE_GAME), color="#e1b12ce6", font=20),
        dial_game,
        trace_game,
        ui_text("CountdownLabel", (0.85, 0.64), (200, 40), "Time left", font=22, color="#b2bec3"),
        countdown,
        ui_button("CloseBtn", (0.5, 0.09), (220, 56), "Close", [hide(PANEL)], color="#7f8c8de6"),
    ]), 0, "CloseBtn")]


def outline_components():
    """What makes an item light up under the aim: its outline, off, and the switch the aim calls."""
    return [comp("Outline", enabled=False, outlineColor="#ffeb3b", outlineWidth=0.025), comp("SetOutline")]


def car_components():
    """The toy cars' tuning: their chase camera close behind (they are mouse-sized) and their top speed."""
    return [comp("CarCameraTuning", TPS_Distance=1.6, TPS_Height=0.7, Max_Speed=3.0)]


def write_cookie_prefab():
    cookie = prank.item("Cookie", (0, 0, 0), (0.18, 0.06, 0.18), "#d35400", False, {})
    puff = particles("Puff", "#ffeaa7", duration=0.8)
    puff["components"].append(comp("DestroyByTime", TimeToDestroy=1.0))
    cookie["children"].append(puff)
    write_json(f"prefabs/{COOKIE_PREFAB}.json", {"objects": [cookie]})


def droid(name, pos, colour, broken=False):
    agent = comp("NavMeshAgent", enabled=not broken, speed=0.35, angularSpeed=240, acceleration=4, radius=0.2,
                 height=0.6)
    return obj(name, pos=pos, comps=[agent, comp("Droid", runawayDistance=4.0, lookingSpeed=6.0)], children=[
        obj("Body", pos=(0, 0.22, 0), comps=[cylinder_shape(0.16, 0.36, colour)]),
        obj("Head", pos=(0, 0.46, 0), comps=[sphere_shape(0.13, "#dfe6e9")]),
        obj("Eye", pos=(0, 0.48, 0.11), comps=[sphere_shape(0.04, "#e84118" if broken else "#00a8ff")]),
    ])


# Offsets from the player's start (x, z): the spawner, the droids and their dock.
SPAWNER_AT = (-2.2, 2.4)
DROIDS = [("Droid1", (-2.5, -1.5), "#7f8fa6", False), ("Droid2", (2.5, -2.0), "#487eb0", False),
          ("BrokenDroid", (4.0, -1.0), "#718093", True)]
DOCK_AT = (4.0, -2.2)


def room_objects(env):
    sx, sz = env["start"]
    px, pz = sx + SPAWNER_AT[0], sz + SPAWNER_AT[1]
    spawner = obj("CookieSpawner", pos=(px, 0.04, pz), comps=[comp("SpawnItem", Item=COOKIE_PREFAB, _spawnTime=1.0)],
                  children=[decor("Plate", 0, -0.03, 0, (0.5, 0.02, 0.5), "#f5f6fa")])
    sign = obj("CookieSign", pos=(px, 1.1, pz), comps=[comp("FaceCamera")], children=[
        decor("Board", 0, 0, 0, (0.7, 0.3, 0.02), "#e1b12c"), decor("Cookie", 0, 0, -0.02, (0.16, 0.16, 0.01), "#d35400")])
    droids = [droid(name, (sx + dx, 0, sz + dz), colour, broken) for name, (dx, dz), colour, broken in DROIDS]
    if env["key"] != "home":
        return [obj("Widgets", children=[spawner, sign])]
    dx, dz = DOCK_AT
    dock = obj("DroidDock", pos=(sx + dx, 0, sz + dz), comps=[
        comp("FirstObjOffNextOn", firstobj="Widgets/DroidDock/LampRed", nextobj="Widgets/DroidDock/LampGreen", timer=5.0)],
        children=[decor("Base", 0, 0.05, 0, (0.6, 0.1, 0.6), "#353b48"),
                  obj("LampRed", pos=(0, 0.4, 0), comps=[sphere_shape(0.08, "#e84118")]),
                  obj("LampGreen", active=False, pos=(0, 0.4, 0), comps=[sphere_shape(0.08, "#4cd137")]),
                  decor("Post", 0, 0.2, 0, (0.04, 0.3, 0.04), "#7f8fa6")])
    return [obj("Widgets", children=[spawner, sign] + droids + [dock])]
