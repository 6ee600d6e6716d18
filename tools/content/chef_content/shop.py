"""The chef scenes' shop and looks: the prank item table (one ItemBtn per prank type), the opponent-look
chooser (GrannySelection, seven looks shown by the opponent's glasses), the cat chooser (PlayerSelection,
eight cats), the mouse skin stations and the kittens in the "Home" area (ChangeMouseTexture).

The item buttons' object names are the keys of their saved uses: the generator refuses a name that is a
shared key of saved progress (read from game/shell/PrefKeys.h) or a duplicate."""

import re
from pathlib import Path

from content_common.builders import call, comp, obj, particles, sphere_shape, ui_button, ui_image, ui_panel, ui_text
from content_common.writers import write_json, write_solid_png
from .assets import PLAYER_MATERIAL, PLAYER_SKINS

ITEM_TABLE = "Canvas/ItemTable"
LOOK_CHOOSER = "Canvas/LookChooser"
CAT_CHOOSER = "Canvas/CatChooser"
STATION_PANEL = "Canvas/MouseChangePanel/Station"
MANAGER = "GameManagerCheff"

# The prank item buttons: object name (its saved key), RewardType, price, pack of uses (else permanent),
# cool-down seconds, colour.
ITEMS = [
    ("ItemMouse", "mouse", 50, True, 3.0, "#95a5a6"),
    ("ItemCockroach", "cockroach", 60, True, 3.0, "#6e2c00"),
    ("ItemLaserGun", "lasergun", 120, True, 3.0, "#00cec9"),
    ("ItemDiscoBall", "discoBall", 150, False, 5.0, "#dfe6e9"),
    ("ItemTornado", "tornado", 200, True, 3.0, "#b2bec3"),
    ("ItemMosquito", "mosquito", 40, True, 3.0, "#2d3436"),
    ("ItemFireworks", "fireworks", 100, True, 3.0, "#fd79a8"),
    ("ItemGasCan", "gasscan", 180, False, 5.0, "#c0392b"),
]

LOOK_COLOURS = ["#2d3436", "#e84393", "#0984e3", "#00b894", "#fdcb6e", "#6c5ce7", "#d63031"]  # the glasses'
CAT_COLOURS = ["#f39c12", "#2d3436", "#ecf0f1", "#e17055", "#a29bfe", "#55efc4", "#fab1a0", "#636e72"]
CAT_MATERIAL = "materials/Chef/cat.mat.json"
CAT_SKINS = [f"materials/Chef/cat_skin_{i}.mat.json" for i in range(len(CAT_COLOURS))]

# Mouse skins: the manager's four, then one more, so the one-button video cycle (skins 0 to 4) has all.
MOUSE_SKIN_TEXTURES = [p for p, _ in PLAYER_SKINS] + ["textures/Chef/mouse_skin_4.png"]
# The stations: skin index, position offset from the player's start (x, z); each price is the table's.
STATION_PRICES = {1: 299, 2: 499, 3: 699, 4: 999}
STATIONS = [(1, (-3.0, 2.5)), (2, (-3.0, 4.0)), (3, (3.5, 2.5)), (4, (3.5, 4.0))]

PREF_KEYS_HEADER = Path(__file__).resolve().parents[3] / "game" / "shell" / "PrefKeys.h"


def shared_pref_keys():
    text = PREF_KEYS_HEADER.read_text()
    block = text.split("namespace prefkey {", 1)[1].split("}  // namespace prefkey", 1)[0]
    return set(re.findall(r'=\s*"([^"]+)"', block))


def check_item_names(names):
    """An item button's name is its saved key: never a shared key of saved progress, never twice."""
    shared = shared_pref_keys()
    seen = set()
    for name in names:
        assert name not in shared, f"item button {name} is named after a shared key of saved progress"
        assert not re.fullmatch(r"(PlayerCat|PlayerGranny)\d+", name), f"item button {name} is a skin ownership key"
        assert name not in seen, f"item button {name} is named twice"
        seen.add(name)


