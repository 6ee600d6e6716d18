"""The scenarios that play the shipped scenes headless, generated from the layout tables so the positions
they walk to are the ones the scenes hold."""

from content_common.writers import r, write_scenario
from .prefabs import ACTIONS
from .checks import solids
from .layouts import (
    ENVIRONMENTS, GRANNY_AT, HOME, OFFICE, QUEST1_ITEMS, QUEST3_ITEMS, QUEST5_ITEMS, QUEST6_ITEMS)




PICK = f"{ACTIONS}/PickBtn"
THROW = f"{ACTIONS}/ThrowBtn"


def fmt(*v):
    return " ".join(str(r(x)) for x in v)


class Run:
    def __init__(self, env):
        self.env = env
        self.lines = []

    def say(self, *lines):
        self.lines += lines

    def note(self, text):
        self.lines += ["", f"# {text}"]

    def stand(self, point, glide=1.0):
        x, z = point
        self.say(f"teleport Cat {fmt(x, 0.02, z)}", f"wait {glide}")

    def pick(self, name):
        self.say(f"aim Items/{name}", "frames 1", f"expect active {PICK} true", f"press {PICK}", "wait 0.6")

    def throw_at(self, target, settle=0.5):
        self.say(f"aim {target}", "frames 1", f"press {THROW}", f"wait {settle}")

    def texts(self, level, targets):
        self.say(f'expect textof GameManagerCat.LevelTxt "{level}"', f'expect textof GameManagerCat.TargetsTxt "{targets}"')

    def granny_away(self):
        # She wanders on her own; out of the way, no wander point brings her into a throw.
        x, z = self.env["granny_away"]
        self.say(f"teleport Granny {fmt(x, 0, z)}")

    def flee(self, station):
        (x1, z1), (x2, z2) = self.env["escape_" + station]
        self.say(f"teleport Cat {fmt(x1, 0.02, z1)}", "wait 10", f"teleport Cat {fmt(x2, 0.02, z2)}", "wait 11")

    def next_quest(self, quest, level, targets, mission):
        self.say("wait 9", f"expect pref Quest == {quest}")
        self.texts(level, targets)
        self.say(f'expect textof GameManagerCat.MissionStatement "{mission}"')

    def visit(self, points, group):
        # On foot: set down a short walk from each gem on a clear side, then walk into it with the keys
        # (the camera still faces +Z, so the movement axes are the world's x and z).
        for i, (x, z) in enumerate(points):
            (sx, sz), (ax, az) = approach(self.env, x, z)
            self.say(f"teleport Cat {fmt(sx, 0.02, sz)}", "wait 0.3", f"expect active {group}/Gem{i + 1} true",
                     f"move {fmt(ax, az)}", "wait 0.9", "move 0 0", "frames 2",
                     f"expect active {group}/Gem{i + 1} false")


WALK_IN = 1.3  # [Units: m] the walk into a gem
CLEARANCE = 0.4  # [Units: m] the cat's radius and a margin, kept from every solid on the way


def approach(env, x, z):
    """A standing point WALK_IN from the gem whose straight walk to it touches nothing, and the movement
    axes that walk it."""
    w, d = env["size"]
    for ax, az in [(0, 1), (0, -1), (1, 0), (-1, 0)]:
        start = (x - ax * WALK_IN, z - az * WALK_IN)
        points = [(start[0] + ax * WALK_IN * k / 10, start[1] + az * WALK_IN * k / 10) for k in range(11)]
        inside = all(abs(px) < w / 2 - CLEARANCE and abs(pz) < d / 2 - CLEARANCE for px, pz in points)
        clear = all(not (abs(px - cx) < hx + CLEARANCE and abs(pz - cz) < hz + CLEARANCE)
                    for px, pz in points for _, cx, cz, hx, hz, low, top in solids(env) if top > 0.1)
        if inside and clear:
            return start, (ax, az)
    raise SystemExit(f"gen_cat_scenes: {env['key']}: no clear walk into the gem at ({x}, {z})")


