#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
out vec3 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = uNormal * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vColor;
uniform vec4 uColor;
uniform vec3 uLight;
uniform float uAmbient;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 base = uColor * vec4(vColor, 1.0) * texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    // Both sides lit alike: planes and open shapes have no back face here.
    float diffuse = abs(dot(n, -uLight));
    // The ambient comes more from above than from the sides and below, so floors, walls and the
    // undersides of things read apart even where the sun lights them alike.
    float sky = uAmbient * (1.0 + 0.25 * n.y);
    float light = sky + (1.0 - uAmbient) * diffuse;
    outColor = vec4(base.rgb * light, base.a);
}
)";

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(const std::filesystem::path& contentDir,
                                                     std::string& error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer(contentDir));
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!vs || !fs) return nullptr;
    r->program_ = glCreateProgram();
    glAttachShader(r->program_, vs);
    glAttachShader(r->program_, fs);
    glLinkProgram(r->program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(r->program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(r->program_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        return nullptr;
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

SceneRenderer::~SceneRenderer() {
    if (program_) glDeleteProgram(program_);
}

void SceneRenderer::Draw(World& world, glm::ivec2 viewport) {
    stats_ = {};
    now_ = world.time().time;
    glViewport(0, 0, viewport.x, viewport.y);
    Camera* camera = Camera::Main(world);
    const Color sky = camera ? camera->clearColor : Color(0.25f, 0.25f, 0.25f, 1.0f);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    opaque_.clear();
    translucent_.clear();
    for (GameObject* root : world.roots())
        if (root->activeSelf()) {
            matrixStack_.clear();
            Collect(*root, nullptr, 0.0f);
        }
    const float aspect = viewport.y > 0 ? float(viewport.x) / float(viewport.y) : 1.0f;
    const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniform3fv(uLight_, 1, glm::value_ptr(glm::normalize(lightDirection)));
    glUniform1f(uAmbient_, ambient);
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    for (const Item& item : opaque_) DrawItem(item, viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : translucent_) DrawItem(item, viewProjection);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::Collect(GameObject& object, const PoseClip* pose, float phase) {
    // The walk keeps each level's matrix on a stack instead of asking every transform for its chain.
    const glm::mat4 parent = matrixStack_.empty() ? glm::mat4(1) : matrixStack_.back();
    glm::mat4 matrix = parent * LocalMatrix(object.transform());
    if (pose)
        if (const PoseTrack* track = pose->Find(object.name())) matrix = matrix * track->At(phase);
    const PoseRig* rig = nullptr;
    const Animator* animator = nullptr;
    for (const auto& c : object.components()) {
        if (c->IsDestroying()) continue;
        if (!rig) rig = dynamic_cast<const PoseRig*>(c.get());
        if (!animator) animator = dynamic_cast<const Animator*>(c.get());
    }
    if (rig && animator && rig->isActiveAndEnabled() && !rig->poses.empty())
        if (const PoseSet* set = poses_.Get(rig->poses)) {
            const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
            pose = set->Find(state.name);
            const float t = std::max(state.normalizedTime, 0.0f);
            phase = state.loop ? t - std::floor(t) : std::min(t, 1.0f);
        }
    for (const auto& c : object.components()) {
        if (c->IsDestroying()) continue;
        if (const auto* shape = dynamic_cast<const ShapeRenderer*>(c.get())) {
            if (shape->Draws()) AddShape(*shape, matrix);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c.get())) {
            if (particles->isPlaying() && particles->isActiveAndEnabled())
                AddParticles(*particles, matrix, now_);
        }
    }
    matrixStack_.push_back(matrix);
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) Collect(child->gameObject(), pose, phase);
    matrixStack_.pop_back();
}

void SceneRenderer::AddShape(const ShapeRenderer& shape, const glm::mat4& objectMatrix) {
    glm::vec4 color = shape.DrawColor();
    uint32_t texture = textures_.white();
    if (const auto& material = shape.sharedMaterial())
        if (const std::shared_ptr<Texture> main = material->mainTexture()) texture = textures_.Get(*main);
    Item item{&shape, objectMatrix, color, texture};
    (color.a < 0.999f ? translucent_ : opaque_).push_back(item);
    ++stats_.shapes;
}

void SceneRenderer::AddParticles(const ParticleSystem& particles, const glm::mat4& objectMatrix, double now) {
    // A burst of small cubes flying out from the effect's origin and shrinking over its duration.
    const float duration = std::max(particles.duration, 0.1f);
    float t = float(now - particles.lastPlayTime()) / duration;
    if (particles.loop) t -= std::floor(t);
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 origin(objectMatrix[3]);
    glm::vec4 color = particles.color;
    color.a *= 1.0f - 0.6f * t;
    for (int i = 0; i < kParticleCount; ++i) {
        // Golden-angle directions spread the pieces evenly over a sphere.
        const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(kParticleCount);
        const float r = std::sqrt(1.0f - y * y);
        const float a = 2.39996323f * float(i);
        const glm::vec3 dir(r * std::cos(a), std::abs(y) * 0.8f + 0.2f, r * std::sin(a));
        const glm::vec3 p = origin + dir * (0.2f + 1.2f * t);
        const float size = 0.12f * (1.0f - 0.7f * t);
        Item item{nullptr, glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(size)), color,
                  textures_.white()};
        translucent_.push_back(item);
    }
    ++stats_.particles;
}

void SceneRenderer::DrawItem(const Item& item, const glm::mat4& viewProjection) {
    if (!item.shape) {
        DrawMesh(meshes_.box(), item.model, item.color, item.texture, viewProjection);
        return;
    }
    const ShapeRenderer& s = *item.shape;
    const float d = s.radius * 2;
    switch (s.shape) {
        case ShapeKind::Box:
            DrawMesh(meshes_.box(), glm::scale(item.model, s.size), item.color, item.texture, viewProjection);
            break;
        case ShapeKind::Sphere:
            DrawMesh(meshes_.sphere(), glm::scale(item.model, glm::vec3(d)), item.color, item.texture,
                     viewProjection);
            break;
        case ShapeKind::Cylinder:
            DrawMesh(meshes_.cylinder(), glm::scale(item.model, glm::vec3(d, s.height, d)), item.color,
                     item.texture, viewProjection);
            break;
        case ShapeKind::Capsule: {
            // A cylinder between two spheres; `height` is end to end.
            const float body = std::max(s.height - d, 0.0f);
            DrawMesh(meshes_.cylinder(), glm::scale(item.model, glm::vec3(d, body, d)), item.color,
                     item.texture, viewProjection);
            for (const float end : {-body * 0.5f, body * 0.5f})
                DrawMesh(meshes_.sphere(), glm::scale(glm::translate(item.model, {0, end, 0}), glm::vec3(d)),
                         item.color, item.texture, viewProjection);
            break;
        }
        case ShapeKind::Plane:
            DrawMesh(meshes_.plane(), glm::scale(item.model, glm::vec3(s.size.x, 1, s.size.z)), item.color,
                     item.texture, viewProjection);
            break;
        case ShapeKind::Mesh:
            if (const GlMesh* mesh = s.mesh.empty() ? nullptr : meshes_.File(s.mesh))
                DrawMesh(*mesh, item.model, item.color, item.texture, viewProjection);
            break;
    }
}

void SceneRenderer::DrawMesh(const GlMesh& mesh, const glm::mat4& model, const glm::vec4& color,
                             uint32_t texture, const glm::mat4& viewProjection) {
    const glm::mat4 mvp = viewProjection * model;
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
