#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

Transform& Component::transform() const {
    return gameObject_->transform();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // A rotation that is already of unit length is kept as given: normalising it again may move
    // its last bit back and forth, so turning by zero (a paused game) would change the frame.
    const float lengthSquared = glm::dot(q, q);
    localRotation_ = std::abs(lengthSquared - 1.0f) <= 1e-6f ? q : glm::normalize(q);
    localEuler_ = EulerFromQuaternion(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localEuler_ = degrees;
    localRotation_ = QuaternionFromEuler(degrees);
}

Matrix4 Transform::localMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Matrix4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

Vector3 Transform::position() const {
    return parent_ ? Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
}

// With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local 2.
void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(p, 1.0f)) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return; // would make a cycle
    // These are derived through parent_, so they must be read before the link changes.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vec3::one;
        // World scale 6 under parent scale 2 becomes local 3. A zero parent scale can't be divided
        // by, so the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    gameObject().HierarchyActiveChanged(wasActive);
}

// For "a/b" the head is "a" and the rest goes to that child's own Find. If it fails there, the
// search goes on to the next sibling named "a".
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}
