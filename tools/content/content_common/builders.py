"""Builders of scene and prefab entries any game uses: objects, components, shapes, solid boxes, UI
widgets, particles and sounds. They write only the keys that differ from the engine's defaults."""

from .writers import r


def obj(name, tag=None, layer=None, active=True, pos=None, rot=None, scale=None, comps=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = r(list(pos))
    if rot is not None:
        o["rotation"] = r(list(rot))
    if scale is not None:
        o["scale"] = r(list(scale))
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def comp(type_name, enabled=True, **fields):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = {k: r(v) for k, v in fields.items()}
    return c


def shape(kind, color, **dims):
    return comp("ShapeRenderer", shape=kind, color=color, **dims)


def box_shape(size, color):
    return comp("ShapeRenderer", shape="Box", size=list(size), color=color)


def sphere_shape(radius, color):
    return comp("ShapeRenderer", shape="Sphere", radius=radius, color=color)


def cylinder_shape(radius, height, color):
    return comp("ShapeRenderer", shape="Cylinder", radius=radius, height=height, color=color)


def capsule_shape(radius, height, color):
    return comp("ShapeRenderer", shape="Capsule", radius=radius, height=height, color=color)


def solid(name, x, z, size, color, y=0.0, nav=True, shape=None):
    """A piece of furniture or wall standing on the floor: drawn, solid to the cat and items, carved out
    of the granny's navigation mesh."""
    sx, sy, sz = size
    comps = [shape or box_shape(size, color), comp("BoxCollider", size=list(size))]
    if nav:
        comps.append(comp("NavMeshObstacle", size=list(size)))
    return obj(name, pos=(x, y + sy / 2, z), comps=comps)


def decor(name, x, y, z, size, color):
    """Drawn only: rugs, pictures, lamps on the wall."""
    return obj(name, pos=(x, y, z), comps=[box_shape(size, color)])


def wall_segments(w, d, thickness, height, color, inner):
    """Outer walls of a w x d room centred on the origin, plus inner segments (x0, z0, x1, z1)."""
    hw, hd, t = w / 2, d / 2, thickness
    segs = [(-hw, hd, hw, hd), (-hw, -hd, hw, -hd), (-hw, -hd, -hw, hd), (hw, -hd, hw, hd)] + inner
    walls = []
    for i, (x0, z0, x1, z1) in enumerate(segs):
        if z0 == z1:
            size = (abs(x1 - x0) + t, height, t)
        else:
            size = (t, height, abs(z1 - z0) + t)
        walls.append(solid(f"Wall{i + 1}", (x0 + x1) / 2, (z0 + z1) / 2, size, color))
    return walls


def call(target, component, op, *args):
    c = {"target": target, "component": component, "op": op}
    if args:
        c["args"] = list(args)
    return c


def rect(anchor, size, pos=(0, 0)):
    return comp("RectTransform", anchor=list(anchor), size=list(size), anchoredPosition=list(pos))


def label(text, font=24, color="#ffffff", size=(300, 40)):
    return obj("Label", comps=[rect((0.5, 0.5), size), comp("Text", text=text, fontSize=font, color=color)])


def ui_text(name, anchor, size, text, font=24, color="#ffffff", active=True, pos=(0, 0)):
    return obj(name, active=active, comps=[rect(anchor, size, pos), comp("Text", text=text, fontSize=font, color=color)])


def ui_image(name, anchor, size, color, active=True, fill=None, children=None, pos=(0, 0), sprite=None):
    fields = {"color": color}
    if fill is not None:
        fields["fillAmount"] = fill
    if sprite:
        fields["sprite"] = sprite
    return obj(name, active=active, comps=[rect(anchor, size, pos), comp("Image", **fields)], children=children)


def ui_button(name, anchor, size, text, calls, color="#2d6cdfe6", active=True, font=22, pos=(0, 0), children=None):
    kids = [label(text, font, size=size)] + (children or [])
    return obj(
        name,
        active=active,
        comps=[rect(anchor, size, pos), comp("Image", color=color), comp("Button", onClick=calls)],
        children=kids,
    )


def ui_panel(name, anchor, size, color, children, active=False, comps=None):
    return obj(name, active=active, comps=[rect(anchor, size), comp("Image", color=color)] + (comps or []), children=children)


def modal(panel, priority, main="", pointer=True):
    """Marks a panel the player answers (ModalPanel): it takes the clicks on it and the pointer, Enter
    presses `main`; priority 0 pop-ups, 1 offers, 2 pause and fail panels. Returns the panel."""
    panel["components"].append(comp("ModalPanel", priority=priority, takesPointer=pointer, mainButton=main))
    return panel


def canvas(name, children, sort_order=5):
    return obj(name, comps=[comp("Canvas", sortOrder=sort_order)], children=children)


def particles(name, color, active=True, loop=False, duration=1.0, play_on_awake=True, pos=None):
    return obj(
        name,
        active=active,
        pos=pos,
        comps=[comp("ParticleSystem", playOnAwake=play_on_awake, loop=loop, duration=duration, color=color)],
    )


def audio(name, clip=None, loop=False, play_on_awake=False, volume=1.0):
    fields = {"loop": loop, "playOnAwake": play_on_awake, "volume": volume}
    if clip:
        fields["clip"] = clip
    return obj(name, comps=[comp("AudioSource", **fields)])