def quest_scenario(env):
    run = Run(env)
    sx, sz = env["start"]
    bx, bz = env["station_b"]
    holder = "GameManager/GenerateLevels"
    rug_a = "Environment/ToyBoxA"
    rug_b = "Environment/ToyBoxB"
    run.say(
        f"# The {env['key']} scene played from a fresh store: quests 0 to 9 through the real scene.",
        "store memory",
        "seed 3",
        "pref set FirstOpen 1",
        "pref set StartCut 1",  # the opening cut scene seen (tutorial.py)
        f"pref set Env {env['env']}",
        f'scene "{env["scene"]}"',
        "wait 0.5",
        f'expect scene "{env["scene"]}"',
        'expect event "Start_Mode_2"',
        'expect textof GameManagerCat.CoinsCounter "0"',
        'expect textof GameManagerCat.KeysCounter "0"',
        f'expect field * GameManagerCat.LevelHolderName == "{env["folder"]}"',
        "expect field * Granny.StartMove == false",
    )
    run.texts("Level 1", "0 / 1")
    run.say('expect textof GameManagerCat.MissionStatement "Pick Any Item and Throw on Granny Without getting caught!"')

    run.note("Quest 0: the first pick starts the granny; a hit starts the chase; hide until the countdown ends.")
    run.pick("Book1")
    run.say("expect field * Granny.StartMove == true", "expect pref FirtsGrab == 1", "expect activeof PlayerDetectionCat.ItemThrowBtn true")
    run.throw_at("Granny/AimPoint")
    run.say('expect log "Hit with granny"', "expect field * GameManagerCat.survival == true",
            "expect active Granny/HitParticles true", "wait 1", "expect field * Granny.FollowPlayer == true")
    run.flee("a")
    run.say('expect textof GameManagerCat.SurvivalTxt "Safe"', "expect field * Granny.FollowPlayer == false")
    run.texts("Level 1", "1 / 1")
    run.next_quest(1, "Level 2", "0 / 3", "Break any 3 items in the Home!")

    run.note("Quest 1: break three items on the toy box ahead of the first station.")
    run.granny_away()
    run.stand(env["start"])
    for name in QUEST1_ITEMS:
        run.pick(name)
        run.throw_at(rug_a)
        run.say(f"expect active {name}/Pieces true")
    run.texts("Level 2", "3 / 3")
    run.next_quest(2, "Level 3", "0 / 5", "Find 5 Rubbies Hidden in the Home!")

    run.note("Quest 2: the gems of LevelGem; each pays one coin.")
    run.say(f"expect active {holder}/LevelGem true")
    run.visit(env["gems"][:5], f"{holder}/LevelGem")
    run.say("expect pref CatCoins == 5", 'expect textof GameManagerCat.CoinsCounter "5"')
    run.texts("Level 3", "5 / 5")
    run.next_quest(3, "Level 4", "0 / 3", "Hit 3 Object Tto the Granny!")

    run.note("Quest 3: three hits on the granny, standing in front of the first station; then hide.")
    run.say(f"teleport Granny {fmt(sx + GRANNY_AT[0], 0, sz + GRANNY_AT[1])}")
    run.stand(env["start"])
    for name in QUEST3_ITEMS:
        run.pick(name)
        run.throw_at("Granny/AimPoint", settle=0.3)
    run.texts("Level 4", "3 / 3")
    # The third hit restarted the countdown before it completed the quest: the chase goes on.
    run.say("expect field * GameManagerCat.survival == true")
    run.flee("a")
    run.say("expect pref Quest == 4", 'expect textof GameManagerCat.SurvivalTxt "Safe"', "expect active Canvas/FailPanel false")
    run.texts("Level 5", "0 / 2")
    run.say('expect textof GameManagerCat.MissionStatement "Find a key and Open The Quest Box!"')

    run.note("Quest 4: the key, then the quest box it opens.")
    keys = f"{holder}/LevelKeys"
    kx, kz = env["keypos"]
    cx, cz = env["chest"]
    run.say(f"teleport Cat {fmt(kx, 0.02, kz)}", "frames 3", f"expect active {keys}/Key false",
            "expect pref CatKeys == 1", 'expect textof GameManagerCat.KeysCounter "1"')
    run.texts("Level 5", "1 / 2")
    run.say(f"teleport Cat {fmt(cx, 0.02, cz)}", "frames 3", "expect pref CatKeys == 0", "expect pref CatCoins == 15",
            'expect textof GameManagerCat.KeysCounter "0"')
    run.texts("Level 5", "2 / 2")
    run.next_quest(5, "Level 6", "0 / 5", "Break any 5 items in the Home!")

    run.note("Quest 5: five breaks at the second station.")
    run.granny_away()
    run.stand(env["station_b"])
    for name in QUEST5_ITEMS:
        run.pick(name)
        run.throw_at(rug_b)
        run.say(f"expect active {name}/Pieces true")
    run.texts("Level 6", "5 / 5")
    run.next_quest(6, "Level 7", "0 / 5", "Hit 5 Object Tto the Granny!")

    run.note("Quest 6: five hits at the second station; then hide.")
    run.say(f"teleport Granny {fmt(bx + GRANNY_AT[0], 0, bz + GRANNY_AT[1])}")
    run.stand(env["station_b"])
    for name in QUEST6_ITEMS:
        run.pick(name)
        run.throw_at("Granny/AimPoint", settle=0.3)
    run.texts("Level 7", "5 / 5")
    run.flee("b")
    run.say("expect pref Quest == 7", "expect active Canvas/FailPanel false")
    run.texts("Level 8", "0 / 8")

    run.note("Quest 7: all eight gems.")
    run.visit(env["gems"], f"{holder}/LevelGem")
    run.say("expect pref CatCoins == 23")
    run.texts("Level 8", "8 / 8")
    run.next_quest(8, "Level 9", "0 / 2", "Find keys and Open The Quest Box!")

    run.note("Quest 8: a fresh key and quest box.")
    run.say(f"teleport Cat {fmt(kx, 0.02, kz)}", "frames 3", f"teleport Cat {fmt(cx, 0.02, cz)}", "frames 3",
            "expect pref CatKeys == 0", "expect pref CatCoins == 33")
    run.texts("Level 9", "2 / 2")
    run.next_quest(9, "Level 10", "Free", "Enjoy The OpenWorld Experience!")

    run.note("Quest 9 is free play: nothing completes it.")
    run.say("wait 10", "expect pref Quest == 9")
    run.texts("Level 10", "Free")
    return run


