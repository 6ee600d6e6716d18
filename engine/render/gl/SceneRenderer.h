// SceneRenderer: draws the 3D scene as it stands, a reader of the world that changes nothing in it.
// Every frame it walks the world's flat list of drawables (engine/render/Drawables.h), takes each
// ShapeRenderer that draws (enabled, active and visible) and each playing ParticleSystem whose
// bounding sphere the camera's view volume reaches (the sun's pass takes the opaque shapes its own
// volume reaches), and draws them through the main camera: the shape scaled
// to its size at the object's transform, in its colour times its material's colour and main texture,
// lit by one directional light over an ambient term, on the camera's clear colour. Below an object with a
// PoseRig and an Animator, parts named in the pose of the animator's current state are drawn turned
// about their joints (the world's transforms are never changed); a weighed-in upper layer whose state has
// a pose of its own poses the parts it names over the base layer's. Shapes that stand still (StillCasters)
// are drawn from a few batches baked in world space, one per texture and lighting, and cast their
// shadows from one; a still shape out of a view keeps its place in that view's batch. Opaque shapes draw
// first, then translucent ones (alpha below 1) with blending, farthest first; a burst's pieces are one draw.
// Shapes under an enabled Outline (on their object or an ancestor) get a rim in its colour: their opaque
// pixels are marked in the stencil buffer, then each shape is drawn again, grown by the rim's width and
// unlit, where nothing is marked. Its lists keep their capacity, so a frame allocates nothing once the scene
// has been drawn. Without a main camera it clears to grey.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlPoses.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/StillCasters.h"

namespace engine {
class World;
class GameObject;
class ShapeRenderer;
class ParticleSystem;
class Camera;
class Transform;
class Outline;
}  // namespace engine

namespace engine::gl {

struct SceneStats {
    int shapes = 0;     // shape renderers drawn
    int particles = 0;  // particle systems drawn
    int culled = 0;     // shapes and particle systems outside every view volume, skipped
    int drawCalls = 0;
    int outlines = 0;        // shapes drawn with a rim
    int shadowRebuilds = 0;  // times the still casters' batch was rebuilt this frame (0 or 1)
};

class SceneRenderer {
public:
    static constexpr int kParticleCount = 16;  // pieces of one drawn burst

    // Needs a current GL 3.3 context. Fails when the shaders do not build.
    static Result<std::unique_ptr<SceneRenderer>> Create(const std::filesystem::path& contentDir);
    ~SceneRenderer();

    // Clears the viewport (pixels) and draws the scene of `world` through its main camera, in the
    // viewport above its bottom `bottomInset` pixel rows (the band is cleared dark, for the app's bar).
    void Draw(World& world, glm::ivec2 viewport, int bottomInset = 0);
    const SceneStats& stats() const { return stats_; }
    GlTextures& textures() { return textures_; }

    static constexpr int kShadowSize = 1024;  // [Units: texels] the sun's depth map, square

    glm::vec3 lightDirection{-0.35f, -1.0f, 0.45f};  // towards which the light shines (normalised on use)
    float ambient = 0.45f;                           // [Limit: 0..1] light where the sun does not reach
    bool castShadows = true;                         // the sun casts shadows of the opaque shapes
    float shadowRange = 16.0f;                       // [Units: m] half the side of the shadowed square

private:
    struct Item {
        const ShapeRenderer* shape;
        glm::mat4 model;
        glm::vec4 color;
        uint32_t texture;
        float depth;                       // clip-space w: distance along the view, for the translucent order
        bool inView;                       // false for a shadow caster the camera does not see
        const Outline* outline = nullptr;  // the rim this shape is drawn with
    };
    // A rig that poses its parts this frame: the pose of its animator's state (null: none), at `phase`,
    // and over it the pose of a weighed-in upper layer's state (null: none) for the parts it names.
    struct RigPose {
        const Transform* transform;
        const PoseClip* pose;
        float phase;
        const PoseClip* overlay;
        float overlayPhase;
    };
    static constexpr int kMaxPoseDepth = 32;    // parts this far below a rig are posed
    static constexpr float kParticleReach = 2;  // [Units: m] a burst's pieces stay this close to its origin

