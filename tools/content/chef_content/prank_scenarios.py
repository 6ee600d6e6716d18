"""The prank loop played headless through the real chef scenes: pick, aim, throw, hit, chase, survive to
a rank-up, a special item after a video, prank items from GetItem, a wall hit, a side character, the
balloons, feeding, and the catch with its fail panel and retry. Paths come from the same tables as the
scenes (.prank, .scenes)."""

from content_common.writers import write_scenario
from .prank import ACTIONS, LAYOUT
from .scenarios import restaurant_from_the_menu, start_through_the_menu
from .scenes import HOME, RESTAURANT

GM = "GameManagerCheff"
AI = "Teacher_StudentAI"
MM = "MouseManager"


def at(env, dx, dz, y=0.02):
    sx, sz = env["start"]
    return f"{sx + dx:g} {y:g} {sz + dz:g}"


def corners(env):
    """Two far corners of the room the mouse hops between to keep away from the chef."""
    w, d = env["size"]
    return [f"{-w / 2 + 1.2:g} 0.02 {-d / 2 + 1.0:g}", f"{w / 2 - 1.2:g} 0.02 {-d / 2 + 1.0:g}"]


def set_up_throw(env):
    """The chef where it stood at load and the mouse 3 units in front of it."""
    ox, oz = env["opponent_at"]
    # Close enough that the wandering chef cannot step out of the item's way during its short flight
    # (a miss hovers where the chef was). The follow camera catches up before anything is aimed at.
    return [f"teleport Mouse {ox:g} 0.02 {oz - 3:g}", f"teleport {env['opponent']} {ox:g} 0 {oz:g}", "wait 0.6"]


def survive(env, seconds=20.2, hop=5):
    """Keep away from the chef for `seconds`, hopping between two far corners every `hop` seconds: the
    chef turns round each time and never gets within reach."""
    a, b = corners(env)
    lines, left, i = [], seconds, 0
    while left > 0:
        step = min(hop, left)
        lines += [f"teleport Mouse {(a, b)[i % 2]}", f"wait {step:g}"]
        left, i = round(left - step, 3), i + 1
    return lines


def pick(path):
    return [f"aim {path}", "frames 1", f"expect active {ACTIONS}/PickBtn true", f"press {ACTIONS}/PickBtn", "wait 0.6"]


