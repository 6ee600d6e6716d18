"""The prank item buttons, the look and cat choosers, the mouse skin stations and the kittens played
headless through the restaurant. Paths come from the same tables as the content (.shop)."""

from content_common.writers import write_scenario
from .scenarios import restaurant_from_the_menu, start_through_the_menu
from .prank import LAYOUT
from .shop import CAT_CHOOSER, ITEM_TABLE, KITTENS, LOOK_CHOOSER, STATION_PANEL

ITEM = f"{ITEM_TABLE}/Items/ItemMouse"

# The restaurant's first kitten, on the floor: its home area plus its place in it.
_HX, _HZ = LAYOUT["restaurant"]["home"]
_KX, _, _KZ = KITTENS[0][1]
KITTEN1_AT = f"{_HX + _KX:g} 0.02 {_HZ + _KZ:g}"


def into_restaurant(seed):
    return start_through_the_menu(seed) + restaurant_from_the_menu() + [
        "expect ads showing M interstitial", "ads close", "pref set GameTut 1"]


def items():
    lines = into_restaurant(21) + [
        "",
        "# A fresh pack item: the buy button, no uses, its price.",
        "press Canvas/HUD/ItemsBtn",
        "frames 1",
        f"expect active {ITEM}/PurchaseBtn true",
        f"expect active {ITEM}/UseBtn false",
        f'expect text {ITEM}/UseBtn/Label "No uses left"',
        f'expect text {ITEM}/PurchaseBtn/Price "50 Coins"',
        "# Too few coins open the shop and spend nothing.",
        "pref set CatCoins 49",
        f"press {ITEM}/PurchaseBtn/CoinsBtn",
        "expect active Canvas/ShopPanel true",
        "expect pref CatCoins == 49",
        "press Canvas/ShopPanel/CloseBtn",
        "# The exact price buys a pack of three.",
        "pref set CatCoins 50",
        f"press {ITEM}/PurchaseBtn/CoinsBtn",
        "expect pref CatCoins == 0",
        f'expect text {ITEM}/UseBtn/Label "Uses (3)"',
        f"expect active {ITEM}/UseBtn true",
        "expect pref ItemMouse_Uses == 3",
        "",
        "# A use hands the toy mouse over and counts the 3 s cool-down down on the label.",
        "teleport Mouse 1.2 0.02 -2.2",
        "teleport Chef 1.2 0 0.8",
        "wait 0.6",
        f"press {ITEM}/UseBtn",
        "expect pref ItemMouse_Uses == 2",
        "expect pref ItemMouse_TotalUses == 1",
        f'expect text {ITEM}/UseBtn/Label "3"',
        f"expect field {ITEM}/UseBtn Button.interactable == false",
        "expect field * MouseManager.ispikItem == true",
        "wait 1.05",
        f'expect text {ITEM}/UseBtn/Label "2"',
        "wait 1.0",
        f'expect text {ITEM}/UseBtn/Label "1"',
        "wait 1.0",
        f'expect text {ITEM}/UseBtn/Label "Uses (2)"',
        f"expect field {ITEM}/UseBtn Button.interactable == true",
        "# The end of the cool-down hides the whole item table.",
        f"expect active {ITEM_TABLE} false",
        "",
        "# The item in hand hits the chef: its reaction plays.",
        "wait 0.2",
        "expect field * MouseManager.ispikItem == true",
        "aim Chef/AimPoint",
        "frames 1",
        "press Canvas/PlayerControlls/Actions/ThrowBtn",
        "wait 0.3",
        'expect log "Mouse"',

        "",
        "# Two more uses: 1, then none left and the buy button.",
        "press Canvas/HUD/ItemsBtn",
        f"press {ITEM}/UseBtn",
        f'expect text {ITEM}/UseBtn/Label "3"',
        "wait 3.2",
        f'expect text {ITEM}/UseBtn/Label "Uses (1)"',
        "press Canvas/HUD/ItemsBtn",
        f"press {ITEM}/UseBtn",
        "wait 3.2",
        "press Canvas/HUD/ItemsBtn",
        f'expect text {ITEM}/UseBtn/Label "No uses left"',
        f"expect active {ITEM}/PurchaseBtn true",
        "expect pref ItemMouse_Uses == 0",
        "",
        "# A video purchase sets a fresh pack of three.",
        f"press {ITEM}/PurchaseBtn/VideoBtn",
        "ads finish",
        "wait 0.2",
        f'expect text {ITEM}/UseBtn/Label "Uses (3)"',
        "expect pref ItemMouse_Uses == 3",
    ]
    write_scenario("scenarios/chef_items.scn", [
        "# The restaurant's prank item buttons: the shop when coins are short, a pack bought with the exact",
        "# price, three uses with their cool-down, the item in hand hitting the chef, a video purchase.",
    ] + lines)


