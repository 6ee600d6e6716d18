"""One table per environment, and the station layout every cat scene shares."""

from .prefabs import item_half_height

# environments
#
# Each table gives the room (floor size and colours), walls as segments, furniture, the cat's start
# (station A), a second station B, the granny's start, two escape points far from the granny along the
# walkable paths (she chases at 0.8 m/s for the 20 s countdown, so the cat hides at one and then the
# other), the eight gems of "LevelGem", the key and quest box of "LevelKeys", the props and the video
# pick-up pads. The area from each station to 7 m in front of it and 2 m to each side is kept clear.



HOME = dict(
    key="home", scene="Cat Main GamePlay", file="scenes/CatMainGamePlay.json", folder="LevelsHome", env=0,
    size=(24, 18), floor="#c8a06e", wall="#f3e5c8", wall_h=2.8, sky="#87b5d9",
    inner=[(2, -9, 2, -1), (2, 1, 2, 9)],
    furniture=[
        ("Sofa", -9.5, 6.6, (3.0, 0.8, 1.0), "#a93226"),
        ("CoffeeTable", -9.5, 4.2, (1.6, 0.45, 0.9), "#6e4b2a"),
        ("TVStand", -2.5, 8.5, (2.2, 0.6, 0.5), "#4a3b2c"),
        ("TV", -2.5, 8.6, (1.6, 0.9, 0.1), "#111111", 0.6),
        ("Bookshelf", -11.6, -1.5, (0.6, 2.0, 2.4), "#7b5a3a"),
        ("Armchair", -1.0, 4.5, (1.0, 0.8, 1.0), "#b9770e"),
        ("SideTable", -0.6, -8.2, (0.8, 0.6, 0.8), "#6e4b2a"),
        ("Counter", 11.4, 4.0, (1.0, 0.9, 6.0), "#d5d8dc"),
        ("Fridge", 11.4, -1.6, (0.9, 1.9, 0.9), "#ecf0f1"),
        ("DiningTable", 6.5, 4.5, (2.0, 0.75, 1.2), "#935116"),
        ("ChairA", 6.5, 5.7, (0.5, 0.9, 0.5), "#784212"),
        ("ChairB", 6.5, 3.3, (0.5, 0.9, 0.5), "#784212"),
        ("Bed", 8.5, -6.6, (2.2, 0.5, 2.6), "#5dade2"),
        ("Wardrobe", 3.4, -8.4, (1.6, 2.0, 0.6), "#6e2c00"),
    ],
    rugs=[("LivingRug", -6, 1.6, (3.2, 0.01, 2.2), "#c0392b"), ("KitchenRug", 7, -2, (3, 0.01, 2), "#1abc9c")],
    start=(-6, -6), station_b=(6.5, -3.5), granny=(-4.5, 0), granny_away=(-6, 5.5),
    escape_a=[(10, -4.5), (-10.5, -8)], escape_b=[(-10.5, -8), (11, -8.3)],
    gems=[(-10, -7), (-3, -2), (-9, 1.5), (-3, 6.5), (1, -4), (4.5, 1.5), (9.5, 1.5), (5, -7.5)],
    keypos=(-11, 3.5), chest=(9.5, 7.6),
    balloon=(-3.5, -3.5), football=(-6.5, 8.0), basket=(4.6, 7.9),
    pads=[("GunPad", "GunShoks", (0.5, 6.5)), ("PunchPad", "Punch", (3.5, -1.5))],
    extra_items=[("Vase", "Vase3", (-2.5, 0.6, 8.4)), ("Lamp", "Lamp1", (-0.6, 0.6, -8.2)), ("Plate", "Plate3", (6.5, 0.75, 4.6)),
                 ("Mug", "Mug3", (11.4, 0.9, 2.5)), ("GoldenTeapot", "GoldenTeapot", (-9.5, 0.45, 4.2)),
                 ("Dart", "Dart1", (-3.5, 0, -2.4)), ("Football", "Football1", (-6.5, 0, 6.3)),
                 ("BasketBall", "BasketBall1", (3.7, 0, 7.0)), ("BasketBall", "BasketBall2", (4.0, 0, 6.6))],
)

