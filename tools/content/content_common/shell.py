"""The shell's widgets that every game's scenes carry: the rate-us panel (a `RateUs` component of the
game's variant on it: stars, thank-you and store buttons, feedback and share) and the Wi-Fi button of the
no-network panels; and the star pictures they use."""

import math

from content_common.builders import call, obj, rect, comp, ui_button, ui_panel, ui_text
from content_common.writers import write_png

STAR_ACTIVE = "textures/Shell/star_active.png"
STAR_DULL = "textures/Shell/star_dull.png"
PANEL_RGB = (44, 62, 80)  # the panel colour #2c3e50, behind the star


def _star_rows(fill, size=64):
    """A five-pointed star of colour `fill` on the panel colour, as PNG rows."""
    c = (size - 1) / 2
    points = []
    for i in range(10):
        radius = size * (0.48 if i % 2 == 0 else 0.2)
        angle = math.pi / 2 + i * math.pi / 5
        points.append((c + radius * math.cos(angle), c - radius * math.sin(angle)))

    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    return [[fill if inside(x + 0.5, y + 0.5) else PANEL_RGB for x in range(size)] for y in range(size)]


def write_shell_textures():
    write_png(STAR_ACTIVE, _star_rows((241, 196, 15)))
    write_png(STAR_DULL, _star_rows((127, 140, 141)))


def rate_panel(path, component, close_calls):
    """The rate-us panel at scene path `path` (its last part is the panel's name), hidden until opened,
    with the `component` variant ("GrannyCat.RateUs", "RateUs") on it. `close_calls` hide it again."""
    name = path.rsplit("/", 1)[-1]
    box = f"{path}/Box"
    rate = lambda op, *args: call(path, component, op, *args)  # noqa: E731
    stars = [
        obj(f"Star{i}", comps=[rect((0.5, 0.5), (70, 70), ((i - 3) * 84, 0)), comp("Image", color="#ffffff", sprite=STAR_DULL),
                               comp("Button", onClick=[rate("GiveRating", i)])])
        for i in range(1, 6)
    ]
    content = ui_panel("Box", (0.5, 0.5), (620, 470), "#2c3e50ff", [
        ui_text("Title", (0.5, 0.9), (560, 50), "Rate us", font=36, color="#f1c40f"),
        ui_text("Question", (0.5, 0.79), (560, 40), "How do you like the game?", font=24),
        obj("Stars", comps=[rect((0.5, 0.64), (440, 80))], children=stars),
        ui_button("ThanksBtn", (0.5, 0.45), (320, 64), "Thanks!", close_calls, color="#27ae60e6", active=False),
        ui_button("VisitBtn", (0.5, 0.45), (320, 64), "Rate on the store", [rate("Visit")], color="#e67e22e6", active=False),
        ui_button("FeedbackBtn", (0.27, 0.26), (240, 60), "Feedback", [rate("Email")], color="#2d6cdfe6"),
        ui_button("ShareBtn", (0.73, 0.26), (240, 60), "Share", [rate("ShareGameButton")], color="#8e44ade6"),
        ui_button("CloseBtn", (0.5, 0.09), (200, 50), "Close", close_calls, color="#7f8c8de6"),
    ], active=True)
    # A dimmed backdrop over the whole screen keeps the panel apart from what lies behind it. It is a
    # modal as high as the pause panels it opens from, and after them in the tree, so it shows above them.
    return ui_panel(name, (0.5, 0.5), (1280, 720), "#000000b0", [content],
                    comps=[comp(component, stars=[f"{box}/Stars/Star{i}" for i in range(1, 6)], ThanksBtn=f"{box}/ThanksBtn",
                                VisitBtn=f"{box}/VisitBtn", ActiveSprite=STAR_ACTIVE, DullSprite=STAR_DULL),
                           comp("ModalPanel", priority=2, takesPointer=True, mainButton="Box/CloseBtn")])


def wifi_button(rate_path, component, anchor=(0.5, 0.18), size=(260, 50)):
    """The no-network panels' button: the system's Wi-Fi settings, through the rate-us component."""
    return ui_button("WifiBtn", anchor, size, "Wi-Fi settings", [call(rate_path, component, "OpenWiFiSettings")],
                     color="#2980b9e6", font=20)