def flow_scenario():
    """The menu's locks and environment buttons, the pause panel, home, and a lost run with retry."""
    menu = "Canvas/HomeScreen/MenuButtons"
    run = Run(HOME)
    run.say(
        "# The menu, the pause panel and a lost run, played through the real scenes.",
        "store memory",
        "seed 5",
        "pref set FirstOpen 1",
        "pref set StartCut 1",  # the opening cut scene seen (tutorial.py)
        'scene "MainMenu"',
        "wait 0.5",
        "expect field * GameManagerCat.isgamePlay == false",
        "expect active Canvas/NetworkPanel false",
        f"expect active {menu}/ModeLock1 true",
        f"expect active {menu}/OfficeModeBtn false",
    )
    run.note("One quest done: the other environments stay locked.")
    run.say("pref set Quest 1", f"press {menu}/ModeLock1", f"expect active {menu}/ModeLock1 true",
            f"expect active {menu}/OfficeModeBtn false")
    run.note("Two quests done: a tap on a lock opens both.")
    run.say("pref set Quest 2", f"press {menu}/ModeLock2", f"expect active {menu}/ModeLock1 false",
            f"expect active {menu}/ModeLock2 false", f"expect active {menu}/OfficeModeBtn true",
            f"expect active {menu}/OutdoorModeBtn true")
    run.note("The office button saves the environment and loads its scene 4 s later.")
    run.say(f"press {menu}/OfficeModeBtn", 'expect event "Select_Mode_1"', "expect pref Env == 1",
            "expect active Canvas/HomeScreen false", "expect active Canvas/LoadingPanel true", "wait 3.9",
            'expect scene "MainMenu"', "wait 0.2", f'expect scene "{OFFICE["scene"]}"',
            'expect field * GameManagerCat.LevelHolderName == "LevelsOffice"')
    run.texts("Level 3", "0 / 5")
    run.say("expect active GameManager/GenerateLevels/LevelGem true")
    run.note("Pause: the granny freezes while the panel is open; home goes back to the menu.")
    run.say(f"press {ACTIONS}/SettingsBtn", "expect active Canvas/SettingsPanel true", "expect field * Granny.StartMove == false",
            "press Canvas/SettingsPanel/ResumeBtn", "wait 0.6", "expect active Canvas/SettingsPanel false",
            "expect field * Granny.StartMove == true", f"press {ACTIONS}/SettingsBtn", "press Canvas/SettingsPanel/HomeBtn",
            "expect active Canvas/SettingsPanel false", "expect active Canvas/LoadingPanel true", "wait 4.1",
            'expect scene "MainMenu"')
    run.note("The home environment from the menu; caught by the granny: controls off, shake at 1 s, fail panel at 3 s.")
    run.say(f"press {menu}/HomeModeBtn", "expect pref Env == 0", "wait 4.1", f'expect scene "{HOME["scene"]}"',
            "pref set Quest 0", "call * GameManagerCat.SetQuest 0")
    run.texts("Level 1", "0 / 1")
    run.pick("Book1")
    run.throw_at("Granny/AimPoint")
    sx, sz = HOME["start"]
    # She chases from 1 s after the hit; placed beside the cat, she catches it on the next frame.
    run.say('expect log "Hit with granny"', "wait 1.2", "expect field * Granny.FollowPlayer == true",
            f"teleport Granny {fmt(sx, 0, sz + 0.6)}", "frames 2", "expect field * Granny.Isplaying == false",
            "expect active Canvas/PlayerControlls false", "expect active Canvas/HitPanel false", "wait 1.1",
            "expect active Canvas/HitPanel true", "expect active Cat/CatModel/CatBody true",
            "expect active Canvas/FailPanel false", "wait 2", "expect active Canvas/FailPanel true",
            "expect field * GameManagerCat.survival == false")
    run.note("Retry reloads the scene 4 s later; nothing of the lost run counted.")
    run.say("press Canvas/FailPanel/RetryBtn", "expect active Canvas/LoadingPanel true", "wait 4.1",
            f'expect scene "{HOME["scene"]}"', "expect active Canvas/FailPanel false", "expect active Canvas/PlayerControlls true",
            "expect pref Quest == 0")
    run.texts("Level 1", "0 / 1")
    run.note("The promotional panels come in turn (1, 3, ...) after the in-game notice; either button closes one.")
    run.say("call * GameManagerCat.ShowInterstitialMsg", "expect active Canvas/Promotions/Promo1 true",
            "press Canvas/Promotions/Promo1/CloseBtn", "expect active Canvas/Promotions/Promo1 false",
            "wait 0.1",
            "call * GameManagerCat.ShowInterstitialMsg", "expect active Canvas/Promotions/Promo3 true",
            "press Canvas/Promotions/Promo3/WatchBtn", "expect active Canvas/Promotions/Promo3 false")
    run.note("Offline, the menu shows its network notice.")
    run.say("network off", 'scene "MainMenu"', "wait 0.2", "expect active Canvas/NetworkPanel true")
    return run


