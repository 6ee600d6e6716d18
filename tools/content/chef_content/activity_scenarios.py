"""The poop and pee buttons and the activity spots played headless in the home scene: the stock running
out and surviving a reload, a refill by video, a press during an action, each spot's run and rest, the
gift box's food, a car driven and left, and a bad stored car index. Paths come from .activities."""

from content_common.writers import write_scenario
from .activities import CAR_CONTROLS, CAR_PANEL, CARDIO_OVERLAY, CARDIO_PANEL, DRUM_PANEL, POOP_PEE, SPOTS, STAGE_PANEL
from .prank import LAYOUT
from .scenarios import start_through_the_menu
from .scenes import HOME

HOME_SPOTS = SPOTS["home"]
HOME_CARS = LAYOUT["home"]["cars"]


def into_home(seed):
    return start_through_the_menu(seed) + [
        "press Canvas/HomeScreen/ModeGroups/CatMousemode/ChefHomeModeBtn",
        "wait 4.1",
        f'expect scene "{HOME["scene"]}"',
        "ads close",
        "pref set GameTut 1",
    ]


def walk_to(x, z):
    return [f"teleport Mouse {x:g} 0.02 {z:g}", "wait 0.2"]


def poop_pee():
    b = POOP_PEE
    lines = into_home(31) + [
        "",
        "# A fresh install: three of each, no video buttons.",
        f'expect text {b}/PoopCount "3"',
        f'expect text {b}/PeeCount "3"',
        f"expect active {b}/PoopAdBtn false",
        f"expect active {b}/PeeAdBtn false",
        f"expect fill {b}/PoopBar/Fill == 1",
        "",
        "# A poop drains a third of the bar in two thirds of a second and drops a poop behind the player;",
        "# a second press meanwhile changes nothing.",
        "teleport Mouse -4 0.02 -4.5",
        "frames 1",
        f"press {b}/PoopBtn",
        "wait 0.3",
        f"press {b}/PoopBtn",
        "expect field * PoopSystem.isPooping == true",
        "wait 0.5",
        "expect field * PoopSystem.isPooping == false",
        f'expect text {b}/PoopCount "2"',
        f"expect fill {b}/PoopBar/Fill == 0.6667",
        "expect pref PoopCount == 2",
        "expect position Poop -4 0 -4.8 within 0.03",
        "",
        "# Two more reach 0: the video button takes the poop button's place.",
        f"press {b}/PoopBtn",
        "wait 0.8",
        f"press {b}/PoopBtn",
        "wait 0.8",
        "expect pref PoopCount == 0",
        f'expect text {b}/PoopCount "0"',
        f"expect active {b}/PoopBtn false",
        f"expect active {b}/PoopAdBtn true",
        "",
        "# The 0 survives a reload: the video button shows at once.",
        f'scene "{HOME["scene"]}"',
        "frames 2",
        f'expect text {b}/PoopCount "0"',
        f"expect active {b}/PoopAdBtn true",
        f"expect fill {b}/PoopBar/Fill == 0",
        "# The poop button is left as the scene has it; its press says why nothing happens and swaps.",
        f"press {b}/PoopBtn",
        'expect log "No poops left! Watch ad to refill."',
        f"expect active {b}/PoopBtn false",
        "",
        "# A watched video refills the stock and brings the poop button back.",
        f"press {b}/PoopAdBtn",
        "ads finish",
        "wait 0.2",
        'expect log "Ad watched! Refilled poops!"',
        "expect pref PoopCount == 3",
        f'expect text {b}/PoopCount "3"',
        f"expect fill {b}/PoopBar/Fill == 1",
        f"expect active {b}/PoopBtn true",
        f"expect active {b}/PoopAdBtn false",
        "",
        "# A pee: the effect and the puddle for 2 s while the bar runs out; a press meanwhile is ignored.",
        f"press {b}/PeeBtn",
        "frames 1",
        "expect active Mouse/PeeEffect true",
        "expect active Mouse/PeePuddle true",
        "wait 1",
        f"press {b}/PeeBtn",
        f"expect fill {b}/PeeBar/Fill < 0.55",
        "wait 1.1",
        "expect active Mouse/PeeEffect false",
        "expect active Mouse/PeePuddle false",
        f"expect fill {b}/PeeBar/Fill == 0",
        "expect pref PeeCount == 2",
        f'expect text {b}/PeeCount "2"',
        "",
        "# Down to the last pee; a refill arriving during it is kept (one charge of the new stock used).",
        "pref set PeeCount 1",
        f'scene "{HOME["scene"]}"',
        "frames 2",
        f"press {b}/PeeBtn",
        "wait 1",
        "call * SusuManager.rewardpees",
        'expect log "Ad watched, refilling pees!"',
        "wait 1.2",
        "expect pref PeeCount == 2",
        f"expect active {b}/PeeBtn true",
        f"expect active {b}/PeeAdBtn false",
        "# Empty at last: the video button; a video closed early leaves it so.",
        "pref set PeeCount 1",
        f'scene "{HOME["scene"]}"',
        "frames 2",
        f"press {b}/PeeBtn",
        "wait 2.1",
        f"expect active {b}/PeeAdBtn true",
        f"expect active {b}/PeeBtn false",
        f"press {b}/PeeAdBtn",
        "ads close",
        "wait 0.2",
        "expect pref PeeCount == 0",
        f"expect active {b}/PeeAdBtn true",
    ]
    write_scenario("scenarios/chef_poop_pee.scn", [
        "# The home's poop and pee buttons: three of each, the video button at 0 and after a reload, a",
        "# refill by video, presses during an action ignored, a refill during the last pee kept.",
    ] + lines)