OFFICE = dict(
    key="office", scene="Cat Main GamePlay_OfficeEnv", file="scenes/CatMainGamePlay_OfficeEnv.json",
    folder="LevelsOffice", env=1, size=(28, 20), floor="#8e9aa6", wall="#dfe6ee", wall_h=3.0, sky="#b0bec5",
    inner=[(9, -10, 9, -1), (9, 1, 9, 10)],
    furniture=[
        ("DeskA1", -1.5, 0, (1.6, 0.75, 0.8), "#5d6d7e"), ("DeskA2", -1.5, 3.5, (1.6, 0.75, 0.8), "#5d6d7e"),
        ("DeskA3", -1.5, 7, (1.6, 0.75, 0.8), "#5d6d7e"),
        ("DeskB1", 3.5, 0, (1.6, 0.75, 0.8), "#5d6d7e"), ("DeskB2", 3.5, 3.5, (1.6, 0.75, 0.8), "#5d6d7e"),
        ("DeskB3", 3.5, 7, (1.6, 0.75, 0.8), "#5d6d7e"),
        ("Partition1", 1, 1.75, (0.1, 1.3, 2.6), "#aab7b8"), ("Partition2", 1, 5.25, (0.1, 1.3, 2.6), "#aab7b8"),
        ("WaterCooler", -13.5, 5, (0.5, 1.2, 0.5), "#85c1e9"),
        ("FilingCabinets", -13.6, -3, (0.6, 1.3, 2.0), "#566573"),
        ("Couch", -10.5, 9.3, (2.6, 0.8, 0.8), "#2e4053"),
        ("ReceptionDesk", -6, 8.3, (3.0, 1.0, 0.8), "#7e5109"),
        ("MeetingTable", 11.5, 4, (2.0, 0.75, 4.0), "#6e2c00"),
        ("ServerRack1", 13.4, -6, (0.8, 2.0, 0.8), "#1c2833"), ("ServerRack2", 13.4, -7.2, (0.8, 2.0, 0.8), "#1c2833"),
        ("Printer", 10.4, -9.4, (0.8, 1.0, 0.6), "#f8f9f9"),
    ],
    rugs=[("LobbyCarpet", -8, 1.4, (3.5, 0.01, 2.4), "#1f618d"), ("MeetingCarpet", 11.5, -2.5, (3, 0.01, 2), "#7d3c98")],
    start=(-9, -7), station_b=(2, -7.2), granny=(-7.5, -1), granny_away=(-8, 5),
    escape_a=[(12.5, 8.5), (-13, -9)], escape_b=[(-13, 9), (12.5, -8)],
    gems=[(-12, -8.5), (-5, -4), (-12, 1), (-7.5, 6.5), (1.5, -1), (6.5, -8.5), (6.5, 8.5), (11.5, 0.8)],
    keypos=(-13, 8.5), chest=(13, 1),
    balloon=(-4.5, -1.5), football=(-9.5, 3.5), basket=(6.5, -3),
    pads=[("GunPad", "GunShoks", (-13, -8.5)), ("PunchPad", "Punch", (6.5, 4))],
    extra_items=[("Mug", "Mug3", (-1.5, 0.75, 0)), ("Lamp", "Lamp1", (3.5, 0.75, 3.5)), ("Vase", "Vase3", (-6, 1.0, 8.3)),
                 ("Plate", "Plate3", (11.5, 0.75, 5)), ("GoldenTeapot", "GoldenTeapot", (11.5, 0.75, 3)),
                 ("Dart", "Dart1", (-4.5, 0, -2.4)), ("Football", "Football1", (-9.5, 0, 2.2)),
                 ("BasketBall", "BasketBall1", (5.6, 0, -4.0)), ("BasketBall", "BasketBall2", (5.9, 0, -4.4))],
)