def extra_item(env, name):
    for kind, item_name, pos in env["extra_items"]:
        if item_name == name:
            return pos
    raise KeyError(name)


def props_scenario():
    """The dart pops the balloon stand, which refills 5 s later; the basketball lands in the hoop and
    the football in the goal, in each environment."""
    run = Run(HOME)
    run.say(
        "# The ball props of each cat scene, played through the real scenes.",
        "store memory",
        "seed 9",
        "pref set FirstOpen 1",
        "pref set StartCut 1  # the opening cut scene seen",
    )
    for env in ENVIRONMENTS:
        run.env = env
        run.note(f"{env['key']}: the cat stands 1.5 m behind each prop's ball.")
        run.say(f"pref set Env {env['env']}", f'scene "{env["scene"]}"', "wait 0.5")
        for ball, target, check in [
            ("Dart1", "Props/BalloonStand/Balloon", "expect active Props/BalloonStand/Balloon false"),
            ("BasketBall1", "Props/BasketBallRack/Hoop", "expect field BasketBall1 ItemCat.hit == true"),
            ("Football1", "Props/FootballStand/Net", "expect field Football1 ItemCat.hit == true"),
        ]:
            x, _, z = extra_item(env, ball)
            run.stand((x, z - 1.5))
            run.pick(ball)
            run.say("expect field * ItemCat.ItemPicked == true")
            run.throw_at(target)
            run.say(check)
        run.say('expect log "BalloonStand"', "expect field * Baloon.isPos == true", "wait 5",
                "expect active Props/BalloonStand/Balloon true", "expect field * Baloon.isPos == false",
                "expect active Dart1/Model true")
    return run


