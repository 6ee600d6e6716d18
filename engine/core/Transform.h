// Transform: local pose (position, rotation, scale) relative to a parent, and the world pose derived
// from it. Axes follow the usual game-engine convention: +X right, +Y up, +Z forward (left-handed);
// Euler angles are degrees applied Z, then X, then Y.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<char>& LifeToken() const;

    // local pose
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Invalidate();
    }
    void SetLocalRotation(const glm::quat& r) {
        localRotation_ = glm::normalize(r);
        Invalidate();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Invalidate();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // world pose, cached until this transform or an ancestor changes
    glm::vec3 position() const {
        Refresh();
        return worldPosition_;
    }
    glm::quat rotation() const {
        Refresh();
        return worldRotation_;
    }
    glm::vec3 lossyScale() const {
        Refresh();
        return worldScale_;
    }
    // Changes whenever the world pose may have changed (this transform's or an ancestor's local pose, or
    // its parent); equal values mean the world pose read last is still current.
    std::uint64_t worldVersion() const { return worldVersion_; }
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    // Turns so that forward points at `target` (no change when they coincide).
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // in local space

    // hierarchy
    Transform* parent() const { return parent_; }
    // keepWorldPose true keeps the world pose (the local pose is recomputed); false keeps the local pose.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Child by path of names joined by '/', searching inactive children too; null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& other) const;
    Transform* root();

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class World;
    // Marks this world pose and its subtree's stale. A stale transform's descendants are all stale (a
    // refresh cleans the ancestors first), so a subtree already marked is not walked again.
    void Invalidate();
    void Refresh() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    mutable bool dirty_ = true;
    mutable bool matrixDirty_ = true;
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    std::uint64_t worldVersion_ = 0;
};

}  // namespace engine
