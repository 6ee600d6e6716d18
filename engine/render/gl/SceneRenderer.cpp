/*
 * Draws a world in passes from lists rebuilt each frame. Collect resolves poses and outlines,
 * culls the shapes against the camera and the sun, and sorts them into opaque, translucent,
 * outlined and shadow-casting items. Draw then fills the shadow map, draws the opaque shapes, the
 * outline rims and last the translucent items. Opaque pieces and casters are offered to caches of
 * still shapes: an accepted piece is drawn from a merged world-space buffer, a refused one on its
 * own. The passes share GL state and the light matrix, so their order matters.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawables.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

namespace {

// Also passes the vertex on in the sun's clip space, where the fragment shader looks up the shadow
// map. The attribute locations are those of a MeshVertex: position, normal, texture coordinate,
// colour.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uLightVp;
out vec3 vNormal;
out vec2 vUv;
out vec3 vColor;
out vec4 vLightPos;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vLightPos = uLightVp * uModel * vec4(aPosition, 1.0);
    vNormal = uNormal * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

// An unlit shape keeps its plain colour. For a lit one, an ambient of 0.4 on an upward face under
// an overhead sun gives a sky term of 0.4 * 1.25 = 0.5 and a sun term of 0.6, so 1.1 in the open
// and 0.5 in full shadow. Points outside the shadow map count as sunlit.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vColor;
in vec4 vLightPos;
uniform vec4 uColor;
uniform vec3 uLight;
uniform float uAmbient;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform float uShadowOn;
uniform float uLit;
out vec4 outColor;
// How much of the sun reaches this point.
float Sunlit() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (uShadowOn < 0.5 || p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0))))
        return 1.0;
    // One comparison filtered over the four nearest texels: the map is coarse, so the edge is soft.
    return texture(uShadow, vec3(p.xy, p.z - 0.002));
}
void main() {
    vec4 base = uColor * vec4(vColor, 1.0) * texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    // Both sides lit alike: planes and open shapes have no back face here.
    float diffuse = abs(dot(n, -uLight));
    // The ambient comes more from above than from the sides and below, so floors, walls and the
    // undersides of things read apart even where the sun lights them alike.
    float sky = uAmbient * (1.0 + 0.25 * n.y);
    float light = uLit > 0.5 ? sky + (1.0 - uAmbient) * diffuse * Sunlit() : 1.0;
    outColor = vec4(base.rgb * light, base.a);
}
)";

// Reads the position alone, so it works with the full mesh layout as well as with the shadow
// batch's bare positions.
constexpr const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

// Empty because the shadow framebuffer has no colour target; depth is written without any shader
// output.
constexpr const char* kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

// On success the caller owns the shader; on failure it is deleted here and the log, cut to the
// buffer's size, becomes the message.
Result<GLuint> Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        return Status::Fail(std::string("shader: ") + log);
    }
    return shader;
}

// Returns a program the caller owns, and releases both shaders on every path.
Result<GLuint> Link(const char* vertex, const char* fragment) {
    Result<GLuint> vs = Compile(GL_VERTEX_SHADER, vertex);
    if (!vs.ok) return Status::Fail(std::move(vs.message));
    Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!fs.ok) {
        glDeleteShader(*vs);
        return Status::Fail(std::move(fs.message));
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // GL keeps an attached shader alive until its program goes, so the program becomes the sole
    // owner here.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        return Status::Fail(std::string("shader link: ") + log);
    }
    return program;
}

// Scales, then turns, then moves. ModelMatrix uses it to rebuild a chain of parents with pose
// matrices slipped in between.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

}  // namespace

// Needs a current GL context. Shader failures end creation, and the destructor then frees what was
// already made; an unusable shadow framebuffer merely turns shadows off.
Result<std::unique_ptr<SceneRenderer>> SceneRenderer::Create(const std::filesystem::path& contentDir) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(contentDir));
    Result<GLuint> program = Link(kVertexShader, kFragmentShader);
    if (!program.ok) return Status::Fail(std::move(program.message));
    r->program_ = *program;
    Result<GLuint> shadow = Link(kShadowVertexShader, kShadowFragmentShader);
    if (!shadow.ok) return Status::Fail(std::move(shadow.message));
    r->shadowProgram_ = *shadow;
    r->uShadowMvp_ = glGetUniformLocation(r->shadowProgram_, "uMvp");
    r->uLightVp_ = glGetUniformLocation(r->program_, "uLightVp");
    r->uShadow_ = glGetUniformLocation(r->program_, "uShadow");
    r->uShadowOn_ = glGetUniformLocation(r->program_, "uShadowOn");
    r->uLit_ = glGetUniformLocation(r->program_, "uLit");
    // The sun's depth map: filtered comparisons give soft shadow edges; outside it is sunlit.
    glGenTextures(1, &r->shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, r->shadowTexture_);
    // Only storage is allocated; the contents are drawn each frame that has shadows.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of a comparison, as the shader's sampler2DShadow requires:
    // 1 where the point is no farther from the sun than the stored depth. With linear filtering,
    // neighbouring results are blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &r->shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, r->shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r->shadowTexture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; otherwise the
    // framebuffer could be reported incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Drawn without shadows rather than not at all.
        glDeleteFramebuffers(1, &r->shadowFbo_);
        // Zero is what Draw tests to skip the shadow pass.
        r->shadowFbo_ = 0;
    }
    r->uMvp_ = glGetUniformLocation(r->program_, "uMvp");
    r->uModel_ = glGetUniformLocation(r->program_, "uModel");
    r->uNormal_ = glGetUniformLocation(r->program_, "uNormal");
    r->uColor_ = glGetUniformLocation(r->program_, "uColor");
    r->uLight_ = glGetUniformLocation(r->program_, "uLight");
    r->uAmbient_ = glGetUniformLocation(r->program_, "uAmbient");
    r->uTex_ = glGetUniformLocation(r->program_, "uTex");
    return r;
}

SceneRenderer::SceneRenderer(const std::filesystem::path& contentDir)
    : meshes_(contentDir), textures_(contentDir), poses_(contentDir) {}

// The same GL context must still be current. Zero names are skipped, since Create may have stopped
// part way.
SceneRenderer::~SceneRenderer() {
    if (program_) glDeleteProgram(program_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    GlMeshes::Release(shadowBatch_);
    for (ShapeBatch& b : shapeBatches_) GlMeshes::Release(b.mesh);
    GlMeshes::Release(pieces_);
}

glm::mat4 SceneRenderer::SunMatrix(const Camera& camera) const {
    // An orthographic view along the sun over the ground in front of the camera, snapped to whole
    // texels so shadow edges do not crawl as the camera moves.
    const Transform& t = camera.transform();
    const glm::vec3 forward = t.rotation() * glm::vec3(0, 0, 1);
    // The covered square is centred half a range ahead along the ground. The flattened direction
    // is not renormalised, so a camera looking steeply down shifts it less and keeps the square
    // below itself.
    glm::vec3 centre = t.position() + glm::vec3(forward.x, 0, forward.z) * (shadowRange * 0.5f);
    const glm::vec3 dir = glm::normalize(lightDirection);
    // A sun that is nearly vertical would be parallel to the usual up vector and leave lookAt
    // without a sideways axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looking from the origin keeps the texel grid fixed in the world while the sun's direction
    // stays the same; the camera's movement enters through the projection bounds instead.
    glm::mat4 view = glm::lookAt(glm::vec3(0), dir, up);
    glm::vec4 c = view * glm::vec4(centre, 1);
    // With a range of 40 and a map of 2048, a texel covers 80 / 2048 = 0.039 units, and a centre
    // at 1.0 snaps to 25 texels, or 0.977.
    const float texel = 2 * shadowRange / float(kShadowSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The view looks along negative z, so the centre lies at distance -c.z; the volume reaches 60
    // units before and behind it.
    const glm::mat4 projection = glm::ortho(c.x - shadowRange, c.x + shadowRange, c.y - shadowRange,
                                            c.y + shadowRange, -c.z - 60.0f, -c.z + 60.0f);
    return projection * view;
}

// Leaves the depth and stencil write masks fully open at the end, because the next frame's clears
// obey them.
void SceneRenderer::Draw(World& world, glm::ivec2 window, int bottomInset) {
    stats_ = {};
    now_ = world.time().time;
    const int bottom = std::clamp(bottomInset, 0, std::max(window.y - 1, 0));
    const glm::ivec2 viewport(window.x, window.y - bottom);
    Camera* camera = Camera::Main(world);
    const Color sky = camera ? camera->clearColor : Color(0.25f, 0.25f, 0.25f, 1.0f);
    // The band is painted by clearing the whole window first. glClear ignores the viewport, so the
    // scissor then confines the sky's clear to the part above the band.
    if (bottom > 0) {
        glViewport(0, 0, window.x, window.y);
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, bottom, viewport.x, viewport.y);
    }
    glViewport(0, bottom, viewport.x, viewport.y);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Without a camera the frame is just the cleared background.
    if (!camera) return;

    const float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
    const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    const bool shadows = shadowFbo_ && castShadows;
    // Computed before Collect, which culls casters against this matrix.
    if (shadows) lightVp_ = SunMatrix(*camera);
    Collect(world, viewProjection, shadows);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Planes and open meshes are visible from both sides, so no face is dropped.
    glDisable(GL_CULL_FACE);
    if (shadows) {
        // The sun's pass: depth only, the opaque shapes as seen from the sun.
        GLint target = 0;
        // The caller's framebuffer is put back afterwards, so the scene may be drawn into a target
        // other than the window.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the sun, so that lit surfaces do not shadow
        // themselves.
        glPolygonOffset(1.5f, 3.0f);
        DrawShadowCasters();
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(0, bottom, viewport.x, viewport.y);
    }
    // Set after the shadow pass, which binds a program of its own; the uniforms below go to this
    // one.
    glUseProgram(program_);
    glUniform3fv(uLight_, 1, glm::value_ptr(glm::normalize(lightDirection)));
    glUniform1f(uAmbient_, ambient);
    glUniform1i(uTex_, 0);
    glUniform1i(uShadow_, 1);
    glUniform1f(uShadowOn_, shadows ? 1.0f : 0.0f);
    glUniformMatrix4fv(uLightVp_, 1, GL_FALSE, glm::value_ptr(lightVp_));
    // The shadow map sits on unit 1. Unit 0 is made active again because the draw calls below bind
    // their colour textures to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    if (!outlined_.empty()) {
        // Outlined shapes mark their pixels, so the rim drawn later shows only round them.
        glEnable(GL_STENCIL_TEST);
        // The mark is replaced only where the depth test passes, so the nearest opaque shape
        // decides it.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        for (const Item& item : opaque_) {
            // Shapes without an outline write 0, which wipes the mark wherever they cover an
            // outlined one.
            glStencilFunc(GL_ALWAYS, item.outline ? 1 : 0, 0xff);
            DrawOpaque(item, viewProjection);
        }
        // Batched shapes have no outline, so they too clear the marks they cover.
        glStencilFunc(GL_ALWAYS, 0, 0xff);
        DrawShapeBatches(viewProjection);
        glDisable(GL_STENCIL_TEST);
        // Runs once all opaque shapes have written their marks and depths.
        DrawOutlines(viewProjection);
    } else {
        for (const Item& item : opaque_) DrawOpaque(item, viewProjection);
        DrawShapeBatches(viewProjection);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent items are still hidden by opaque ones, but they do not block each other.
    glDepthMask(GL_FALSE);
    // With 20 pieces of one colour followed by a glass pane, the first round draws items 0 to 19
    // together and the second draws the pane alone. Merging only neighbours keeps the far-to-near
    // order.
    for (size_t i = 0; i < translucent_.size();) {
        // A burst's pieces (consecutive, one colour) go up as one draw.
        size_t end = i + 1;
        if (!translucent_[i].shape)
            while (end < translucent_.size() && !translucent_[end].shape &&
                   translucent_[end].color == translucent_[i].color)
                ++end;
        if (end - i > 1)
            DrawPieces(i, end, viewProjection);
        else
            DrawItem(translucent_[i], viewProjection);
        i = end;
    }
    // Needed by the next frame's depth clear, which a closed mask would suppress.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

namespace {

// Folds a running time into 0..1: 2.25 becomes 0.25 for a looping state and 1 for one that holds
// its end. Negative times count as 0.
float StatePhase(const AnimatorStateInfo& state) {
    const float t = std::max(state.normalizedTime, 0.0f);
    return state.loop ? t - std::floor(t) : std::min(t, 1.0f);
}

// The six planes of a view-projection's volume (Gribb and Hartmann), normalised, inside positive.
struct Frustum {
    // In order: left, right, bottom, top, near, far. The first three components are the normal,
    // the fourth the offset.
    glm::vec4 planes[6];
    // A point is inside when its clip x, y and z lie between -w and w; each plane is therefore the
    // w row plus or minus another row. GLM stores columns, hence the transpose. Normalising makes
    // the distances comparable with a radius in world units.
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane. A sphere near a corner can pass
    // while out of sight, which costs a draw but loses nothing visible.
    bool Sees(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The columns' lengths are the scales along the axes. For scales of 1, 3 and 2 it returns 3, so a
// bounding radius multiplied by it still covers the stretched shape.
float LargestScale(const glm::mat4& m) {
    return std::sqrt(
        std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

// Rigs and outlines are gathered before the shapes, because ModelMatrix and OutlineOf read those
// lists. The lists hold pointers into the world and are rebuilt each frame.
void SceneRenderer::Collect(World& world, const glm::mat4& viewProjection, bool shadows) {
    opaque_.clear();
    translucent_.clear();
    shadowCasters_.clear();
    outlined_.clear();
    rigs_.clear();
    outlines_.clear();
    // Opens the frame for the still-shape caches; it must precede the offers made by KeepStill and
    // the draw passes, and EndFrame closes it after them.
    stillShapes_.BeginFrame();
    if (shadows) stillCasters_.BeginFrame();
    const Drawables& drawables = world.GetSystem<Drawables>();
    // The rigs that pose their parts this frame: the pose of each one's animator state.
    for (const PoseRig* rig : drawables.rigs()) {
        if (!rig->isActiveAndEnabled() || rig->poses.empty()) continue;
        const Animator* animator = rig->gameObject().GetComponent<Animator>();
        if (!animator) continue;
        const PoseSet* set = poses_.Get(rig->poses);
        if (!set) continue;
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // The base pose may be null when the file has neither the state nor a fallback; an overlay
        // can still pose the rig.
        RigPose pose{&rig->transform(), set->Find(state.name), StatePhase(state), nullptr, 0.0f};
        // A layer above the base that is weighed in and whose state has a pose of its own (carrying,
        // say) poses the parts it names over the base's; the topmost such layer wins.
        for (int layer = animator->layerCount() - 1; layer >= 1 && !pose.overlay; --layer) {
            // A layer counts fully or not at all: there is no blending by weight.
            if (animator->GetLayerWeight(layer) < 0.5f) continue;
            const AnimatorStateInfo top = animator->GetCurrentAnimatorStateInfo(layer);
            // Looked up directly rather than through PoseSet::Find, so the fallback cannot act as
            // an overlay.
            const auto found = set->states.find(top.name);
            if (found != set->states.end()) {
                pose.overlay = &found->second;
                pose.overlayPhase = StatePhase(top);
            }
        }
        rigs_.push_back(pose);
    }
    for (const Outline* outline : drawables.outlines())
        if (outline->Draws()) outlines_.push_back(outline);
    const Frustum view(viewProjection);
    // Without shadows this matrix may be left from an earlier frame; the tests below check
    // `shadows` before using the result.
    const Frustum sun(lightVp_);
    for (const ShapeRenderer* shape : drawables.shapes()) {
        if (!shape->Draws()) continue;
        const glm::mat4 model = ModelMatrix(shape->transform());
        glm::vec3 centre(0.0f);
        float radius = 0;
        // Skips a mesh shape whose file is unnamed or could not be loaded.
        if (!LocalBounds(*shape, centre, radius)) continue;
        const glm::vec3 worldCentre(model * glm::vec4(centre, 1.0f));
        const float worldRadius = radius * LargestScale(model);
        const bool inView = view.Sees(worldCentre, worldRadius);
        // Tested apart from the view, since a shape behind the camera can still throw a shadow
        // into the picture.
        const bool casts = shadows && shape->castShadows && sun.Sees(worldCentre, worldRadius);
        // A still shape out of a view keeps its place in that view's batch (drawn there, clipped), so
        // turning the camera rebuilds nothing.
        KeepStill(*shape, model, !inView, shadows && shape->castShadows && !casts);
        if (!inView && !casts) {
            ++stats_.culled;
            continue;
        }
        // The last argument is the clip-space w of the centre, which for a perspective camera is
        // its distance in front of the eye. It serves as the sorting depth.
        AddShape(*shape, model, inView, casts, OutlineOf(shape->transform()),
                 glm::dot(glm::vec3(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3]),
                          worldCentre) +
                     viewProjection[3][3]);
    }
    for (const ParticleSystem* particles : drawables.particles()) {
        if (!particles->isPlaying() || !particles->isActiveAndEnabled()) continue;
        const glm::mat4 model = ModelMatrix(particles->transform());
        // A whole effect is tested with one fixed radius round its origin, before any piece is
        // computed.
        if (!view.Sees(glm::vec3(model[3]), kParticleReach)) {
            ++stats_.culled;
            continue;
        }
        AddParticles(*particles, model, now_, viewProjection);
    }
    // Translucent pieces blend over what lies behind them: drawn farthest first.
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

// Walks up from the shape, so an outline on a parent covers its children and the nearest one wins.
const Outline* SceneRenderer::OutlineOf(const Transform& t) const {
    if (outlines_.empty()) return nullptr;
    for (const Transform* p = &t; p; p = p->parent())
        for (const Outline* outline : outlines_)
            if (&outline->transform() == p) return outline;
    return nullptr;
}

// Draws each outlined shape again, enlarged and in the outline's colour, where the stencil holds
// no mark. The shape's own pixels are marked, so only the rim remains.
void SceneRenderer::DrawOutlines(const glm::mat4& viewProjection) {
    // A negative count means the framebuffer has not been asked yet; the answer is kept, so the
    // query and the warning happen once.
    if (stencilBits_ < 0) {
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
        stencilBits_ = bits;
        if (bits == 0) Log::Warning("SceneRenderer: the frame buffer has no stencil; outlines are not drawn");
    }
    if (stencilBits_ == 0) return;
    glEnable(GL_STENCIL_TEST);
    // Lets a pixel through only where the mark is not 1. The stencil mask below keeps the rims
    // from altering the marks.
    glStencilFunc(GL_NOTEQUAL, 1, 0xff);
    glStencilMask(0);
    glDepthMask(GL_FALSE);
    for (const Item& item : outlined_) {
        // Set here because DrawItem leaves the lighting switch alone when it draws a grown shape.
        glUniform1f(uLit_, 0.0f);
        DrawItem(item, viewProjection, item.outline->outlineWidth);
        ++stats_.outlines;
    }
    // Both masks are reopened for the passes and clears that follow.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glDisable(GL_STENCIL_TEST);
}

// Climbs from `t` until it meets a posing rig, then multiplies back down. For a foot under a leg
// under the rig, the result is rig world * leg local * leg pose * foot local * foot pose, so the
// foot follows the leg's swing. The rig's own object is not posed, and the nearest rig wins.
glm::mat4 SceneRenderer::ModelMatrix(const Transform& t) const {
    // Below a posing rig, every part between it and `t` turns by its track in the rig's pose.
    if (!rigs_.empty()) {
        const Transform* chain[kMaxPoseDepth];
        int depth = 0;
        // The bound keeps `chain` from overflowing; a part deeper below its rig than this is drawn
        // as placed.
        for (const Transform* p = &t; p && depth < kMaxPoseDepth; p = p->parent()) {
            for (const RigPose& rig : rigs_) {
                if (rig.transform != p) continue;
                glm::mat4 m = p->localToWorldMatrix();
                // Nothing poses this rig at the moment, so the ordinary matrix will do.
                if (!rig.pose && !rig.overlay) return t.localToWorldMatrix();
                for (int i = depth - 1; i >= 0; --i) {
                    m = m * LocalMatrix(*chain[i]);
                    const std::string& part = chain[i]->gameObject().name();
                    // For a part that both name, the overlay's track replaces the base's instead
                    // of adding to it. A part named by neither keeps its local matrix.
                    if (const PoseTrack* over = rig.overlay ? rig.overlay->Find(part) : nullptr)
                        m = m * over->At(rig.overlayPhase);
                    else if (const PoseTrack* track = rig.pose ? rig.pose->Find(part) : nullptr)
                        m = m * track->At(rig.phase);
                }
                return m;
            }
            chain[depth++] = p;
        }
    }
    return t.localToWorldMatrix();
}

// Gives a sphere in the shape's own space that encloses what ForEachPiece draws ungrown; the two
// must change together, or visible shapes could be culled. Returns false when there is nothing to
// draw.
bool SceneRenderer::LocalBounds(const ShapeRenderer& s, glm::vec3& centre, float& radius) {
    centre = glm::vec3(0.0f);
    const float r = s.radius;
    switch (s.shape) {
        case ShapeKind::Box:
            // Half the diagonal: a box of 3 x 4 x 12 gives 13 / 2 = 6.5.
            radius = glm::length(s.size) * 0.5f;
            return true;
        case ShapeKind::Sphere:
            radius = r;
            return true;
        case ShapeKind::Cylinder:
            // The distance from the centre to the rim: radius 3 and height 8 give sqrt(9 + 16) =
            // 5.
            radius = std::sqrt(r * r + s.height * s.height * 0.25f);
            return true;
        case ShapeKind::Capsule:
            // A capsule shorter than its diameter is drawn as a sphere, hence the larger of the
            // two.
            radius = std::max(s.height * 0.5f, r);
            return true;
        case ShapeKind::Plane:
            radius = glm::length(glm::vec2(s.size.x, s.size.z)) * 0.5f;
            return true;
        case ShapeKind::Mesh: {
            const GlMesh* mesh = s.mesh.empty() ? nullptr : meshes_.File(s.mesh);
            if (!mesh) return false;
            centre = mesh->boundsCenter;
            radius = mesh->boundsRadius;
            return true;
        }
    }
    return false;
}

void SceneRenderer::AddShape(const ShapeRenderer& shape, const glm::mat4& objectMatrix, bool inView,
                             bool casts, const Outline* outline, float depth) {
    glm::vec4 color = shape.DrawColor();
    uint32_t texture = textures_.white();
    if (const auto& material = shape.sharedMaterial())
        if (const std::shared_ptr<Texture> main = material->mainTexture()) texture = textures_.Get(*main);
    // KeepStill uses the same threshold; they must match, or a shape would be batched as opaque in
    // one place and blended in the other.
    const bool opaque = color.a >= 0.999f;
    // The outline is dropped for a translucent shape, since marks are written only in the opaque
    // pass.
    Item item{&shape, objectMatrix, color, texture, depth, inView, opaque ? outline : nullptr};
    // Comes before the view test, so a shape out of sight can still cast its shadow.
    if (casts && opaque) shadowCasters_.push_back(item);
    if (!inView) return;
    (opaque ? opaque_ : translucent_).push_back(item);
    // A second item for the rim: the same shape in the outline's flat colour, without its texture.
    if (item.outline)
        outlined_.push_back(
            {&shape, objectMatrix, outline->outlineColor, textures_.white(), depth, true, outline});
    ++stats_.shapes;
}

// Computes every piece from the time since the effect was played, so no state is kept per piece.
// The items carry no shape, which ForEachPiece takes to mean a plain box.
void SceneRenderer::AddParticles(const ParticleSystem& particles, const glm::mat4& objectMatrix, double now,
                                 const glm::mat4& viewProjection) {
    // A burst of small cubes flying out from the effect's origin and shrinking over its duration.
    const float duration = std::max(particles.duration, 0.1f);
    float t = float(now - particles.lastPlayTime()) / duration;
    // With a duration of 2, three seconds after the start t is 1.5: a looping effect shows 0.5,
    // another is clamped to its end.
    if (particles.loop) t -= std::floor(t);
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 origin(objectMatrix[3]);
    glm::vec4 color = particles.color;
    // Fades to 0.4 of the effect's own alpha by the end.
    color.a *= 1.0f - 0.6f * t;
    // The w row of the matrix, giving the same depth measure that Collect uses for shapes.
    const glm::vec4 depthRow(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3],
                             viewProjection[3][3]);
    for (int i = 0; i < kParticleCount; ++i) {
        // Golden-angle directions spread the pieces evenly over a sphere.
        const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(kParticleCount);
        const float r = std::sqrt(1.0f - y * y);
        const float a = 2.39996323f * float(i);
        // The height is folded into 0.2..1, so every piece flies upwards.
        const glm::vec3 dir(r * std::cos(a), std::abs(y) * 0.8f + 0.2f, r * std::sin(a));
        // Pieces travel from 0.2 to 1.4 times their direction, while the edge below shrinks from
        // 0.12 to 0.036.
        const glm::vec3 p = origin + dir * (0.2f + 1.2f * t);
        const float size = 0.12f * (1.0f - 0.7f * t);
        Item item{nullptr,
                  glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(size)),
                  color,
                  textures_.white(),
                  glm::dot(depthRow, glm::vec4(p, 1.0f)),
                  true};
        translucent_.push_back(item);
    }
    ++stats_.particles;
}

// Calls `f` with a mesh and its matrix for each primitive that makes up an item. `grow` widens the
// shape by that much on each side, for outline rims. The callers number the pieces in calling
// order and use the numbers as cache keys, so this order must stay fixed for a given shape.
template <class F>
void SceneRenderer::ForEachPiece(const Item& item, float grow, F&& f) {
    if (!item.shape) {
        f(meshes_.box(), item.model);
        return;
    }
    const ShapeRenderer& s = *item.shape;
    // The unit meshes have a diameter of 1, so the scale is the full width: radius 0.5 grown by
    // 0.05 gives 1.1.
    const float d = s.radius * 2 + grow * 2;
    const glm::vec3 size = s.size + glm::vec3(grow * 2);
    switch (s.shape) {
        case ShapeKind::Box:
            f(meshes_.box(), glm::scale(item.model, size));
            break;
        case ShapeKind::Sphere:
            f(meshes_.sphere(), glm::scale(item.model, glm::vec3(d)));
            break;
        case ShapeKind::Cylinder:
            f(meshes_.cylinder(), glm::scale(item.model, glm::vec3(d, s.height + grow * 2, d)));
            break;
        case ShapeKind::Capsule: {
            // A cylinder between two spheres; `height` is end to end.
            const float body = std::max(s.height - s.radius * 2, 0.0f);
            // With height 2 and radius 0.5 the body is 1 long and the spheres sit at -0.5 and 0.5,
            // reaching -1 and 1. When growing, the body keeps its length and the wider spheres
            // lengthen the whole.
            f(meshes_.cylinder(), glm::scale(item.model, glm::vec3(d, body, d)));
            for (const float end : {-body * 0.5f, body * 0.5f})
                f(meshes_.sphere(), glm::scale(glm::translate(item.model, {0, end, 0}), glm::vec3(d)));
            break;
        }
        case ShapeKind::Plane:
            f(meshes_.plane(), glm::scale(item.model, glm::vec3(size.x, 1, size.z)));
            break;
        case ShapeKind::Mesh:
            // A model has no size of its own here: its hull grows by a share of the rim instead.
            if (const GlMesh* mesh = s.mesh.empty() ? nullptr : meshes_.File(s.mesh))
                f(*mesh, glm::scale(item.model, glm::vec3(1.0f + grow * 2)));
            break;
    }
}

// A zero `grow` means an ordinary draw, which sets the lighting from the shape; particle pieces
// are lit. Otherwise the caller's setting stands.
void SceneRenderer::DrawItem(const Item& item, const glm::mat4& viewProjection, float grow) {
    if (grow == 0.0f) glUniform1f(uLit_, !item.shape || item.shape->lit ? 1.0f : 0.0f);
    ForEachPiece(item, grow, [&](const GlMesh& mesh, const glm::mat4& model) {
        DrawMesh(mesh, model, item.color, item.texture, viewProjection);
    });
}

// Draws a shape now or leaves it to DrawShapeBatches, decided for each piece by the still-shape
// cache.
void SceneRenderer::DrawOpaque(const Item& item, const glm::mat4& viewProjection) {
    // Still shapes go into the batches of their texture; outlined ones are drawn alone, marked.
    if (item.outline || !item.shape) {
        DrawItem(item, viewProjection);
        return;
    }
    const bool lit = item.shape->lit;
    glUniform1f(uLit_, lit ? 1.0f : 0.0f);
    int piece = 0;
    ForEachPiece(item, 0.0f, [&](const GlMesh& mesh, const glm::mat4& model) {
        // True means the batch will draw this piece. The key is the shape and the piece's number,
        // and counts up whether or not the offer is taken.
        if (stillShapes_.Offer({item.shape, piece++}, mesh.data.get(), model,
                               {item.color, item.texture, lit}))
            return;
        DrawMesh(mesh, model, item.color, item.texture, viewProjection);
    });
}

// Must follow the frame's last DrawOpaque: EndFrame closes the offers and tells whether the merged
// buffers have to be rebuilt.
void SceneRenderer::DrawShapeBatches(const glm::mat4& viewProjection) {
    if (stillShapes_.EndFrame()) RebuildShapeBatches();
    // Baked in world space and in their colours: the uniforms of one white shape at the origin.
    const glm::mat4 identity(1.0f);
    const glm::mat3 normal(1.0f);
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(uColor_, 1, 1, 1, 1);
    for (const ShapeBatch& b : shapeBatches_) {
        // A batch left without members keeps its buffers for later use but draws nothing.
        if (b.indexCount == 0) continue;
        glUniform1f(uLit_, b.lit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glBindVertexArray(b.mesh.vao);
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
}

// Merges the still pieces into one buffer per texture and lighting choice. Colour needs no batch
// of its own, because it is multiplied into the vertices.
void SceneRenderer::RebuildShapeBatches() {
    for (ShapeBatch& b : shapeBatches_) {
        // Clearing keeps the memory, so a rebuild of similar size does not allocate again.
        b.vertices.clear();
        b.indices.clear();
    }
    stillShapes_.ForEachMember(
        [&](const MeshData& mesh, const glm::mat4& model, const StillCasters::Look& look) {
            auto it = std::find_if(shapeBatches_.begin(), shapeBatches_.end(), [&](const ShapeBatch& b) {
                return b.texture == look.texture && b.lit == look.lit;
            });
            if (it == shapeBatches_.end()) {
                shapeBatches_.push_back({});
                // Taken anew, because push_back may have moved the elements.
                it = shapeBatches_.end() - 1;
                it->texture = look.texture;
                it->lit = look.lit;
            }
            // The inverse transpose keeps normals at right angles to surfaces under uneven
            // scaling. Their length may change, but the fragment shader normalises them.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            // Indices count from the start of the merged buffer: if 24 vertices are already there,
            // a mesh's index 0 becomes 24.
            const uint32_t base = uint32_t(it->vertices.size());
            for (const MeshVertex& v : mesh.vertices)
                it->vertices.push_back({glm::vec3(model * glm::vec4(v.position, 1)), normal * v.normal, v.uv,
                                        v.color * glm::vec3(look.color)});
            for (const uint32_t i : mesh.indices) it->indices.push_back(base + i);
        });
    for (ShapeBatch& b : shapeBatches_) {
        if (!b.mesh.vao) {
            MeshData empty;
            // Uploading an empty mesh sets up the vertex array and its buffers, which are then
            // filled below and on later rebuilds.
            b.mesh = GlMeshes::Upload(empty);
            b.mesh.data.reset();
        }
        glBindVertexArray(b.mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.vertices.size() * sizeof(MeshVertex)), b.vertices.data(),
                     GL_DYNAMIC_DRAW);
        // The index buffer's binding belongs to the vertex array bound above, so it needs no bind
        // of its own.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indices.size() * sizeof(uint32_t)),
                     b.indices.data(), GL_DYNAMIC_DRAW);
        b.indexCount = int(b.indices.size());
    }
    glBindVertexArray(0);
}

// Bakes the translucent items from `begin` up to `end` into one draw. They must be boxes of one
// colour, since the first item's colour and texture serve for the whole range. Copying them in
// list order keeps the far ones behind the near ones.
void SceneRenderer::DrawPieces(size_t begin, size_t end, const glm::mat4& viewProjection) {
    const MeshData& box = *meshes_.box().data;
    pieceVertices_.clear();
    pieceIndices_.clear();
    for (size_t k = begin; k < end; ++k) {
        const glm::mat4& model = translucent_[k].model;
        const uint32_t base = uint32_t(pieceVertices_.size());
        for (const MeshVertex& v : box.vertices)
            pieceVertices_.push_back({glm::vec3(model * glm::vec4(v.position, 1)), v.normal, v.uv, v.color});
        for (const uint32_t i : box.indices) pieceIndices_.push_back(base + i);
    }
    if (!pieces_.vao) {
        pieces_ = GlMeshes::Upload(MeshData{});
        pieces_.data.reset();
    }
    glBindVertexArray(pieces_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, pieces_.vbo);
    // Refilled for each run of pieces, hence the streaming hint.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pieceVertices_.size() * sizeof(MeshVertex)),
                 pieceVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pieceIndices_.size() * sizeof(uint32_t)),
                 pieceIndices_.data(), GL_STREAM_DRAW);
    // The pieces are cubes scaled alike in every axis, so their normals need no turning.
    const Item& first = translucent_[begin];
    const glm::mat4 identity(1.0f);
    const glm::mat3 normal(1.0f);
    glUniform1f(uLit_, 1.0f);
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(uColor_, 1, glm::value_ptr(first.color));
    glBindTexture(GL_TEXTURE_2D, first.texture);
    glDrawElements(GL_TRIANGLES, GLsizei(pieceIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

// Offers a shape's pieces to the caches of the views it is out of. `view` and `sun` say which of
// the two would otherwise miss it this frame.
void SceneRenderer::KeepStill(const ShapeRenderer& shape, const glm::mat4& model, bool view, bool sun) {
    if (!view && !sun) return;
    const glm::vec4 color = shape.DrawColor();
    if (color.a < 0.999f || OutlineOf(shape.transform())) return;  // never batched
    uint32_t texture = textures_.white();
    if (const auto& material = shape.sharedMaterial())
        if (const std::shared_ptr<Texture> main = material->mainTexture()) texture = textures_.Get(*main);
    // Serves only to let ForEachPiece walk the shape; it joins no draw list.
    const Item item{&shape, model, color, texture, 0.0f, false, nullptr};
    int piece = 0;
    ForEachPiece(item, 0.0f, [&](const GlMesh& mesh, const glm::mat4& m) {
        // The results are ignored because nothing is drawn here. Keys and look must equal those
        // DrawOpaque offers, or the piece would seem to change as it enters the view.
        if (view) stillShapes_.Offer({&shape, piece}, mesh.data.get(), m, {color, texture, shape.lit});
        if (sun) stillCasters_.Offer({&shape, piece}, mesh.data.get(), m);
        // Advanced after both offers, so that the two caches see the same number.
        ++piece;
    });
}

// Expects the shadow framebuffer and viewport to be set by Draw. The light matrix alone places the
// geometry; colours and textures play no part.
void SceneRenderer::DrawShadowCasters() {
    // Shapes that stand still go into one batch; the rest (characters' posed parts, things in flight)
    // draw alone.
    glUseProgram(shadowProgram_);
    for (const Item& item : shadowCasters_) {
        int piece = 0;
        ForEachPiece(item, 0.0f, [&](const GlMesh& mesh, const glm::mat4& model) {
            // An accepted piece is left to the batch drawn below.
            if (stillCasters_.Offer({item.shape, piece++}, mesh.data.get(), model)) return;
            const glm::mat4 mvp = lightVp_ * model;
            glUniformMatrix4fv(uShadowMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
        });
    }
    // Closed after the last offer, so the batch drawn next holds this frame's members.
    if (stillCasters_.EndFrame()) RebuildShadowBatch();
    if (shadowBatchIndices_ > 0) {
        // The batch is already in world space, so the sun's matrix is all it needs, and a moving
        // sun does not force a rebuild.
        glUniformMatrix4fv(uShadowMvp_, 1, GL_FALSE, glm::value_ptr(lightVp_));
        glBindVertexArray(shadowBatch_.vao);
        glDrawElements(GL_TRIANGLES, shadowBatchIndices_, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
}

void SceneRenderer::RebuildShadowBatch() {
    // World-space positions of every member; the buffers keep their capacity between rebuilds.
    batchPositions_.clear();
    batchIndices_.clear();
    stillCasters_.ForEachMember([&](const MeshData& mesh, const glm::mat4& model, const StillCasters::Look&) {
        const uint32_t base = uint32_t(batchPositions_.size());
        for (const MeshVertex& v : mesh.vertices)
            batchPositions_.push_back(glm::vec3(model * glm::vec4(v.position, 1)));
        for (const uint32_t i : mesh.indices) batchIndices_.push_back(base + i);
    });
    // Made on first need, with a layout of bare positions instead of full mesh vertices.
    if (!shadowBatch_.vao) {
        glGenVertexArrays(1, &shadowBatch_.vao);
        glGenBuffers(1, &shadowBatch_.vbo);
        glGenBuffers(1, &shadowBatch_.ebo);
        glBindVertexArray(shadowBatch_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, shadowBatch_.vbo);
        // Bound while the vertex array is, which records it there; later uploads and draws find it
        // through the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowBatch_.ebo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    }
    glBindVertexArray(shadowBatch_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBatch_.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchPositions_.size() * sizeof(glm::vec3)),
                 batchPositions_.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batchIndices_.size() * sizeof(uint32_t)),
                 batchIndices_.data(), GL_DYNAMIC_DRAW);
    // Zero members give a count of 0, and the caller then skips the batch.
    shadowBatchIndices_ = int(batchIndices_.size());
    ++stats_.shadowRebuilds;
}

// Draws one mesh with its own uniforms. The scene program must be in use, texture unit 0 active
// and the lighting switch already set by the caller.
void SceneRenderer::DrawMesh(const GlMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                             uint32_t texture, const glm::mat4& viewProjection) {
    const glm::mat4 mvp = viewProjection * model;
    // Matches the normal matrix used for batches, so a shape is lit the same when it moves in or
    // out of one.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(uMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(uColor_, 1, glm::value_ptr(color));
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

}  // namespace engine::gl
