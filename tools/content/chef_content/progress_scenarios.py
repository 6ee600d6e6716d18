"""The chef scenes' progression played headless: the home decoration, a fresh install's cut scene and
tutorial at home and in the restaurant, and the achievements. Paths come from the same tables as the
content (.progress)."""

from content_common.writers import write_scenario
from .hud import CONTROLS
from .progress import (ACHIEVEMENTS, AWARDS_PANEL, CATALOGUE, CUT, CUT_SCENE_SECONDS, DECOR_BTN, DECOR_PANEL,
                       FURNITURE, HOME_TUTORIAL, LISTS, NEW_TUTORIAL, NOTICE, RAT_HOME, RUG, TAB_IN_X, TAB_OUT_X,
                       TUTORIAL_DONE)
from .scenes import HOME, RESTAURANT
from .shop import ITEM_TABLE

MODES = "Canvas/HomeScreen/ModeGroups/CatMousemode"
ITEM = f"{ITEM_TABLE}/Items/ItemMouse"
BATHTUB = f"{LISTS}/FurnitureList/Bathtub"
SOFA = f"{LISTS}/FurnitureList/Sofa"


def through_the_menu(seed, mode, scene, fresh):
    """The splash with the ad manager, the menu, then a chef mode; `fresh` leaves the chef's cut scene
    and tutorial unplayed, as on a new install."""
    done = [] if fresh else ["pref set cutscene 1", "pref set newtutorial 1"]
    return [
        "store memory",
        f"seed {seed}",
        "pref set ConsentAd 1",
        "pref set FirstOpen 1",
    ] + done + [
        'scene "Startup"',
        "wait 5.3",
        'expect scene "MainMenu"',
        f"press {MODES}/{mode}",
        "wait 4.1",
        f'expect scene "{scene}"',
        "ads close",
    ]


def viewpoint(pos):
    eye = FURNITURE[next(home for _, _, _, home, p, _, _ in CATALOGUE if p == pos)][2]
    return " ".join(f"{v:g}" for v in eye)


def onto_the_rug():
    x, z, _ = RUG
    return [f"teleport Mouse {x:g} 0.02 {z:g}", "wait 0.2"]


def decoration():
    lines = through_the_menu(31, "ChefHomeModeBtn", HOME["scene"], fresh=False) + [
        "",
        "# Nothing owned: the home is bare, each list button waits behind its buy overlay.",
        f"expect active {RAT_HOME}/Furniture/Bath_tub false",
        f"expect active {DECOR_BTN} false",
        "# Standing on the rat's rug shows the decoration button; it opens the furniture list.",
    ] + onto_the_rug() + [
        f"expect active {DECOR_BTN} true",
        f"press {DECOR_BTN}",
        f"expect active {BATHTUB}/Buy true",
        f"expect field {BATHTUB} Button.interactable == false",
        "",
        "# 149 coins: the notice, nothing spent, the camera stays with the player.",
        "pref set CatCoins 149",
        f"press {BATHTUB}/Buy",
        f"expect active {NOTICE} true",
        "expect pref CatCoins == 149",
        "expect pref bathtub == 0",
        "expect enabled \"Main Camera\" CameraFollow true",
        f"press {NOTICE}/OkBtn",
        "",
        "# 150 coins buy it: 0 left, the camera parks at its viewpoint with the follow off.",
        "pref set CatCoins 150",
        f"press {BATHTUB}/Buy",
        "expect pref CatCoins == 0",
        "expect pref bathtub == 1",
        f"expect position \"Main Camera\" {viewpoint('BathtubPos')} within 0.01",
        "expect enabled \"Main Camera\" CameraFollow false",
        "# A second tap before the home refreshes charges nothing.",
        "pref set CatCoins 500",
        f"press {BATHTUB}/Buy",
        "expect pref CatCoins == 500",
        f"expect active {RAT_HOME}/Furniture/Bath_tub false",
        "wait 0.5",
        f"expect active {RAT_HOME}/Furniture/Bath_tub true",
        f"expect active {BATHTUB}/Buy false",
        f"expect field {BATHTUB} Button.interactable == true",
        "",
        "# A video item: the sofa shows 0.5 s after the reward; the camera moves at once.",
        f"press {SOFA}/Buy",
        "ads finish",
        "frames 2",
        "expect pref sofa == 1",
        "expect pref CatCoins == 500",
        f"expect position \"Main Camera\" {viewpoint('SofaPos')} within 0.01",
        "wait 0.6",
        f"expect active {RAT_HOME}/Furniture/Sofa_ true",
        "# Viewing an owned item from its list button moves the camera there.",
        f"press {BATHTUB}",
        f"expect position \"Main Camera\" {viewpoint('BathtubPos')} within 0.01",
        "",
        "# The walls tab slides out to -78, the others back to -18, and only the walls list shows.",
        f"press {DECOR_PANEL}/Tabs/WallBtn",
        "wait 0.55",
        f"expect field {DECOR_PANEL}/Tabs/WallBtn RectTransform.anchoredPosition == {TAB_OUT_X} 0",
        f"expect field {DECOR_PANEL}/Tabs/FurnitureBtn RectTransform.anchoredPosition == {TAB_IN_X} 0",
        f"expect field {DECOR_PANEL}/Tabs/DoorBtn RectTransform.anchoredPosition == {TAB_IN_X} 0",
        f"expect active {LISTS}/WallList true",
        f"expect active {LISTS}/FurnitureList false",
        f"expect active {LISTS}/DoorList false",
        "",
        "# Done gives the camera back to the follow; the furniture stays after a reload.",
        f"press {DECOR_PANEL}/DoneBtn",
        "expect enabled \"Main Camera\" CameraFollow true",
        f"expect active {DECOR_PANEL} false",
        "# Leaving the rug hides the button.",
        "teleport Mouse -4 0.02 -4.5",
        "wait 0.2",
        f"expect active {DECOR_BTN} false",
        f'scene "{HOME["scene"]}"',
        "frames 2",
        f"expect active {RAT_HOME}/Furniture/Bath_tub true",
        f"expect active {RAT_HOME}/Furniture/Sofa_ true",
        f"expect active {RAT_HOME}/Furniture/Bed_ false",
        'expect nolog "is not set"',
    ]
    write_scenario("scenarios/chef_decoration.scn", [
        "# The rat's home: the decoration button on the rug, a coin item at 149 and 150 coins, a second",
        "# tap charging nothing, a video item, viewing, the walls tab and the camera given back.",
    ] + lines)


