"""The chef scenarios, played headless through the real scenes: the menu's chef modes, the manager's
operations through `call`, and the play flow (pause, fail, home, the switch to the home scene, the
in-game ad notice and the scratch card). Paths come from the same tables as the scenes."""

from content_common.writers import write_scenario
from .hud import CONTROLS, HUD, MANAGER
from .scenes import HOME, RESTAURANT

GM = "GameManagerCheff"
MODES = "Canvas/HomeScreen/ModeGroups/CatMousemode"  # the line-up the shipped configuration shows
CHEF = RESTAURANT["opponent"]


def start_through_the_menu(seed):
    """The real start: the splash with the ad manager and the remote configuration, then the menu."""
    return [
        "store memory",
        f"seed {seed}",
        "pref set FirstOpen 1",
        "pref set newtutorial 1",
        'scene "Startup"',
        "wait 5.3",
        'expect scene "MainMenu"',
    ]


def restaurant_from_the_menu():
    return [
        f"press {MODES}/RestaurantModeBtn",
        "wait 4.1",
        f'expect scene "{RESTAURANT["scene"]}"',
    ]


def menu_flow():
    lines = start_through_the_menu(3) + [
        f"expect field * {GM}.isgamePlay == false",
        'expect nolog "is not set"',
        f"expect active {MODES} true",
        "expect active Canvas/HomeScreen/ModeGroups/Mousemode false",
        "",
        "# The restaurant mode: its event and \"Env\" 0, the loading bar, an interstitial asked, the scene 4 s later.",
        f"press {MODES}/RestaurantModeBtn",
        'expect event "Selected_Mode_1"',
        "expect pref Env == 0",
        "expect active Canvas/HomeScreen false",
        "expect active Canvas/LoadingPanel true",
        'expect log "Inters AppLovin Show Call"',
        "wait 2",
        "expect fill Canvas/LoadingPanel/Bar/Fill > 0.3",
        "expect fill Canvas/LoadingPanel/Bar/Fill < 1",
        "wait 1.9",
        'expect scene "MainMenu"',
        "wait 0.2",
        f'expect scene "{RESTAURANT["scene"]}"',
        'expect event "Start_Mode_1"',
        f"expect field * {GM}.isgamePlay == true",
        f'expect textof {GM}.SurvivalTxt "Rank: 1"',
        "expect pref rank == 1",
        f'expect field * {GM}.LevelHolderName == "LevelsHome"',
        f"expect active {CONTROLS} true",
        "expect active Canvas/Tutorial false",
        'expect nolog "is not set"',
        "",
        "# The home mode loads the chef's home.",
        'scene "MainMenu"',
        "wait 0.2",
        f"press {MODES}/ChefHomeModeBtn",
        'expect event "Selected_Mode_2"',
        "expect pref Env == 1",
        "wait 4.1",
        f'expect scene "{HOME["scene"]}"',
        f'expect field * {GM}.LevelHolderName == "LevelsOffice"',
        "",
        "# The outdoor mode loads the cat game's outdoor scene.",
        'scene "MainMenu"',
        "wait 0.2",
        f"press {MODES}/ChefOutdoorModeBtn",
        "expect pref Env == 2",
        "wait 4.1",
        'expect scene "Cat Main GamePlay_OutdoorEnv"',
    ]
    write_scenario("scenarios/chef_menu_flow.scn", [
        "# The menu's chef modes, from the start-up splash: each saves \"Env\" and loads its scene 4 s later.",
    ] + lines)


