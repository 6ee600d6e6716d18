/*
 * Exposes the shape's data to scenes, lists it in Drawables while enabled, and switches between a
 * shared material and a private copy.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/core/World.h"
#include "engine/render/Drawables.h"

namespace engine {

void ShapeRenderer::Reflect(TypeBuilder<ShapeRenderer>& t) {
    t.Field("shape", &ShapeRenderer::shape)
        .Field("size", &ShapeRenderer::size)
        .Field("radius", &ShapeRenderer::radius)
        .Field("height", &ShapeRenderer::height)
        .Field("mesh", &ShapeRenderer::mesh)
        .Field("color", &ShapeRenderer::color)
        .Field("visible", &ShapeRenderer::visible)
        .Field("castShadows", &ShapeRenderer::castShadows)
        .Field("lit", &ShapeRenderer::lit)
        .Property("material", &ShapeRenderer::sharedMaterial, &ShapeRenderer::SetSharedMaterial);
}

void ShapeRenderer::OnEnable() {
    world().GetSystem<Drawables>().Add(*this);
}

void ShapeRenderer::OnDisable() {
    world().GetSystem<Drawables>().Remove(*this);
}

// Drops any private copy, so the next material() call copies again from the new one.
void ShapeRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

// The copy replaces material_, so sharedMaterial() returns it from then on. It keeps the source's
// name and points to the same textures.
Material& ShapeRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace engine