OUTDOOR = dict(
    key="outdoor", scene="Cat Main GamePlay_OutdoorEnv", file="scenes/CatMainGamePlay_OutdoorEnv.json",
    folder="LevelsOutdoor", env=2, size=(40, 30), floor="#5d9b48", wall="#8b5a2b", wall_h=1.2, sky="#74b9ff",
    inner=[(0, -15, 0, -2), (0, 2, 0, 15)],
    furniture=[
        ("Shed", 15, 10, (5.0, 2.6, 4.0), "#a04000"),
        ("Pond", 8, -8, (5.0, 0.3, 3.5), "#2e86c1"),
        ("BenchA", -17, 6, (0.6, 0.5, 2.0), "#784212"), ("BenchB", 6, 12, (2.0, 0.5, 0.6), "#784212"),
        ("PicnicTable", -6, 9, (2.0, 0.75, 1.5), "#935116"),
        ("Grill", -9, 12.5, (0.8, 0.9, 0.6), "#2c3e50"),
        ("Car", 15, -4, (2.0, 1.4, 4.2), "#c0392b"),
        ("Sandbox", 5, 3, (3.0, 0.3, 3.0), "#f7dc6f"),
    ],
    trees=[(-17, -12), (-17, 13), (-3, 13), (-3, -13), (3.5, -13), (18, 13.5), (18, -13), (9, 10), (-7, 2)],
    rugs=[("Path", -12, 0, (3.0, 0.01, 6.0), "#c5a66b"), ("Patio", 11, -1, (4, 0.01, 3), "#aab7b8")],
    start=(-12, -10), station_b=(10, -1), granny=(-10.5, -4), granny_away=(-14, 11),
    escape_a=[(17, -13.5), (-18.5, 13.5)], escape_b=[(-18.5, -13.5), (17, -13.5)],
    gems=[(-18, -13), (-8, -6), (-17, 2), (-12, 12), (-2, 6), (5, -12), (12, 6), (17.5, 0)],
    keypos=(-18.5, 9), chest=(18, 6.5),
    balloon=(-7.5, -7.5), football=(-12, 8.5), basket=(6, 8),
    pads=[("GunPad", "GunShoks", (-16, -4)), ("PunchPad", "Punch", (4, -4))],
    extra_items=[("Plate", "Plate3", (-6, 0.75, 9)), ("Mug", "Mug3", (-6.5, 0.75, 8.7)), ("Bottle", "Bottle3", (-9, 0.9, 12.5)),
                 ("Lamp", "Lamp1", (6, 0.5, 12)), ("GoldenTeapot", "GoldenTeapot", (-17, 0.5, 6)),
                 ("Dart", "Dart1", (-7.5, 0, -6.4)), ("Football", "Football1", (-12, 0, 7.2)),
                 ("BasketBall", "BasketBall1", (5.2, 0, 7.2)), ("BasketBall", "BasketBall2", (5.5, 0, 6.8))],
)

ENVIRONMENTS = [HOME, OFFICE, OUTDOOR]

# The tables give each extra item the height of the surface it rests on (0: the floor); from here on
# its position is its centre, 5 mm above that surface.
for _env in ENVIRONMENTS:
    _env["extra_items"] = [(kind, name, (x, surface + item_half_height(kind) + 0.005, z))
                           for kind, name, (x, surface, z) in _env["extra_items"]]

# Station slots, relative to the standing point (x right, z ahead): one row at 1.3 m, with a clear
# lane |x| < 0.5 down the middle so a throw from the paws never clips an item still lying there. Items
# are picked from the middle outwards, so a pick's flight to the paws never crosses one either. Station
# A serves quests 0, 1 and 3, station B quests 5 and 6; breaks are thrown at the station's toy box, hits
# at the granny placed beyond it.
ROW_AHEAD = 1.3  # [Units: m]
STATION_A = [
    ("Book", "Book1", 0.7), ("Vase", "Vase1", -0.7), ("Plate", "Plate1", -1.1), ("Bottle", "Bottle1", 1.1),
    ("Pillow", "Pillow1", -1.5), ("Shoe", "Shoe1", 1.5), ("Book", "Book2", -1.9),
]
STATION_B = [
    ("Vase", "Vase2", -0.7), ("Plate", "Plate2", 0.7), ("Mug", "Mug1", -1.1), ("Bottle", "Bottle2", 1.1),
    ("Mug", "Mug2", -1.5), ("Pillow", "Pillow2", 1.5), ("Shoe", "Shoe2", -1.9), ("Book", "Book3", 1.9),
    ("Pillow", "Pillow3", -2.3), ("Shoe", "Shoe3", 2.3),
]
QUEST1_ITEMS = ["Vase1", "Plate1", "Bottle1"]
QUEST3_ITEMS = ["Pillow1", "Shoe1", "Book2"]
QUEST5_ITEMS = ["Vase2", "Plate2", "Mug1", "Bottle2", "Mug2"]
QUEST6_ITEMS = ["Pillow2", "Shoe2", "Book3", "Pillow3", "Shoe3"]
# The toy box (the breaks' target) stands ahead and to the left; the hit quests place the granny ahead
# and to the right, so her short runs between stuns never bring her in front of the toy box.
TOYBOX_AT = (-1.3, 3.4)  # [Units: m]
TOYBOX_SIZE = (0.8, 0.6, 0.5)  # [Units: m]
GRANNY_AT = (1.5, 6.0)  # [Units: m]