    SceneRenderer(const std::filesystem::path& contentDir);
    void Collect(World& world, const glm::mat4& viewProjection, bool shadows);
    glm::mat4 ModelMatrix(const Transform& t) const;
    // The shape's bounding sphere in its object's space; false when it has nothing to draw.
    bool LocalBounds(const ShapeRenderer& shape, glm::vec3& centre, float& radius);
    // The nearest enabled Outline on `t`'s object or an ancestor, or null.
    const Outline* OutlineOf(const Transform& t) const;
    void AddShape(const ShapeRenderer& shape, const glm::mat4& objectMatrix, bool inView, bool casts,
                  const Outline* outline, float depth);
    void DrawOutlines(const glm::mat4& viewProjection);
    void AddParticles(const ParticleSystem& particles, const glm::mat4& objectMatrix, double now,
                      const glm::mat4& viewProjection);
    // `grow`: metres added round the shape on every side (the outline's hull).
    void DrawItem(const Item& item, const glm::mat4& viewProjection, float grow = 0.0f);
    // Calls f(mesh, model) for each mesh the item draws (a capsule is three), grown by `grow`.
    template <class F>
    void ForEachPiece(const Item& item, float grow, F&& f);
    // Offers a still shape that a view culled to that view's batch (`view`: the camera's, `sun`: the
    // sun's), so it keeps its place there.
    void KeepStill(const ShapeRenderer& shape, const glm::mat4& model, bool view, bool sun);
    void DrawOpaque(const Item& item, const glm::mat4& viewProjection);
    void DrawShapeBatches(const glm::mat4& viewProjection);
    void RebuildShapeBatches();
    // Draws translucent_[begin, end), the pieces of bursts in one colour, as one mesh.
    void DrawPieces(size_t begin, size_t end, const glm::mat4& viewProjection);
    void DrawShadowCasters();
    void RebuildShadowBatch();
    glm::mat4 SunMatrix(const Camera& camera) const;
    void DrawMesh(const GlMesh& mesh, const glm::mat4& model, const glm::vec4& color, uint32_t texture,
                  const glm::mat4& viewProjection);

    GlMeshes meshes_;
    GlTextures textures_;
    GlPoses poses_;
    uint32_t program_ = 0;
    int uMvp_ = -1, uModel_ = -1, uNormal_ = -1, uColor_ = -1, uLight_ = -1, uAmbient_ = -1, uTex_ = -1;
    int uLightVp_ = -1, uShadow_ = -1, uShadowOn_ = -1, uLit_ = -1;
    uint32_t shadowProgram_ = 0, shadowFbo_ = 0, shadowTexture_ = 0;
    int uShadowMvp_ = -1;
    StillCasters stillCasters_;  // the sun's pass
    GlMesh shadowBatch_;         // positions only, in world space
    int shadowBatchIndices_ = 0;
    std::vector<glm::vec3> batchPositions_;  // reused at each rebuild
    std::vector<uint32_t> batchIndices_;
    // The opaque pass's still shapes, one batch per texture and lighting, in world space and baked colours.
    struct ShapeBatch {
        uint32_t texture = 0;
        bool lit = true;
        GlMesh mesh;
        int indexCount = 0;
        std::vector<MeshVertex> vertices;  // reused at each rebuild
        std::vector<uint32_t> indices;
    };
    StillCasters stillShapes_;
    std::vector<ShapeBatch> shapeBatches_;
    GlMesh pieces_;                          // the bursts' pieces of one draw, refilled per draw
    std::vector<MeshVertex> pieceVertices_;  // reused every frame
    std::vector<uint32_t> pieceIndices_;
    glm::mat4 lightVp_{1.0f};
    std::vector<Item> opaque_;              // reused every frame
    std::vector<Item> translucent_;         // reused every frame
    std::vector<Item> shadowCasters_;       // reused every frame
    std::vector<RigPose> rigs_;             // reused every frame
    std::vector<const Outline*> outlines_;  // this frame's enabled outlines, reused
    std::vector<Item> outlined_;            // opaque shapes under an outline, reused every frame
    int stencilBits_ = -1;                  // of the frame buffer drawn to; -1 before the first frame
    double now_ = 0;
    SceneStats stats_;
};

}  // namespace engine::gl
