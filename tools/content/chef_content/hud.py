"""The chef scenes' canvas (the HUD, the play controls and every panel the manager opens) and the manager
object that refers to them. Both chef scenes share the canvas prefab; the manager is written into each
scene, since it also names the scene's opponent."""

from content_common import icons
from content_common.writers import write_json
from content_common.builders import audio, call, comp, modal, obj, particles, rect, ui_button, ui_image, ui_panel, ui_text
from .prank import action_buttons
from . import activities, progress, shop, widgets
from content_common.shell import rate_panel, wifi_button
from .assets import FOOTSTEPS_LOOP, LAUGH, MANAGER_SOUNDS, PLAYER_MATERIAL, PLAYER_SKINS

MANAGER = "GameManagerCheff"  # the manager's object in every chef scene and on the menu
CONTROLS = "Canvas/PlayerControlls"
HUD = "Canvas/HUD"
HUD_PREFAB = "Chef/HUD"
PROMO_COUNT = 8
RATE_PANEL = "Canvas/RateUsPanel"  # the chef game's rate-us panel (RateUs), opened from the settings
SKIN_COUNT = len(PLAYER_SKINS)


def gm(op, *args):
    return call(MANAGER, "GameManagerCheff", op, *args)


def hide(path):
    return call("Canvas", "PanelSwitch", "Hide", path)


def show(path):
    return call("Canvas", "PanelSwitch", "Show", path)


PROMOTIONS = [
    "Unlock the rainbow mouse!", "Double coins for an hour!", "New prank: the tornado!", "Free disco ball!",
    "Scratch and win!", "Try the home kitchen!", "Daily gift waiting!", "The chef is furious: prank on!",
]


def promo_panel(i):
    path = f"Canvas/Promotions/Promo{i}"
    # An offer that opens by itself during play: it frees the pointer and takes the clicks on it.
    return modal(ui_panel(f"Promo{i}", (0.5, 0.5), (620, 380), "#1b2631f0", [
        ui_text("Title", (0.5, 0.8), (560, 60), PROMOTIONS[i], font=30),
        ui_button("WatchBtn", (0.3, 0.22), (240, 70), "Watch: +50", [gm("ShowRewardedCoins"), hide(path)], color="#27ae60e6"),
        ui_button("CloseBtn", (0.7, 0.22), (240, 70), "Continue", [gm("showinteronclose"), hide(path)], color="#7f8c8de6"),
    ]), 1, "CloseBtn")


def dialog(name, title, buttons, size=(560, 420), color="#2c3e50f0", comps=None, extra=None):
    """A centred panel with a title and a column of buttons (name, label, calls, colour)."""
    kids = [ui_text("Title", (0.5, 0.87), (size[0] - 40, 60), title, font=34)]
    n = len(buttons)
    for i, (bname, text, calls, colour) in enumerate(buttons):
        y = 0.66 - i * (0.56 / max(n - 1, 1)) if n > 1 else 0.45
        kids.append(ui_button(bname, (0.5, y), (320, 64), text, calls, color=colour))
    return ui_panel(name, (0.5, 0.5), size, color, kids + (extra or []), comps=comps)


def controls():
    return obj("PlayerControlls", comps=[rect((0.5, 0.5), (1280, 720))], children=[
        obj("LookPad", comps=[rect((0.65, 0.5), (820, 720)), comp("Image", color="#00000000"), comp("TouchPad", sensitivity=1.0)]),
        # Right of the HUD's button column, so the stick and the buttons never share a spot.
        obj("MoveStick", comps=[rect((0.2, 0.22), (220, 220)), comp("Image", color="#ffffff40"),
                                comp("Joystick", handle=f"{CONTROLS}/MoveStick/Knob", radius=80, deadZone=0.1)],
            children=[ui_image("Knob", (0.5, 0.5), (90, 90), "#ffffffa0")]),
        ui_image("Crosshair", (0.5, 0.5), (26, 26), "#ffffff"),
        ui_text("ItemName", (0.5, 0.44), (400, 36), "", font=22, color="#ffeaa7"),
        # Narrower than the gap between the anger meter and the top-right buttons.
        ui_text("MissionText", (0.5, 0.78), (760, 36), "Prank them without getting caught!", font=24),
        # The mouse's own buttons: shown by its interactions when it has something to pick or throw.
        obj("Actions", comps=[rect((0.5, 0.5), (1280, 720))], children=action_buttons()),
        activities.poop_pee_controls(),
    ])