def looks():
    c = f"{LOOK_CHOOSER}/Content"
    k = f"{CAT_CHOOSER}/Content"
    lines = into_restaurant(22) + [
        "",
        "# The chef's look: look 0 owned at once; look 1 bought for 149.",
        "pref set CatCoins 149",
        "press Canvas/HUD/LooksBtn",
        "expect pref PlayerGranny0 == 1",
        f"expect active {c}/SelectBtn true",
        f"press {c}/NextBtn",
        f'expect text {c}/Price "149"',
        f"press {c}/BuyBtn",
        "expect pref CatCoins == 0",
        "expect pref PlayerGranny1 == 1",
        f"expect active {c}/SelectBtn true",
        "expect active Canvas/LookChooserStand/Display/Model1 true",
        "# Look 3 tried for free after a video, then selected: stored, not owned.",
        f"press {c}/NextBtn",
        f"press {c}/NextBtn",
        f"press {c}/VideoBtn",
        "ads finish",
        "wait 0.2",
        f"expect active {c}/SelectBtn true",
        f"press {c}/SelectBtn",
        "expect pref PlayerGranny == 3",
        "expect pref PlayerGranny3 == 0",
        "expect active Canvas/LookChooserStand false",
        "",
        "# A fresh store parades the eight cats once (0.7 s each), then opens on skin 0.",
        "press Canvas/HUD/CatsBtn",
        "expect pref FirstSelection == 1",
        "expect active Canvas/CatChooserStand/Display/Model0 true",
        f"expect active {k} false",
        "wait 5.7",
        f"expect active {k} true",
        f"expect active {k}/SelectBtn true",
        "expect pref PlayerCat0 == 1",
        "# A cat skin bought here is one flag with the cat game's and the mouse skins.",
        "pref set CatCoins 300",
        f"press {k}/NextBtn",
        f'expect text {k}/Price "299"',
        f"press {k}/BuyBtn",
        "expect pref PlayerCat1 == 1",
        "expect pref CatCoins == 1",
        f"press {k}/CloseBtn",
        "",
        "# A mouse skin station: skin 1 is owned already, skin 2 sells once at the price shown.",
        "teleport Mouse -3 0.02 -2",
        "wait 0.3",
        "expect active Canvas/MouseChangePanel true",
        f"expect active {STATION_PANEL}/SelectBtn true",
        f"expect active {STATION_PANEL}/BuyBtn false",
        "teleport Mouse 0 0.02 -4.5",
        "wait 0.3",
        "expect active Canvas/MouseChangePanel false",
        "pref set CatCoins 600",
        "teleport Mouse -3 0.02 -0.5",
        "wait 0.3",
        f'expect text {STATION_PANEL}/Price "499"',
        "expect pref Mousebuy == 2",
        "expect pref priceformouse == 499",
        f"press {STATION_PANEL}/BuyBtn",
        "expect pref CatCoins == 101",
        "expect pref PlayerCat2 == 1",
        f"expect active {STATION_PANEL}/BuyBtn false",
        f"expect active {STATION_PANEL}/SelectBtn true",
        'expect log "CatMat.mainTexture: 2"',
        "",
        "# After a reload the chef's glasses show the stored look.",
        'scene "Cheff n Mouse"',
        "wait 0.2",
        "expect active Chef/Model/Glasses/Glasses3 true",
        "expect active Chef/Model/Glasses/Glasses0 false",
    ]
    write_scenario("scenarios/chef_looks.scn", [
        "# The restaurant's choosers and stations: the chef's looks bought and tried, the cats' parade and a",
        "# cat skin bought, a mouse skin station selling once.",
    ] + lines)


def kittens():
    kitten = "Home/Kitten1"
    lines = into_restaurant(23) + [
        "",
        "# Food picked, the kitten's area entered: the feed button.",
        "teleport Mouse 0 0.02 -4.5",
        "wait 0.6",
        "aim Items/Cheese",
        "frames 1",
        "press Canvas/PlayerControlls/Actions/PickBtn",
        "wait 0.6",
        "expect field * MouseManager.isfeed == true",
        f"teleport Mouse {KITTEN1_AT}",
        "wait 0.3",
        "expect active Canvas/PlayerControlls/Actions/FeedBtn true",
        "# Feeding: the victory state and the hearts, the reward panel 2 s later.",
        "pref set CatCoins 0",
        "press Canvas/PlayerControlls/Actions/FeedBtn",
        f'expect anim {kitten}/Rig/Armature/Body state "Skeleton|Victory_Skeleton"',
        f"expect playing {kitten}/Hearts true",
        "wait 1.9",
        "expect active Canvas/FeedReward false",
        "wait 0.2",
        "expect active Canvas/FeedReward true",
        "# The seeded payout, 25 to 39 coins, paid once: the claim closes the panel.",
        "press Canvas/FeedReward/ClaimBtn",
        "expect pref CatCoins >= 25",
        "expect pref CatCoins <= 39",
        "expect active Canvas/FeedReward false",
    ]
    write_scenario("scenarios/chef_kittens.scn", [
        "# A kitten in the restaurant's home area fed: the feed button with food in hand, the kitten's",
        "# victory, the feed reward 2 s later paying once.",
    ] + lines)


def shop_scenarios():
    items()
    looks()
    kittens()