def restaurant_loop():
    env = RESTAURANT
    chef = env["opponent"]
    lines = start_through_the_menu(11) + restaurant_from_the_menu() + [
        "# The mode button's interstitial, closed.",
        "expect ads showing M interstitial",
        "ads close",
        "pref set GameTut 1",
        f"expect field * {AI}.StartMove == false",
        f"expect field * {AI}.Isplaying == true",
        "",
        "# Aim at an item: named, offered, green; picking it starts the chef's wandering.",
        "aim Items/Plate",
        "frames 1",
        f"expect textof {MM}.showitemname \"Plate\"",
        f"expect textof {MM}.Missiontext \"Pick This Item and Throw at Granny\"",
        f"expect active {ACTIONS}/SpecialPickBtn false",
        f"press {ACTIONS}/PickBtn",
        "wait 0.6",
        f"expect field * {AI}.StartMove == true",
        "expect pref StartCut == 1",
        f"expect active {ACTIONS}/ThrowBtn true",
        f"expect active {ACTIONS}/PickBtn false",
        f"expect field * {MM}.ispikItem == true",
        "",
        "# Aim at the chef and throw: the laugh, 10 coins in two credits, the countdown, a chase 1 s later.",
    ] + set_up_throw(env) + [
        f"aim {chef}/AimPoint",
        "frames 1",
        f"expect textof {MM}.Missiontext \"Throw This Item at Granny\"",
        "pref set CatCoins 0",
        f"press {ACTIONS}/ThrowBtn",
        "wait 0.3",
        'expect log "Collision Occour"',
        'expect log "Hit with granny"',
        "expect pref CatCoins == 10",
        'expect log "Coins: 5"',
        f"expect textof {GM}.SurvivalTxt \"00:20\"",
        f"expect active {chef}/HitParticles true",
        f'expect anim {chef}/Model trigger "AngryPointingGesture"',
        f"expect field * {AI}.FollowPlayer == false",
        f"expect active {ACTIONS}/ThrowBtn false",
        "expect active Plate/Pieces true",
        "wait 1.0",
        f"expect field * {AI}.FollowPlayer == true",
        f"expect active {chef}/ChaseSound true",
        f"expect active {chef}/Model/RightHand/Ladle true",
        "",
        "# Get away: after 20 s the confetti, a quarter of the rank bar, the chase over.",
    ] + survive(env) + [
        "expect active Canvas/SurvivalConfetti true",
        f"expect fillof {GM}.fillimage == 0.25",
        f"expect field * {AI}.FollowPlayer == false",
        f"expect active {chef}/ChaseSound false",
        f"expect field * {AI}.Isplaying == true",
        "",
        "# Prank items from the item buttons: the mouse scares the chef, the disco ball makes it dance,",
        "# the gas can sets it on fire; three more survived chases raise the rank.",
    ]
    for number, log, trigger in [(3, "Mouse", "ScaredByAnimal"), (8, "Music", "IdleMusic"), (9, "gasscan", "FireAttack")]:
        lines += set_up_throw(env) + [
            f"call * {MM}.GetItem {number}",
            "wait 0.6",
            f"expect field * {MM}.ispikItem == true",
            f"aim {chef}/AimPoint",
            "frames 1",
            f"press {ACTIONS}/ThrowBtn",
            "wait 0.3",
            f'expect log "{log}"',
            f'expect anim {chef}/Model trigger "{trigger}"',
            "wait 1.0",
            f"expect field * {AI}.FollowPlayer == true",
        ] + survive(env)
    lines += [
        "expect pref rank == 2",
        f"expect textof {GM}.SurvivalTxt \"Rank: 2\"",
        "expect active Canvas/RankedupPanel true",
        "press Canvas/RankedupPanel/CloseBtn",
        f"expect fillof {GM}.fillimage == 0",
        "",
        "# A special item: its button asks for a video; the reward picks it. Thrown, it shocks the chef:",
        "# frozen where it stands, the effect reset at 5 s, then the chase.",
    ] + set_up_throw(env) + [
        "aim Items/GoldenPan",
        "frames 1",
        f"expect active {ACTIONS}/SpecialPickBtn true",
        f"press {ACTIONS}/SpecialPickBtn",
        "expect ads showing M rewarded",
        f"expect field * {MM}.ispikItem == false",
        "ads finish",
        "wait 0.7",
        f"expect field * {MM}.ispikItem == true",
        f"aim {chef}/AimPoint",
        "frames 1",
        f"press {ACTIONS}/ThrowBtn",
        "wait 0.3",
        f"expect active {chef}/Effects/Electric true",
        f'expect anim {chef}/Model trigger "ElectricShok"',
        f"expect field {chef} NavMeshAgent.isStopped == true",
        f"expect active {chef}/SpecialHit true",
        f"teleport Mouse {corners(env)[0]}",
        "wait 2",
        f"expect field {chef} NavMeshAgent.isStopped == true",
        f"expect field * {AI}.FollowPlayer == false",
        "wait 2",
        f"expect field * {AI}.FollowPlayer == true",
        "wait 1",
        f"expect active {chef}/Effects/Electric false",
    ] + survive(env, 20.2) + [
        "# The countdown restarted at the reset, 5 s after the hit.",
        f"expect field * {AI}.FollowPlayer == false",
        "",
        "# A wall hit breaks a breakable item and drops the rest; a side character touched plays its damage.",
        f"teleport Mouse {at(env, 0, 0)}",
        "wait 0.6",
    ] + pick("Items/Vase") + [
        f"aim {LAYOUT[env['key']]['wall']}",
        "frames 1",
        f"press {ACTIONS}/ThrowBtn",
        "wait 0.5",
        "expect active Vase/Pieces true",
        "expect active Vase/Model false",
        "wait 1",
        "expect active Vase false",
        f"teleport Mouse {at(env, 0, 0)}",
        "wait 0.6",
    ] + pick("Items/Pan") + [
        "# The waiter stands behind the mouse, in front of the camera.",
        f"teleport Mouse {at(env, -3, 2.4)}",
        "wait 0.6",
        "aim SideCharacters/Waiter",
        "frames 1",
        f"press {ACTIONS}/ThrowBtn",
        "wait 0.5",
        "expect active SideCharacters/Waiter/AngryMark true",
        'expect anim SideCharacters/Waiter/Model state "Angry 0"',
        "expect active Pan true",
        "",
        "# Food: its own instruction, the feed button in a kitten's area, the hands free after feeding.",
        f"teleport Mouse {at(env, 0, 0)}",
        "wait 0.6",
        "aim Items/Cheese",
        "frames 1",
        f"expect textof {MM}.Missiontext \"Pick this Food and feed Kittens\"",
        f"press {ACTIONS}/PickBtn",
        "wait 0.6",
        f"expect field * {MM}.isfeed == true",
        "frames 1",
        f"expect textof {MM}.Missiontext \"Go to home and Feed Kittens\"",
        f"call * {MM}.FeedBtnStatus true",
        f"expect active {ACTIONS}/FeedBtn true",
        f"press {ACTIONS}/FeedBtn",
        "frames 2",
        f"expect field * {MM}.isfeed == false",
        f"expect field * {MM}.ispikItem == false",
        "expect active Cheese false",
        f"expect active {ACTIONS}/FeedBtn false",
        f"expect active {ACTIONS}/ThrowBtn false",
        "",
        "# The catch: the caught mouse shown, the fail panel 3 s later; retry reloads the scene.",
    ] + set_up_throw(env) + [
        f"call * {MM}.GetItem 0",
        "wait 0.6",
        f"aim {chef}/AimPoint",
        "frames 1",
        f"press {ACTIONS}/ThrowBtn",
        "wait 1.2",
        f"expect field * {AI}.FollowPlayer == true",
        "wait 8",
        f"expect field * {AI}.Isplaying == false",
        "expect active Mouse/Caught true",
        f'expect anim {chef}/Model trigger "Attack"',
        f'expect anim {chef}/Model state "Attack"',
        "expect active Mouse/Model false",
        f"expect active {chef}/ChaseSound false",
        "wait 3.1",
        "expect active Canvas/FailPanel true",
        "wait 20",
        f"expect active {chef}/ChaseSound false",
        f"expect active {chef}/Model/RightHand/Ladle false",
        "press Canvas/FailPanel/RetryBtn",
        "wait 4.1",
        f'expect scene "{env["scene"]}"',
        f"expect field * {AI}.Isplaying == true",
        "expect active Mouse/Model true",
    ]
    write_scenario("scenarios/chef_prank_loop.scn", [
        "# The restaurant's prank loop from a fresh store, tutorial done: pick, aim, throw, hit, chase,",
        "# survive to a rank-up; a special item after a video; prank items; a wall hit; a side character;",
        "# feeding; the catch, the fail panel and retry.",
    ] + lines)