def hud():
    def hud_button(name, anchor, text, calls, colour="#34495ee6", size=(120, 56), active=True):
        return ui_button(name, anchor, size, text, calls, color=colour, font=20, active=active)

    return obj("HUD", comps=[rect((0.5, 0.5), (1280, 720))], children=[
        ui_image("Coins", (0.9, 0.94), (170, 50), "#00000080", children=[
            ui_image("Icon", (0.15, 0.5), (34, 34), "#f1c40f"), ui_text("Count", (0.6, 0.5), (110, 44), "0", font=28)]),
        ui_text("SurvivalTxt", (0.1, 0.94), (220, 50), "Rank: 1", font=32, color="#ff7675"),
        ui_image("RankBar", (0.1, 0.885), (200, 16), "#00000080", children=[
            ui_image("Fill", (0.5, 0.5), (196, 12), "#e67e22", fill=0)]),
        ui_image("HitMeter", (0.1, 0.82), (200, 40), "#00000080", children=[
            ui_text("Label", (0.22, 0.5), (80, 30), "Anger", font=18),
            ui_image("Bar", (0.68, 0.5), (110, 14), "#ffffff30", children=[ui_image("Fill", (0.5, 0.5), (106, 10), "#e74c3c", fill=0)]),
            ui_text("Count", (0.68, 0.5), (110, 30), "0", font=16)]),
        ui_text("LevelTxt", (0.5, 0.955), (300, 44), "Level 1", font=32),
        ui_image("LevelBar", (0.5, 0.9), (340, 20), "#00000080", children=[ui_image("Fill", (0.5, 0.5), (336, 16), "#2ecc71", fill=0)]),
        ui_text("TargetsTxt", (0.65, 0.9), (120, 30), "", font=24),
        ui_image("Tick", (0.69, 0.9), (32, 32), "#2ecc71", active=False),
        ui_text("MissionStatement", (0.5, 0.845), (760, 36), "", font=24, color="#ffeaa7"),
        hud_button("PauseBtn", (0.96, 0.84), "||", [gm("pause_panel")], size=(70, 56)),
        hud_button("SettingsBtn", (0.9, 0.84), "Set", [gm("SettingStatus", 1)], size=(70, 56)),
        hud_button("ShopBtn", (0.06, 0.72), "Shop", [show("Canvas/ShopPanel")], "#f39c12e6"),
        hud_button("SpecialBtn", (0.06, 0.63), "Pranks", [gm("ShowSpecialPanel")], "#8e44ade6"),
        hud_button("SkinsBtn", (0.06, 0.54), "Skins", [show("Canvas/MouseChangePanel")], "#16a085e6"),
        hud_button("ScratchBtn", (0.06, 0.45), "Scratch", [gm("Scratch_Card_MiniGame")], "#d35400e6"),
        hud_button("EnvBarBtn", (0.96, 0.74), "Map", [gm("ToogleEnvBar")], size=(70, 56)),
        hud_button("ChangeEnvBtn", (0.9, 0.74), "Home", [gm("gotohome")], "#2980b9e6", size=(70, 56), active=False),
    ] + shop.hud_buttons() + progress.hud_buttons() + widgets.hud_buttons())