def use_item():
    return [
        "press Canvas/HUD/ItemsBtn",
        "frames 1",
        f"press {ITEM}/UseBtn",
        "wait 3.2",
    ]


def home_first_run():
    step = lambda n: f"{HOME_TUTORIAL}/Step{n}"  # noqa: E731
    lines = through_the_menu(32, "ChefHomeModeBtn", HOME["scene"], fresh=True) + [
        "",
        "# A fresh install: the cut scene's camera and caption, no game UI, no player camera.",
        f"expect active {CUT}/Screen true",
        f"expect active {CUT}/CutCam/Lens true",
        "expect active Canvas false",
        'expect active "Main Camera" false',
        f"wait {CUT_SCENE_SECONDS - 0.3:g}",
        "expect pref cutscene == 0",
        "wait 0.4",
        "expect pref cutscene == 1",
        f"expect active {CUT} false",
        "expect active Canvas true",
        'expect active "Main Camera" true',
        "expect active Mouse/Model true",
        "",
        "# Then the tutorial: the play overlay's button opens its first step; each step end pays 50.",
        "expect active Canvas/Tutorial true",
        "press Canvas/Tutorial/StartBtn",
        f"expect active {step(1)} true",
        f"press {step(1)}/NextBtn",
        "expect pref CatCoins == 50",
        f"expect active {step(2)} true",
        "# The 50 coins buy a pack of three prank uses; each use ends step two again and pays 50.",
        "press Canvas/HUD/ItemsBtn",
        "frames 1",
        f"press {ITEM}/PurchaseBtn/CoinsBtn",
        "expect pref CatCoins == 0",
        "wait 0.2",
    ] + use_item() + [f"expect active {step(3)} true"] + use_item() + use_item() + [
        "expect pref CatCoins == 150",
        f"expect active {step(3)} true",
        f"expect active {step(2)} false",
        "# Step three reveals the decoration button; the button ends step four, a buy step five.",
        f"expect active {DECOR_BTN} false",
        f"press {step(3)}/NextBtn",
        f"expect active {DECOR_BTN} true",
        "expect pref CatCoins == 200",
        f"press {DECOR_BTN}",
        "expect pref CatCoins == 250",
        f"expect active {step(5)} true",
        f"press {BATHTUB}/Buy",
        "expect pref CatCoins == 150",
        "expect pref bathtub == 1",
        f"expect active {step(5)} false",
        "# Done finishes the tutorial for good and puts the player back at its start.",
        "teleport Mouse 3 0.02 -4",
        f"press {DECOR_PANEL}/DoneBtn",
        "expect pref newtutorial == 1",
        f"expect active {TUTORIAL_DONE} true",
        f"expect active {HOME_TUTORIAL} false",
        f"expect position Mouse {HOME['start'][0]:g} 0.02 {HOME['start'][1]:g} within 0.01",
        f"press {TUTORIAL_DONE}/OkBtn",
        "# Later presses pay nothing.",
        f"press {DECOR_BTN}",
        "expect pref CatCoins == 150",
        "",
        "# Finished here, finished in the restaurant: no cut scene, no tutorial, the controls shown.",
        f'scene "{RESTAURANT["scene"]}"',
        "frames 2",
        f"expect active {CUT} false",
        f"expect active {NEW_TUTORIAL} false",
        "expect active Canvas/Tutorial false",
        f"expect active {CONTROLS} true",
        "# And a later start at home skips both.",
        f'scene "{HOME["scene"]}"',
        "frames 2",
        f"expect active {CUT} false",
        "expect active Canvas/Tutorial false",
        f"expect active {HOME_TUTORIAL}/Step1 false",
        'expect nolog "is not set"',
    ]
    write_scenario("scenarios/chef_first_run_home.scn", [
        "# A fresh install at home: the cut scene, then the five-step tutorial paying 50 coins a step (three",
        "# prank item uses pay 150), finished for both chef scenes.",
    ] + lines)