def progress_scenario():
    """What the menu and the in-game bar offer follows the saved progress at every start."""
    menu = "Canvas/HomeScreen/MenuButtons"
    bar = "EnvBar/Bar"
    run = Run(HOME)
    run.say(
        "# The menu and the environment bar show what the saved progress unlocks, at every start.",
        "store memory",
        "pref set FirstOpen 1",
        "pref set StartCut 1",
        'scene "MainMenu"',
        "wait 0.5",
        f"expect active {menu}/ModeLock1 true",
        f"expect active {menu}/OfficeModeBtn false",
        f"expect active {menu}/PlayBtn true",
        f"expect active {menu}/PlayOfficeBtn false",
    )
    run.note("Home played to the end of quest 2 (saved), then the menu again: unlocked without a tap.")
    run.say("pref set Quest 2", f'scene "{HOME["scene"]}"', "wait 0.5", "press EnvBar/ToggleBtn", "frames 1",
            f"expect active {bar}/OfficeLocked false",
            f"expect active {bar}/OfficeBtn true",
            'scene "MainMenu"', "wait 0.5", f"expect active {menu}/ModeLock1 false",
            f"expect active {menu}/ModeLock2 false", f"expect active {menu}/OfficeModeBtn true",
            f"expect active {menu}/OutdoorModeBtn true")
    run.note("The office saved as the environment: Play says so and loads it.")
    run.say("pref set Env 1", 'scene "MainMenu"', "wait 0.5", f"expect active {menu}/PlayBtn false",
            f"expect active {menu}/PlayOfficeBtn true", f"press {menu}/PlayOfficeBtn", "wait 4.2",
            f'expect scene "{OFFICE["scene"]}"')
    run.note("A fresh progress: the bar in play keeps office and outdoor locked, like the menu.")
    run.say("pref set Quest 0", "pref set Env 0", f'scene "{HOME["scene"]}"', "wait 0.5", "press EnvBar/ToggleBtn",
            "frames 1",
            f"expect active {bar}/OfficeBtn false", f"expect active {bar}/OfficeLocked true",
            f"expect active {bar}/OutdoorBtn false", f"expect active {bar}/OutdoorLocked true")
    return run


def quest_scenarios():
    for env in ENVIRONMENTS:
        run = quest_scenario(env)
        write_scenario(f"scenarios/cat_{env['key']}_quests.scn", run.lines)
    write_scenario("scenarios/cat_menu_flow.scn", flow_scenario().lines)
    write_scenario("scenarios/cat_menu_progress.scn", progress_scenario().lines)
    write_scenario("scenarios/cat_props.scn", props_scenario().lines)