def manager_calls():
    looks = [f"{CHEF}/Model/Look{i}" for i in range(3)]
    lines = start_through_the_menu(4) + ["pref set CatCoins 0"] + restaurant_from_the_menu() + [
        "# The menu's interstitial is still up: closed, so the rank double's video can show.",
        "expect ads showing M interstitial",
        "ads close",
        "",
        "# The countdown shows whole seconds and a new prank restarts it at 20.",
        f"call * {GM}.StartCalCulateSurvival",
        "frames 1",
        f'expect textof {GM}.SurvivalTxt "00:20"',
        "wait 5",
        f'expect textof {GM}.SurvivalTxt "00:15"',
        f"call * {GM}.StartCalCulateSurvival",
        "frames 1",
        f'expect textof {GM}.SurvivalTxt "00:20"',
        "",
        "# Four survived chases: the rank bar at 0.25, 0.5, 0.75, then rank 2 with the ranked-up panel.",
        "wait 20.1",
        f'expect textof {GM}.SurvivalTxt "Rank: 1"',
        f"expect fillof {GM}.fillimage == 0.25",
        f"expect activeof {GM}.SurvivalConfetti true",
    ]
    for fill in (0.5, 0.75):
        lines += [f"call * {GM}.StartCalCulateSurvival", "wait 20.1", f"expect fillof {GM}.fillimage == {fill}"]
    lines += [
        f"expect activeof {GM}.RankedupPanel false",
        f"call * {GM}.StartCalCulateSurvival",
        "wait 20.1",
        "expect pref rank == 2",
        f'expect textof {GM}.SurvivalTxt "Rank: 2"',
        f"expect fillof {GM}.fillimage == 0",
        f"expect activeof {GM}.RankedupPanel true",
        "",
        "# The rank double pays 200 after the video is watched.",
        "press Canvas/RankedupPanel/DoubleBtn",
        "expect active Canvas/RankedupPanel false",
        "expect ads showing M rewarded",
        "ads finish",
        "wait 0.2",
        "expect pref CatCoins == 200",
        "",
        "# Fire, then electric a second later: the first pending reset hides both at 4 s.",
        f"call * {GM}.FireEffect",
        f"expect active {CHEF}/Effects/Fire true",
        'expect log "grannyAnim; Model"',
        "wait 1",
        f"call * {GM}.ElectricEffect",
        f"expect active {CHEF}/Effects/Electric true",
        "wait 2.9",
        f"expect active {CHEF}/Effects/Fire true",
        f"expect active {CHEF}/Effects/Electric true",
        "wait 0.2",
        f"expect active {CHEF}/Effects/Fire false",
        f"expect active {CHEF}/Effects/Electric false",
        "",
        "# The quest texts.",
        f"call * {GM}.SetQuest 3",
        f'expect textof {GM}.LevelTxt "Level 4"',
        f'expect textof {GM}.MissionStatement "Hit 3 Object To the Granny!"',
        f'expect textof {GM}.TargetsTxt "0 / 3"',
        f"call * {GM}.SetQuest 9",
        f'expect textof {GM}.MissionStatement "Enjoy The OpenWorld Experience!"',
        f'expect textof {GM}.TargetsTxt "Free"',
        "",
        "# The quest chain: banner at 0.5 s, interstitial at 3 s, \"Quest\" + 1 at 6.5 s, the next quest at 8.5 s.",
        "pref set Quest 1",
        f"call * {GM}.SetQuest 1",
        f"call * {GM}.AddTargetAchived",
        f"call * {GM}.AddTargetAchived",
        f"call * {GM}.AddTargetAchived",
        f'expect textof {GM}.TargetsTxt "3 / 3"',
        'expect log "Collect Ammount : 1"',
        f"expect activeof {GM}.achivedIcon true",
        "wait 0.45",
        f"expect activeof {GM}.LevelUp false",
        "wait 0.1",
        f"expect activeof {GM}.LevelUp true",
        "wait 2.4",
        f"expect activeof {GM}.LevelUp true",
        "wait 0.1",
        f"expect activeof {GM}.LevelUp false",
        f"expect activeof {GM}.achivedIcon false",
        "wait 3.4",
        "expect pref Quest == 1",
        "wait 0.1",
        "expect pref Quest == 2",
        f"expect activeof {GM}.QuestUnlocked true",
        "wait 1.9",
        f"expect activeof {GM}.QuestUnlocked true",
        "wait 0.1",
        f"expect activeof {GM}.QuestUnlocked false",
        f'expect textof {GM}.LevelTxt "Level 3"',
        f'expect textof {GM}.TargetsTxt "0 / 5"',
        f"expect active {MANAGER}/GenerateLevels/LevelGem true",
        "",
        "# The chef's look by the hit meter: below 200, from 200, from 350 through 500; above, unchanged.",
    ]
    for value, look, shown in [(199, 0, "199"), (200, 1, "200"), (350, 2, "350"), (500, 2, "500"), (120, 0, "120")]:
        lines += [f"pref setf TeacherHit {value}", f"call * {GM}.UpdateHit", f'expect textof {GM}.HitCounter "{shown}"']
        lines += [f"expect active {p} {'true' if i == look else 'false'}" for i, p in enumerate(looks)]
    lines += [
        "pref setf TeacherHit 500.5",
        f"call * {GM}.UpdateHit",
        f"expect active {looks[0]} true",
        f"expect active {looks[2]} false",
    ]
    write_scenario("scenarios/chef_manager.scn", [
        "# The chef manager's countdown, rank, rank double, effects, quests and hit meter, through `call`.",
    ] + lines)


