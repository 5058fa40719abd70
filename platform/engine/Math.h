#pragma once
// Vector, colour and rotation types of the world frame (x right, y up, z forward; left-handed).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4; // r, g, b, a in 0..1

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
} // namespace Vec3

// Euler angles in degrees, applied z, then x, then y.
Quaternion QuaternionFromEuler(const Vector3& degrees);
// Angles in 0..360, the inverse of QuaternionFromEuler for the same rotation.
Vector3 EulerFromQuaternion(const Quaternion& q);

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline Vector3 LerpClamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