def write_shop_assets():
    write_solid_png(MOUSE_SKIN_TEXTURES[4], (253, 203, 110))
    for path, colour in zip(CAT_SKINS, CAT_COLOURS):
        write_json(path, {"color": colour})
    write_json(CAT_MATERIAL, {"color": CAT_COLOURS[0]})


def item_button(i, name, kind, price, pack, cooldown, colour):
    path = f"{ITEM_TABLE}/Items/{name}"
    x = 0.14 + 0.24 * (i % 4)
    y = 0.64 if i < 4 else 0.3
    b = path
    return obj(name, comps=[
        comp("RectTransform", anchor=[x, y], size=[150, 150], anchoredPosition=[0, 0]),
        comp("ItemBtn", ItemType=kind, price=price, is_Purchaseable=pack, cooldownTime=cooldown,
             UseBtn=f"{b}/UseBtn", PurchaseBtn=f"{b}/PurchaseBtn", buttonText=f"{b}/UseBtn/Label",
             PriceText=f"{b}/PurchaseBtn/Price")], children=[
        ui_image("Icon", (0.5, 0.9), (36, 36), colour),
        ui_text("Name", (0.5, 0.72), (150, 24), kind, font=18),
        ui_button("UseBtn", (0.5, 0.3), (140, 44), "USE", [call(path, "ItemBtn", "UseItem")], active=False,
                  color="#27ae60e6", font=18),
        obj("PurchaseBtn", active=False, comps=[comp("RectTransform", anchor=[0.5, 0.2], size=[150, 80])], children=[
            ui_button("CoinsBtn", (0.5, 0.7), (140, 36), "Buy", [call(path, "ItemBtn", "PurchaseItem", True)],
                      color="#f39c12e6", font=16, children=[]),
            ui_button("VideoBtn", (0.5, 0.15), (140, 30), "Watch", [call(path, "ItemBtn", "PurchaseItem", False)],
                      color="#2980b9e6", font=16),
            ui_text("Price", (0.5, 1.15), (150, 24), "", font=16, color="#ffeaa7"),
        ]),
    ])


def item_table():
    check_item_names([row[0] for row in ITEMS])
    return ui_panel("ItemTable", (0.5, 0.5), (700, 500), "#1e272ef0", [
        ui_text("Title", (0.5, 0.93), (600, 50), "Prank items", font=32),
        obj("Items", comps=[comp("RectTransform", anchor=[0.5, 0.5], size=[700, 500])],
            children=[item_button(i, *row) for i, row in enumerate(ITEMS)]),
        ui_button("CloseBtn", (0.5, 0.05), (200, 40), "Close", [call("Canvas", "PanelSwitch", "Hide", ITEM_TABLE)],
                  color="#7f8c8de6"),
    ])