def away():
    return walk_to(-4, -4.5)


def spot_cycle(name, x, z, panel, runs, rests, running, resting):
    """Walk in, accept, watch: the spot runs `runs` seconds, rests `rests`, and only then takes the
    player again (checked 0.3 s before and after)."""
    return [
        "",
        f"# {name}: busy {runs:g} s and resting {rests:g} s after the video; the panel closes on accepting.",
    ] + walk_to(x, z) + [
        f"expect active {panel} true",
        f"press {panel}/AcceptBtn",
        f"expect active {panel} false",
        "ads finish",
        "wait 0.1",
    ] + running + away() + walk_to(x, z) + [
        f"expect active {panel} false",
        f"wait {runs - 0.3:g}",
    ] + resting + [
        f"wait {rests - 0.9:g}",
    ] + away() + walk_to(x, z) + [
        f"expect active {panel} false",
    ] + away() + ["wait 0.2"] + walk_to(x, z) + [
        f"expect active {panel} true",
    ] + away()


def spots():
    dx, dz = HOME_SPOTS["drum"]
    sx, sz = HOME_SPOTS["stage"]
    tx, tz = HOME_SPOTS["treadmill"]
    lines = into_home(37) + [
        "",
        "# The drum kit's panel names what walked in; leaving closes it; no video, no concert.",
    ] + walk_to(dx, dz) + [
        f"expect active {DRUM_PANEL} true",
        'expect log "nameoftriggerobjectMouse"',
    ] + away() + [
        f"expect active {DRUM_PANEL} false",
        "expect active DrumKit/Arrow true",
    ] + spot_cycle("The drum concert", dx, dz, DRUM_PANEL, 20, 6, [
        "expect playing DrumKit/Sound true",
        "expect enabled DrumKit/Dancer Animator true",
        "expect active DrumKit/Arrow false",
    ], ["expect playing DrumKit/Sound false", "expect enabled DrumKit/Dancer Animator false",
        "expect active DrumKit/Arrow false"]) + [
        "expect active DrumKit/Arrow true",
    ] + spot_cycle("The stage show", sx, sz, STAGE_PANEL, 60, 6, [
        "expect active Stage/Quiet false",
        "expect active Stage/Concert true",
    ], ["expect active Stage/Concert false", "expect active Stage/Quiet true"]) + spot_cycle(
        "The treadmill", tx, tz, CARDIO_PANEL, 15, 6, [
            "expect active Mouse false",
            "expect active Treadmill/CardioCat true",
            "expect active Treadmill/CardioCam true",
            f"expect active {CARDIO_OVERLAY} true",
        ], ["expect active Mouse true", "expect active Treadmill/CardioCat false",
            f"expect active {CARDIO_OVERLAY} false", "expect active \"Main Camera\" true"]) + [
        "",
        "# A gift box gives a random food where it stands and is gone 20 s; the food stays, and the next",
        "# opening gives another one.",
    ] + gift_lines() + door_lines()
    write_scenario("scenarios/chef_activity_spots.scn", [
        "# The home's drum kit, stage, treadmill, gift box and door: each spot's panel, its run after a",
        "# video and its rest (back after 26, 66 and 21 s), the gift box's food, the door's switch-off.",
    ] + lines)


GIFT_SEEDS = (2, 1)  # seeds whose first draw of three gives the cake, then the apple


