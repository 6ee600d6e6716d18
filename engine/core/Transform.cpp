/*
 * Keeps a tree of local poses and derives world poses from it on demand. Local setters store a
 * value and call Invalidate, which marks the subtree stale; world getters go through Refresh,
 * which brings the ancestors up to date first. World setters convert into the parent's space and
 * store a local pose, so the local values are the source and the world values a cache.
 * TransformPoint and InverseTransformPoint walk the parent chain on local values and don't need
 * that cache.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

const std::shared_ptr<char>& Transform::LifeToken() const {
    return owner_.LifeToken();
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler() for the Y-X-Z composition.
    glm::mat3 m = glm::mat3_cast(q);
    // glm indexes columns first: column 2, row 1 of the composed matrix is minus the sine of X.
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of X, the Y and Z turns share an axis and can't be told apart, so Z is
        // set to 0 and Y takes the whole turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles move up a full turn: -90 reads as 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = Euler(degrees);
    Invalidate();
}

namespace {
// One counter for all transforms, so two changes don't share a number even when they hit different
// transforms.
std::uint64_t gWorldVersions = 0;
}

void Transform::Invalidate() {
    if (dirty_) return;
    dirty_ = true;
    matrixDirty_ = true;
    worldVersion_ = ++gWorldVersions;
    for (Transform* c : children_) c->Invalidate();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    // The same arithmetic as walking the chain each time, so cached and fresh poses agree to the bit.
    if (parent_) {
        // The parent's cached rotation and scale are read directly below, so they must be current
        // first.
        parent_->Refresh();
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Clears dirty_ before the matrix is cached. If dirty_ stayed set, the next Invalidate would
    // return early and matrixDirty_ would stay false over a stale matrix.
    Refresh();
    if (matrixDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        matrixDirty_ = false;
    }
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Invalidate();
}

void Transform::SetRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    Invalidate();
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    glm::vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the outside in: ancestors, then position, rotation and scale. With
// local position 1, scale 2 and no rotation, 5 in the parent becomes (5 - 1) / 2 = 2. An axis
// scaled to 0 has no inverse and gives 0.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    glm::vec3 d = glm::inverse(localRotation_) * (inParent - localPosition_);
    for (int i = 0; i < 3; ++i) d[i] = localScale_[i] != 0 ? d[i] / localScale_[i] : 0;
    return d;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    float len = glm::length(dir);
    if (len < 1e-6f) return;
    dir /= len;
    glm::vec3 up = worldUp;
    // Looking along worldUp leaves no sideways direction to build from, so straight up or down
    // with the default up uses +Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    localRotation_ = glm::normalize(localRotation_ * Euler(eulerDegrees));
    Invalidate();
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the links change, or they would describe the pose under the new parent. Reading
    // also clears dirty_, so the Invalidate below reaches the children.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasRoot = parent_ == nullptr;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    Invalidate();
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // Scale is matched per axis: a world scale of 3 under a parent scale of 2 becomes 1.5. A
        // parent axis of 0 can't be divided out, so the world value is stored as it is.
        for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0 ? worldScale[i] / ps[i] : worldScale[i];
        Invalidate();
    }
    owner_.world().OnReparented(owner_, wasRoot);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

// An empty path returns this transform. At each level the first child with a matching name is
// taken; later ones of the same name aren't tried if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (!c->gameObject().IsDestroying() && c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