def home_loop():
    env = HOME
    chef = env["opponent"]
    lines = start_through_the_menu(12) + [
        "press Canvas/HomeScreen/ModeGroups/CatMousemode/ChefHomeModeBtn",
        "wait 4.1",
        f'expect scene "{env["scene"]}"',
        "ads close",
        "pref set GameTut 1",
        "",
        "# The same loop, shorter: pick, throw at the teacher, a chase, survive, then the catch.",
    ] + pick("Items/Plate") + [
        f"expect field * {AI}.StartMove == true",
    ] + set_up_throw(env) + [
        f"aim {chef}/AimPoint",
        "frames 1",
        "pref set CatCoins 0",
        f"press {ACTIONS}/ThrowBtn",
        "wait 0.3",
        'expect log "Hit with granny"',
        "expect pref CatCoins == 10",
        "wait 1.0",
        f"expect field * {AI}.FollowPlayer == true",
    ] + survive(env) + [
        f"expect fillof {GM}.fillimage == 0.25",
        f"expect field * {AI}.FollowPlayer == false",
    ] + set_up_throw(env) + [
        f"call * {MM}.GetItem 10",
        "wait 0.6",
        f"aim {chef}/AimPoint",
        "frames 1",
        f"press {ACTIONS}/ThrowBtn",
        "wait 0.3",
        'expect log "Electric"',
        f'expect anim {chef}/Model trigger "Electric"',
        "wait 10",
        f"expect field * {AI}.Isplaying == false",
        "wait 3.1",
        "expect active Canvas/FailPanel true",
    ]
    write_scenario("scenarios/chef_home_prank_loop.scn", [
        "# The home scene's prank loop, shorter: pick, throw, chase, survive, a prank item, the catch.",
    ] + lines)


def prank_scenarios():
    restaurant_loop()
    home_loop()