def play_flow():
    lines = start_through_the_menu(5) + restaurant_from_the_menu() + [
        "",
        "# Pause freezes the countdown; Retry from the pause panel still reloads 4 s later.",
        f"call * {GM}.StartCalCulateSurvival",
        "wait 1",
        f"press {HUD}/PauseBtn",
        "expect active Canvas/PausePanel true",
        f'expect textof {GM}.SurvivalTxt "00:19"',
        "wait 3",
        f'expect textof {GM}.SurvivalTxt "00:19"',
        "press Canvas/PausePanel/RetryBtn",
        "expect active Canvas/LoadingPanel true",
        "wait 4.1",
        f'expect scene "{RESTAURANT["scene"]}"',
        "expect active Canvas/PausePanel false",
        f'expect textof {GM}.SurvivalTxt "Rank: 1"',
        "",
        "# Caught: the controls go, the fail panel comes 3 s later; Home loads the menu 4 s after.",
        f"call * {GM}.FailGame",
        f"expect active {CONTROLS} false",
        "wait 2.9",
        "expect active Canvas/FailPanel false",
        "wait 0.2",
        "expect active Canvas/FailPanel true",
        "press Canvas/FailPanel/HomeBtn",
        "expect active Canvas/LoadingPanel true",
        "wait 4.1",
        'expect scene "MainMenu"',
        "",
        "# The switch button (shown by the remote switches) goes to the home scene 3 s later.",
    ] + restaurant_from_the_menu() + [
        f"expect active {HUD}/ChangeEnvBtn true",
        f"press {HUD}/ChangeEnvBtn",
        'expect event "Switch_ModeTo_2"',
        "expect active Canvas/LoadingPanel true",
        "wait 2.9",
        f'expect scene "{RESTAURANT["scene"]}"',
        "wait 0.2",
        f'expect scene "{HOME["scene"]}"',
        "",
        "# From the home scene, the pause panel's restaurant button loads the restaurant at once.",
        f"press {HUD}/PauseBtn",
        "press Canvas/PausePanel/RestartBtn",
        "frames 2",
        f'expect scene "{RESTAURANT["scene"]}"',
        "expect active Canvas/PausePanel false",
        "",
        "# With in-game ads on: one notice 80 s after arming (a second arming does not add one), for 3 s,",
        "# then promotional panel 1.",
        f"call * {GM}.InvokeCalling",
        "wait 30",
        f"call * {GM}.InvokeCalling",
        "wait 49.9",
        "expect active Canvas/intyerMsg false",
        "wait 0.2",
        "expect active Canvas/intyerMsg true",
        "wait 3",
        "expect active Canvas/intyerMsg false",
        "expect active Canvas/Promotions/Promo1 true",
        "pref set CatCoins 0",
        "press Canvas/Promotions/Promo1/CloseBtn",
        "expect active Canvas/Promotions/Promo1 false",
        "# The close pays 22 coins whether or not an interstitial shows.",
        "expect pref CatCoins == 22",
        "ads close",
        "wait 31",
        "expect active Canvas/intyerMsg false",
        "",
        "# The scratch card pays once and reloads the scene 2 s later.",
        "pref set CatCoins 0",
        f"press {HUD}/ScratchBtn",
        "expect active Canvas/ScratchCard true",
        f"expect active {CONTROLS} false",
        "press Canvas/ScratchCard/ClaimBtn",
        "expect pref CatCoins == 25",
        "expect active Canvas/ScratchCard/ClaimBtn false",
        f"call * {GM}.ScratchWinPanelClaim",
        "expect pref CatCoins == 25",
        "wait 2.1",
        "expect active Canvas/LoadingPanel true",
        "wait 4.1",
        f'expect scene "{RESTAURANT["scene"]}"',
        "expect active Canvas/ScratchCard false",
        "expect pref CatCoins == 25",
    ]
    write_scenario("scenarios/chef_flow.scn", [
        "# The chef scenes' flow: pause and retry, a lost run, home, the switch to the home scene, restart,",
        "# the in-game ad notice and the scratch card.",
    ] + lines)


def chef_scenarios():
    menu_flow()
    manager_calls()
    play_flow()