def restaurant_first_run():
    me = NEW_TUTORIAL
    lines = through_the_menu(33, "RestaurantModeBtn", RESTAURANT["scene"], fresh=True) + [
        "",
        "# The cut scene waits for its skip video; the tutorial waits for the cut scene.",
        f"expect active {CUT}/Screen true",
        f"expect active {me} false",
        f"press {CUT}/Screen/SkipBtn",
        "ads finish",
        "frames 2",
        "expect pref cutscene == 1",
        f"expect active {CUT} false",
        f"expect active {me}/Intro true",
        f"expect active {CONTROLS} false",
        "press Canvas/Tutorial/StartBtn",
        "",
        "# Five panels, 50 coins each; the last finishes the tutorial and unlocks its achievements.",
    ] + [line for name in ["Intro", "Step2", "Step3", "Step4"] for line in [
        f"press {me}/{name}/NextBtn", f"expect active {me}/{name} false"]] + [
        "expect pref CatCoins == 200",
        f"press {me}/Step5/NextBtn",
        "expect pref CatCoins == 250",
        "expect pref newtutorial == 1",
        f"expect active {me}/Awards true",
        'expect log "Unlocked: First Steps"',
        'expect log "Unlocked: Tutorial Complete"',
        f"press {me}/Awards/OkBtn",
        "wait 2.1",
        f"expect active {TUTORIAL_DONE} true",
        f"press {TUTORIAL_DONE}/OkBtn",
        f"expect active {TUTORIAL_DONE} false",
        f"expect active {me} false",
        f"expect active {CONTROLS} true",
        "",
        "# The awards: each unlocked record claimed once, the stars added up.",
        "press Canvas/HUD/AwardsBtn",
        f'expect text {AWARDS_PANEL}/Stars "0"',
        f"expect field {AWARDS_PANEL}/Row0/ClaimBtn Button.interactable == true",
        f"press {AWARDS_PANEL}/Row0/ClaimBtn",
        'expect log "Claimed: First Steps | Stars = 5"',
        f'expect text {AWARDS_PANEL}/Stars "5"',
        f"expect field {AWARDS_PANEL}/Row0/ClaimBtn Button.interactable == false",
        f"call {AWARDS_PANEL}/Row0 AchievementUI.OnClaimClicked",
        'expect count log "Claimed: First Steps" == 1',
        f"press {AWARDS_PANEL}/Row1/ClaimBtn",
        'expect log "Claimed: Tutorial Complete | Stars = 15"',
        "# An id no record has, or one already unlocked, warns.",
        f'call {ACHIEVEMENTS} AchievementManager.UnlockByID "NoSuchAward"',
        'expect log "Achievement ID not found: NoSuchAward"',
        f'call {ACHIEVEMENTS} AchievementManager.UnlockByID "0"',
        'expect log "Achievement ID not found: 0"',
        "# The records start over with the scene.",
        f'scene "{RESTAURANT["scene"]}"',
        "frames 2",
        f"active {AWARDS_PANEL} true",
        f'expect text {AWARDS_PANEL}/Stars "0"',
        f"expect field {AWARDS_PANEL}/Row0/ClaimBtn Button.interactable == false",
        "expect pref CatCoins == 250",
        'expect nolog "is not set"',
    ]
    write_scenario("scenarios/chef_first_run_restaurant.scn", [
        "# A fresh install in the restaurant: the cut scene skipped by a video, the second tutorial version,",
        "# its achievements unlocked and claimed for stars, the unknown-id warning.",
    ] + lines)


def progress_scenarios():
    decoration()
    home_first_run()
    restaurant_first_run()