def canvas():
    skins = [ui_button(f"Skin{i}", (0.2 + 0.2 * i, 0.55), (100, 100), f"{i + 1}", [gm("SelectSkin", i)], color="#95a5a6e6",
                       children=[ui_image("Flare", (0.5, 0.5), (110, 110), "#f1c40f60", active=(i == 0))])
             for i in range(SKIN_COUNT)]
    scratch = ui_panel("ScratchCard", (0.5, 0.5), (560, 400), "#f5cba7f0", [
        ui_text("Title", (0.5, 0.85), (500, 60), "Scratch card: you won 25 coins!", font=30, color="#2c3e50"),
        ui_button("ClaimBtn", (0.5, 0.5), (320, 70), "Claim 25", [gm("ScratchWinPanelClaim")], color="#27ae60e6"),
        ui_button("Claim2XBtn", (0.5, 0.25), (320, 70), "Watch: claim 50", [gm("ScratchWinPanelClaim2X")], color="#2980b9e6"),
    ])
    return obj("Canvas", comps=[comp("Canvas", sortOrder=0), comp("PanelSwitch")], children=[
        controls(),
        hud(),
        obj("EnvBar", active=False, comps=[rect((0.5, 0.62), (520, 90)), comp("Image", color="#000000b0")], children=[
            ui_button("RestaurantBtn", (0.27, 0.5), (220, 64), "Restaurant", [gm("restart")], color="#c0392be6"),
            ui_button("HomeBtn", (0.73, 0.5), (220, 64), "Home", [gm("gotohome")], color="#2980b9e6"),
        ]),
        particles("GemsParticles", "#f1c40f", active=False, duration=1.0),
        particles("KeyParticle", "#f39c12", active=False, duration=1.0),
        particles("SurvivalConfetti", "#ff66cc", active=False, duration=1.5),
        ui_panel("LevelUp", (0.5, 0.62), (520, 120), "#27ae60e0", [ui_text("Text", (0.5, 0.5), (500, 80), "Level Up!", font=48)]),
        ui_panel("QuestUnlocked", (0.5, 0.62), (560, 120), "#2980b9e0",
                 [ui_text("Text", (0.5, 0.5), (540, 80), "New Quest Unlocked!", font=40)]),
        modal(ui_panel("Tutorial", (0.5, 0.5), (700, 260), "#000000c0", [
            ui_text("Text", (0.5, 0.66), (640, 120), "Sneak around and prank them. Don't get caught!", font=28),
            # StartPlay acts only before "GameTut" is set (the cat's manager sets it too), so the
            # button also closes the panel itself.
            ui_button("StartBtn", (0.5, 0.2), (240, 70), "Let's go", [gm("StartPlay"), hide("Canvas/Tutorial"),
                                                          call("*", "TutorialManager", "showtutorial")],
                      color="#27ae60e6"),
        ]), 0, "StartBtn"),
        ui_panel("HitPanel", (0.5, 0.5), (1280, 720), "#c0392b60", [ui_text("Text", (0.5, 0.6), (600, 80), "Caught!", font=56)],
                 comps=[comp("AudioSource", clip=LAUGH, playOnAwake=True)]),  # the chef laughs at the catch
        modal(dialog("SuccessPanel", "You survived!", [("RetryBtn", "Play again", [gm("RetryGame")], "#27ae60e6"),
                                                 ("HomeBtn", "Home", [gm("Home")], "#2d6cdfe6")]), 2, "RetryBtn"),
        modal(dialog("FailPanel", "The chef caught you!", [("RetryBtn", "Retry", [gm("RetryGame")], "#27ae60e6"),
                                                     ("HomeBtn", "Home", [gm("Home")], "#2d6cdfe6")]), 2, "RetryBtn"),
        modal(dialog("FailPanel2", "The chef threw you out!", [("RetryBtn", "Retry", [gm("RetryGame")], "#27ae60e6"),
                                                         ("HomeBtn", "Home", [gm("Home")], "#2d6cdfe6")]), 2, "RetryBtn"),
        modal(dialog("PausePanel", "Paused", [("ResumeBtn", "Resume", [gm("resume")], "#27ae60e6"),
                                        ("RetryBtn", "Retry", [gm("RetryGame")], "#2d6cdfe6"),
                                        ("RestartBtn", "Restaurant", [gm("restart")], "#c0392be6"),
                                        ("HomeBtn", "Home", [gm("Home")], "#2d6cdfe6")], size=(520, 480)), 2, "ResumeBtn"),
        # Opened with Esc during play too: above the other panels, as the pause panel, and it frees the pointer.
        modal(dialog("SettingsPanel", "Settings", [("CloseBtn", "Close", [gm("SettingStatus", 0)], "#27ae60e6"),
                                             ("RateBtn", "Rate us", [gm("rateuslink")], "#f39c12e6"),
                                             ("MoreBtn", "More games", [gm("moreapp")], "#8e44ade6"),
                                             ("StarsBtn", "Stars, feedback, share", [show(RATE_PANEL)], "#e67e22e6"),
                                             ("QuitBtn", "Quit", [gm("QuitGame")], "#7f8c8de6")], size=(520, 520),
               comps=[comp("Animator", controller="anim/settings.json", updateMode="UnscaledTime")]),
              2, "CloseBtn"),
        # An offer over the item table or a skin station's panel that opened it (too few coins there):
        # above them, and it takes the clicks on it.
        modal(dialog("ShopPanel", "Not enough coins", [("Free50Btn", "Watch: +50", [gm("getfreecoins"), hide("Canvas/ShopPanel")], "#27ae60e6"),
                                                       ("Free100Btn", "Watch: +100", [gm("getfreecoins100"), hide("Canvas/ShopPanel")], "#2980b9e6"),
                                                       ("CloseBtn", "Close", [hide("Canvas/ShopPanel")], "#7f8c8de6")]), 1, "CloseBtn"),
        # Pop-ups that open by themselves in play (after feeding, on a skin station's pad, on a rank up):
        # each frees the pointer while it waits for an answer.
        modal(dialog("FeedReward", "The kitten is fed!", [("ClaimBtn", "Claim", [gm("givefeedreward"), hide("Canvas/FeedReward")], "#27ae60e6"),
                                                          ("DoubleBtn", "Watch: double", [gm("showrewardedAdFeed"), hide("Canvas/FeedReward")], "#2980b9e6")]),
              0, "ClaimBtn"),
        modal(ui_panel("MouseChangePanel", (0.5, 0.5), (640, 400), "#2c3e50f0", [
            ui_text("Title", (0.5, 0.87), (600, 60), "Choose a skin", font=34)] + skins + [
            ui_button("ChangeSkinBtn", (0.3, 0.15), (220, 64), "Wear it", [gm("ChangeSkin")], color="#27ae60e6", active=False),
            ui_button("CloseBtn", (0.7, 0.15), (220, 64), "Close", [hide("Canvas/MouseChangePanel")], color="#7f8c8de6"),
            shop.station_controls()]), 0, "CloseBtn"),
        dialog("SpecialEffect", "Special pranks", [("FireBtn", "Fire", [gm("FireEffect"), hide("Canvas/SpecialEffect")], "#e67e22e6"),
                                                   ("ElectricBtn", "Electric", [gm("ElectricEffect"), hide("Canvas/SpecialEffect")], "#00cec9e6"),
                                                   ("TornadoBtn", "Tornado", [gm("TornadoEffect"), hide("Canvas/SpecialEffect")], "#95a5a6e6"),
                                                   ("DiscoBtn", "Disco", [gm("DiscoEffect"), hide("Canvas/SpecialEffect")], "#e84393e6"),
                                                   ("CloseBtn", "Close", [hide("Canvas/SpecialEffect")], "#7f8c8de6")], size=(520, 520)),
        modal(dialog("RankedupPanel", "Rank up!", [("DoubleBtn", "Watch: +200", [gm("showrewardedrankdouble"), hide("Canvas/RankedupPanel")], "#27ae60e6"),
                                                   ("CloseBtn", "Continue", [hide("Canvas/RankedupPanel")], "#7f8c8de6")]),
              0, "CloseBtn"),
        scratch,
        ui_panel("intyerMsg", (0.5, 0.8), (620, 90), "#000000c0", [
            ui_text("Text", (0.5, 0.5), (600, 70), "An ad will show in a moment...", font=26)]),
        obj("Promotions", comps=[rect((0.5, 0.5), (1280, 720))], children=[promo_panel(i) for i in range(PROMO_COUNT)]),
        ui_panel("NetworkPanel", (0.5, 0.5), (600, 240), "#000000d0", [
            ui_text("Text", (0.5, 0.62), (560, 120), "No internet connection. Some rewards need one.", font=26),
            wifi_button(RATE_PANEL, "RateUs")]),
        rate_panel(RATE_PANEL, "RateUs", [hide(RATE_PANEL)]),
    ] + shop.canvas_children() + activities.canvas_children() + progress.canvas_children() + widgets.canvas_children() + [
        ui_panel("LoadingPanel", (0.5, 0.5), (1280, 720), "#111111ff", [
            ui_text("Text", (0.5, 0.55), (400, 60), "Loading...", font=40),
            ui_image("Bar", (0.5, 0.4), (600, 30), "#ffffff30", children=[ui_image("Fill", (0.5, 0.5), (596, 26), "#f39c12", fill=0)]),
        ]),
    ])


