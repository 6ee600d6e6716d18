// ShapeRenderer: what the desktop renderer draws for an object: a simple shape (or a mesh file) at the
// object's transform, in a colour, optionally with a shared material. Nothing is drawn headless; the
// component is the data. Drawn while the component is enabled, its object active and `visible` set.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Plane, Mesh };

template <>
struct EnumNames<ShapeKind> {
    static constexpr const char* kNamesArr[] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Mesh"};
    static constexpr std::span<const char* const> kNames{kNamesArr};
};

class ShapeRenderer : public Component {
public:
    static constexpr std::string_view kTypeName = "ShapeRenderer";

    ShapeKind shape = ShapeKind::Box;
    glm::vec3 size{1.0f};                 // [Units: m] box edges; a plane uses x and z
    float radius = 0.5f;                  // [Units: m] sphere, capsule, cylinder
    float height = 2.0f;                  // [Units: m] capsule (end to end) and cylinder, along local y
    std::string mesh;                     // content path of the mesh file for ShapeKind::Mesh
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies the material's colour
    bool visible = true;      // false: kept for its size (a trigger volume's outline, say) but not drawn
    bool castShadows = true;  // false for what nothing lies under (floors, rugs): the sun's pass skips it
    bool lit = true;          // false: drawn in its own colour whatever the light (a sky, a glowing sign)

    // The shared material, or null for plain `color`.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on first use (like the usual
    // engine's renderer.material), so a change here touches only this object.
    Material& material();

    bool Draws() const { return visible && isActiveAndEnabled(); }
    Color DrawColor() const { return material_ ? color * material_->color : color; }

    static void Reflect(TypeBuilder<ShapeRenderer>& t);

    void OnEnable() override;   // joins the world's Drawables
    void OnDisable() override;  // leaves them

private:
    friend class Drawables;
    int drawableSlot_ = -1;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