def chooser(name, kind, title, colours, models_field, extra_fields, close_calls):
    path = f"Canvas/{name}"
    op = lambda o, *a: call(path, kind, o, *a)  # noqa: E731
    stand = f"{path}Stand"
    content = obj("Content", active=False, comps=[comp("RectTransform", anchor=[0.5, 0.5], size=[1280, 720])], children=[
        ui_text("Title", (0.5, 0.9), (600, 50), title, font=32),
        ui_button("PrevBtn", (0.3, 0.5), (80, 80), "<", [op("PeriviousCharacter")], color="#34495ee6"),
        ui_button("NextBtn", (0.7, 0.5), (80, 80), ">", [op("NextCharacter")], color="#34495ee6"),
        ui_image("Locked", (0.5, 0.66), (48, 48), "#7f8c8d", active=False),
        ui_text("Price", (0.5, 0.3), (200, 40), "", font=28, color="#ffeaa7"),
        ui_button("BuyBtn", (0.4, 0.2), (180, 60), "Buy", [op("BuyButton")], active=False, color="#f39c12e6"),
        ui_button("VideoBtn", (0.6, 0.2), (180, 60), "Watch: try", [op("TryForFreeButtonRewarded")], active=False,
                  color="#2980b9e6"),
        ui_button("SelectBtn", (0.4, 0.2), (180, 60), "Select", [op("SelectBtn")] + close_calls, active=False,
                  color="#27ae60e6"),
        # Top left, as the menu chooser's Back: the bottom centre is the banner's.
        ui_button("CloseBtn", (0.08, 0.92), (140, 56), "Close", close_calls, color="#7f8c8de6"),
        ui_panel("NoMoney", (0.5, 0.5), (420, 200), "#c0392bf0", [
            ui_text("Text", (0.5, 0.7), (400, 50), "Not enough coins", font=28),
            ui_button("OkBtn", (0.5, 0.25), (160, 50), "OK", [op("DisableNoMoney")], color="#7f8c8de6")]),
        ui_panel("Congrats", (0.5, 0.75), (420, 90), "#27ae60f0", [
            ui_text("Text", (0.5, 0.5), (400, 60), "Unlocked!", font=30)]),
    ])
    c = f"{path}/Content"
    fields = dict(
        ObjectHolder=stand, player=f"{stand}/Display",
        allParticles=[f"{stand}/Display/Sparkle{i}" for i in range(len(colours))],
        lockedSprite=f"{c}/Locked", buyButton=f"{c}/BuyBtn", selectButton=f"{c}/SelectBtn", videoButton=f"{c}/VideoBtn",
        priceTag=f"{c}/Price", noMoneyImage=f"{c}/NoMoney", congratulationImage=f"{c}/Congrats",
        **{models_field: [f"{stand}/Display/Model{i}" for i in range(len(colours))]}, **extra_fields)
    holder = obj(f"{name}Stand", active=False, comps=[comp("RectTransform", anchor=[0.5, 0.55], size=[260, 260])], children=[
        obj("Display", comps=[comp("RectTransform", anchor=[0.5, 0.5], size=[260, 260])], children=[
            ui_image(f"Model{i}", (0.5, 0.5), (160, 160), colour, active=False) for i, colour in enumerate(colours)] + [
            ui_image(f"Sparkle{i}", (0.5, 0.9), (200, 20), "#fff6a0a0", active=False) for i in range(len(colours))]),
    ])
    panel = obj(name, active=False, comps=[
        comp("RectTransform", anchor=[0.5, 0.5], size=[1280, 720]), comp("Image", color="#1e272ee0"),
        comp("Animator", controller="anim/settings.json", updateMode="UnscaledTime", enabled=False),
        comp(kind, **fields)], children=[content])
    return [holder, panel]


def look_chooser():
    close = [call("Canvas", "PanelSwitch", "Hide", LOOK_CHOOSER)]
    return chooser("LookChooser", "GrannySelection", "The chef's look", LOOK_COLOURS, "GrannyModels",
                   dict(coinsHolder="Canvas/HUD/Coins"), close)


def cat_chooser():
    close = [call("Canvas", "PanelSwitch", "Hide", CAT_CHOOSER)]
    return chooser("CatChooser", "PlayerSelection", "Choose a cat", CAT_COLOURS, "CatModels",
                   dict(CatMat=CAT_MATERIAL, totalMaterials=CAT_SKINS), close)


def station_controls():
    """The mouse skin panel's station row: price, buy, watch and select, bound to the first station
    (every station's buttons act on the station entered last)."""
    first = f"SkinStations/Station{STATIONS[0][0]}"
    op = lambda o, *a: call(first, "ChangeMouseTexture", o, *a)  # noqa: E731
    return obj("Station", comps=[comp("RectTransform", anchor=[0.5, 0.36], size=[600, 80])], children=[
        ui_text("Price", (0.1, 0.5), (120, 40), "", font=26, color="#ffeaa7"),
        ui_button("BuyBtn", (0.35, 0.5), (140, 56), "Buy", [op("BuyButton")], active=False, color="#f39c12e6"),
        ui_button("WatchBtn", (0.6, 0.5), (140, 56), "Watch: wear", [op("TryForFreeButtonRewarded")], active=False,
                  color="#2980b9e6"),
        ui_button("SelectBtn", (0.85, 0.5), (140, 56), "Wear", [op("SelectCharacter", STATIONS[0][0])], active=False,
                  color="#27ae60e6"),
    ])