def hud_prefab():
    write_json(f"prefabs/{HUD_PREFAB}.json", {"objects": [icons.dress(canvas())]})


MANAGER_AUDIO_CHILDREN = [
    audio("FootSteps", clip=FOOTSTEPS_LOOP, loop=True, volume=0.6),
    audio("ButtonSound"),
    audio("ItemSound"),
]

AUDIO_FIELDS = dict(FootStepsAudioSource=f"{MANAGER}/FootSteps", BtnAudioSource=f"{MANAGER}/ButtonSound",
                    ItemAudioSource=f"{MANAGER}/ItemSound")


def play_manager(opponent, player):
    """The manager of a chef scene: every HUD, panel and effect reference, the opponent's looks and effects
    (under `opponent`), and the player's live and caught poses (under `player`)."""
    fx = f"{opponent}/Effects"
    return obj(MANAGER, comps=[comp(
        "GameManagerCheff",
        isgamePlay=True, AdInterval=80, totalHit=500,
        Teacher=opponent, grannyAnim=f"{opponent}/Model", TeacherModes=[f"{opponent}/Model/Look{i}" for i in range(3)],
        fireEffect=f"{fx}/Fire", BeeParticles=f"{fx}/Bees", BeeSounds=f"{fx}/BeeSounds", electricEffect=f"{fx}/Electric",
        tornadoEffect=f"{fx}/Tornado", discoEffects=f"{fx}/Disco",
        mainmoue=f"{player}/Model", dyingmouse=f"{player}/Caught", Player_camera="Main Camera",
        CarCameraObject="Vehicles/CarCamera",
        CoinsCounter=f"{HUD}/Coins/Count", GemsParticles="Canvas/GemsParticles", KeyParticle="Canvas/KeyParticle",
        HitCounter=f"{HUD}/HitMeter/Count", HitFill=f"{HUD}/HitMeter/Bar/Fill",
        LevelTxt=f"{HUD}/LevelTxt", LevelFillBar=f"{HUD}/LevelBar/Fill", MissionStatement=f"{HUD}/MissionStatement",
        TargetsTxt=f"{HUD}/TargetsTxt", achivedIcon=f"{HUD}/Tick", LevelUp="Canvas/LevelUp", QuestUnlocked="Canvas/QuestUnlocked",
        SurvivalTxt=f"{HUD}/SurvivalTxt", SurvivalConfetti="Canvas/SurvivalConfetti", RankedupPanel="Canvas/RankedupPanel",
        fillimage=f"{HUD}/RankBar/Fill",
        PlayerControlls=CONTROLS, Tutorial="Canvas/Tutorial", PausePanel="Canvas/PausePanel",
        SuccessPanel="Canvas/SuccessPanel", FailPanel="Canvas/FailPanel", FailPanel2="Canvas/FailPanel2",
        ShopPanel="Canvas/ShopPanel", FeedReward="Canvas/FeedReward", HitPanel="Canvas/HitPanel",
        LoadingPanel="Canvas/LoadingPanel", fillBar="Canvas/LoadingPanel/Bar/Fill", NetworkPanel="Canvas/NetworkPanel",
        MouseChangePanel="Canvas/MouseChangePanel", SpecialEffect="Canvas/SpecialEffect", SetingAnim="Canvas/SettingsPanel",
        intyerMsg="Canvas/intyerMsg", PromotionalPanels=[f"Canvas/Promotions/Promo{i}" for i in range(PROMO_COUNT)],
        EnvBar="Canvas/EnvBar", changeenv=f"{HUD}/ChangeEnvBtn",
        Scratch_Card_Components=["Canvas/ScratchCard"],
        ScratchClaimButtons=["Canvas/ScratchCard/ClaimBtn", "Canvas/ScratchCard/Claim2XBtn"],
        catMat=PLAYER_MATERIAL, CatTex=[p for p, _ in PLAYER_SKINS],
        SkinsFlare=[f"Canvas/MouseChangePanel/Skin{i}/Flare" for i in range(SKIN_COUNT)],
        changeskinBtn="Canvas/MouseChangePanel/ChangeSkinBtn",
        **AUDIO_FIELDS, **MANAGER_SOUNDS)],
        children=MANAGER_AUDIO_CHILDREN)


# Scene references every play manager must have set (the scene content test checks them).
PLAY_MANAGER_FIELDS = [
    "Teacher", "grannyAnim", "TeacherModes", "fireEffect", "BeeParticles", "BeeSounds", "electricEffect",
    "tornadoEffect", "discoEffects", "CoinsCounter", "HitCounter", "HitFill", "SurvivalTxt", "RankedupPanel",
    "fillimage", "SetingAnim", "LoadingPanel", "fillBar", "intyerMsg", "changeenv", "catMat",
]
