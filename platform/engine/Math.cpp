/*
 * Converts between Euler angles in degrees and quaternions. Both directions share the order y * x
 * * z, so changing it in one means changing it in the other.
 */
#include "platform/engine/Math.h"

#include <cmath>

Quaternion QuaternionFromEuler(const Vector3& d) {
    const Vector3 r = glm::radians(d);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
// fmod keeps the sign, so -90 becomes 270. Values a rounding error below 360 fold to 0.
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f) w += 360.0f;
    if (w >= 359.9999f) w = 0.0f;
    return w;
}
} // namespace

Vector3 EulerFromQuaternion(const Quaternion& q) {
    // R = Ry * Rx * Rz; column-major glm: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This element is the sine of the x angle. Near 1 or -1 both arguments of the atan2 calls
    // below approach zero, so y and z can't be told apart.
    const float sx = -m[2][1]; // row 1, col 2
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