def gift_lines():
    gx, gz = HOME_SPOTS["gifts"][0]
    return walk_to(gx, gz) + [
        "expect active Canvas/GiftPanel0 true",
        "press Canvas/GiftPanel0/AcceptBtn",
        # Seeded just before the reward, so the draw does not hang on what else drew before it.
        f"seed {GIFT_SEEDS[0]}",
        "ads finish",
        "wait 0.1",
        "# This seed's draw gives the cake; the box's volume is off, so its panel closes.",
        "expect active GiftFood/Cake true",
        f"expect position GiftFood/Cake {gx:g} 0.02 {gz:g} within 0.05",
        "expect active GiftBoxes/GiftBox0/Box false",
        "expect active GiftBoxes/GiftBox0/Lid false",
        "expect active Canvas/GiftPanel0 false",
        "teleport GiftFood/Cake -1.5 0.02 5.2",
        "wait 19.6",
        "expect active GiftBoxes/GiftBox0/Box false",
        "wait 0.4",
        "expect active GiftBoxes/GiftBox0/Box true",
        "expect active GiftBoxes/GiftBox0/Lid true",
    ] + away() + walk_to(gx, gz) + [
        "press Canvas/GiftPanel0/AcceptBtn",
        f"seed {GIFT_SEEDS[1]}",
        "ads finish",
        "wait 0.1",
        "# Another food this time; the cake stays where it was left.",
        "expect active GiftFood/Apple true",
        f"expect position GiftFood/Apple {gx:g} 0.02 {gz:g} within 0.05",
        "expect position GiftFood/Cake -1.5 0.02 5.2 within 0.05",
    ] + away()


def door_lines():
    x, z = HOME_SPOTS["doors"][0]
    return [
        "",
        "# The door opens for the player and its animator goes off 0.5 s after the player leaves, also",
        "# when the player came back meanwhile.",
    ] + walk_to(x, z) + [
        "expect enabled Door0/Leaves Animator true",
        'expect anim Door0/Leaves state "DoorAnimation"',
        "teleport Mouse -4 0.02 -4.5",
        "wait 0.2",
        'expect anim Door0/Leaves state "DoorCloseAnimation"',
        f"teleport Mouse {x:g} 0.02 {z:g}",
        "wait 0.2",
        'expect anim Door0/Leaves state "DoorAnimation"',
        "wait 0.2",
        "expect enabled Door0/Leaves Animator false",
    ]


def cars():
    cx, cz = HOME_CARS[1]
    fx, fz = HOME_CARS[2]
    lines = into_home(33) + [
        "",
        "# Walking past the second car's spot and then into the third's: the third one is stored.",
    ] + walk_to(cx - 0.6, cz) + [
        f"expect active {CAR_PANEL} true",
        "expect pref vehicles == 1",
    ] + walk_to(fx - 0.6, fz) + [
        "expect pref vehicles == 2",
    ] + away() + [
        f"expect active {CAR_PANEL} false",
        'expect log "carnum: 2"',
        "",
        "# The enter-car button drives the third car, even from far away, after a video.",
        "call Mouse MouseManager.EnterinCar",
        "ads finish",
        "wait 0.1",
        'expect log "Car2"',
        "expect active Mouse false",
        "expect active \"Main Camera\" false",
        "expect active Vehicles/CarCamera true",
        f"expect active {CAR_CONTROLS} true",
        "expect field Vehicles/Car2 VehicleMover.driving == true",
        "expect field Vehicles/Car1 VehicleMover.driving == false",
        "# Full throttle for 2 s: off towards the doorway (the cars face -X).",
        "move 0 1",
        "wait 2",
        "move 0 0",
        f"expect field Vehicles/Car2 VehicleMover.speed > 2",
        "wait 0.1",
        f"expect position Vehicles/Car1 {cx:g} 0.02 {cz:g} within 0.05",
        "# Getting out: the walker where the car stopped, the car parked there.",
        f"press {CAR_CONTROLS}/ExitBtn",
        "frames 1",
        "expect active Mouse true",
        "expect active \"Main Camera\" true",
        "expect active Vehicles/CarCamera false",
        "expect field Vehicles/Car2 VehicleMover.driving == false",
        "expect field Vehicles/Car2 VehicleMover.speed == 0",
        f"expect position Vehicles/Car2 {fx - 4.5:g} 0.04 {fz:g} within 0.3",
        f"expect position Mouse {fx - 4.5:g} 0.04 {fz:g} within 0.6",
        "",
        "# A stored car index outside the three cars drives nothing: the player keeps walking.",
        "pref set vehicles 5",
        "call Mouse MouseManager.EnterinCar",
        "ads finish",
        "wait 0.1",
        "expect log \"VehicleTrigger: \\\"vehicles\\\" is 5 but the car list holds 3; nothing to drive\"",
        "expect active Mouse true",
        "expect active Vehicles/CarCamera false",
    ]
    write_scenario("scenarios/chef_cars.scn", [
        "# The home's toy cars: the last spot walked into wins, the enter-car button drives that car after",
        "# a video, the exit button parks it, and a bad stored car index is refused.",
    ] + lines)


def activity_scenarios():
    poop_pee()
    spots()
    cars()