def hud_buttons():
    def show(path):
        return call("Canvas", "PanelSwitch", "Show", path)
    return [
        ui_button("ItemsBtn", (0.06, 0.36), (120, 56), "Items", [show(ITEM_TABLE)], color="#e84393e6", font=20),
        ui_button("LooksBtn", (0.06, 0.27), (120, 56), "Chef look", [show(LOOK_CHOOSER)], color="#6c5ce7e6", font=20),
        ui_button("CatsBtn", (0.06, 0.18), (120, 56), "Cats", [show(CAT_CHOOSER)], color="#00b894e6", font=20),
    ]


def canvas_children():
    return [item_table()] + look_chooser() + cat_chooser()


def skin_stations(env):
    sx, sz = env["start"]
    kids = []
    for index, (dx, dz) in STATIONS:
        kids.append(obj(f"Station{index}", layer="Ignore Raycast", pos=(sx + dx, 0.5, sz + dz), comps=[
            comp("BoxCollider", size=[1.0, 1.0, 1.0], isTrigger=True),
            comp("ChangeMouseTexture", mouseindex=index, price=STATION_PRICES[index],
                 pricetext=f"{STATION_PANEL}/Price", buybtn=f"{STATION_PANEL}/BuyBtn",
                 selectbtn=f"{STATION_PANEL}/SelectBtn", rewardedbtn=f"{STATION_PANEL}/WatchBtn",
                 CatMat=PLAYER_MATERIAL, totalMaterials=MOUSE_SKIN_TEXTURES)], children=[
            obj("Pad", pos=(0, -0.49, 0), comps=[comp("ShapeRenderer", shape="Box", size=[1.0, 0.02, 1.0],
                                                      color=["#95a5a6", "#795548", "#ecf0f1", "#f48fb1", "#fdcb6e"][index])])]))
    return obj("SkinStations", children=kids)


KITTEN_ANIM_PATH = "anim/Chef/kitten.json"
# The kittens in the "Home" area: name, place in the area (its centre stands 0.5 above the floor), colour.
KITTENS = [("Kitten1", (-0.5, -0.2, 0.3), "#f39c12"), ("Kitten2", (0.5, -0.2, -0.2), "#bdc3c7")]


def write_kitten_anim():
    write_json(KITTEN_ANIM_PATH, {
        "name": "kitten", "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "length": 1.0, "loop": True}, {"name": "Skeleton|Victory_Skeleton", "length": 1.5}],
            "transitions": [{"from": "Skeleton|Victory_Skeleton", "to": "Idle", "exitTime": 1.0}]}],
    })


def kitten(name, pos, colour):
    """A kitten in the home area: its feeding volume, and its model at child path 0/0/1 as the victory
    state is looked for there."""
    return obj(name, layer="Ignore Raycast", pos=pos, comps=[
        comp("BoxCollider", size=[1.0, 1.0, 1.0], isTrigger=True),
        comp("ChangeMouseTexture", isChild=True, FeedParticles=f"Home/{name}/Hearts")], children=[
        obj("Rig", children=[obj("Armature", children=[
            obj("Root"), obj("Body", comps=[comp("Animator", controller=KITTEN_ANIM_PATH), sphere_shape(0.15, colour)])])]),
        particles("Hearts", "#ff7675", active=False, duration=1.5, pos=(0, 0.3, 0)),
    ])


def home_kittens():
    return [kitten(name, pos, colour) for name, pos, colour in KITTENS]
