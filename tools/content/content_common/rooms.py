"""A room of any game's environment table, drawn with the models and textures the content tools make:
the floor (a textured model, its collider and navigation surface), the walls, the furniture turned to
face the room, and the rugs. The table's keys: size (w, d), floor and wall colours, wall_h, inner wall
segments, furniture (name, x, z, size, colour[, raised by]) and rugs (name, x, z, size, colour)."""

from . import models, textures
from .builders import comp, decor, obj, solid, wall_segments


def room_objects(env, folder, floor_surface, wall_surface):
    w, d = env["size"]
    models.write_obj(f"models/{folder}/Floor.obj", models.Mesh().box((0, 0, 0), (w, 0.1, d), "#ffffff"))
    floor = models.mesh_shape(f"models/{folder}/Floor.obj", env["floor"], textures.material_path(floor_surface))
    floor["fields"]["castShadows"] = False
    children = [obj("Floor", pos=(0, -0.05, 0), comps=[
        floor, comp("BoxCollider", size=[w, 0.1, d]),
        comp("NavMeshSurface", center=[0, 0.05, 0], size=[w, 0, d])])]
    children += wall_segments(w, d, 0.3, env["wall_h"], env["wall"], env["inner"],
                              shape=lambda name, size: models.write_furniture(folder, name, size, env["wall"],
                                                                              wall_surface))
    for entry in env["furniture"]:
        name, x, z, size, colour = entry[:5]
        y = entry[5] if len(entry) > 5 else 0.0
        children.append(solid(name, x, z, size, colour, y=y,
                              shape=models.write_furniture(folder, name, size, colour, at=(x, z), room=(w, d))))
    for name, x, z, size, colour in env["rugs"]:
        rug = decor(name, x, 0.005, z, size, colour)
        rug["components"][0]["fields"].update(material=textures.material_path("rug"), castShadows=False)
        children.append(rug)
    return children
