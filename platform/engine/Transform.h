#pragma once
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Position, rotation and scale relative to a parent. World values are derived on demand.
class Transform final : public Component {
  public:
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    // The Euler angles last set are returned as set (like 270 or -90), so that angle
    // interpolation works on the numbers the caller gave; a rotation set as a quaternion
    // reads back in 0..360.
    const Vector3& localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    // World scale, ignoring shear from rotated non-uniform parents.
    Vector3 lossyScale() const;

    Matrix4 localMatrix() const;
    Matrix4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept;
    // otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;

  private:
    friend class GameObject;
    friend class World;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localEuler_{0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};
