/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and screen with them. Both directions use the same two matrices,
 * and the screen conversions only scale the viewport ones by the drawable's size. Every camera
 * also enters a shared list on construction and leaves it on destruction, and the search for the
 * main camera walks that list in creation order.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
} // namespace

Camera::Camera() {
    index_ = Registry().size();
    Registry().push_back(this);
}

// Cameras after the gap move down one place and get new indices: removing index 1 of 4 turns 2 and
// 3 into 1 and 2. A stale index would make a later destructor erase the wrong camera.
Camera::~Camera() {
    // Creation order is kept: main() prefers the older of two equal cameras.
    auto& all = Registry();
    all.erase(all.begin() + static_cast<std::ptrdiff_t>(index_));
    for (size_t i = index_; i < all.size(); ++i)
        all[i]->index_ = i;
}

float Camera::aspect() const {
    const int h = Screen::height();
    // A drawable without height counts as square, which avoids a division by zero.
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

float Camera::viewHalfHeight() const {
    const float a = aspect();
    // With size 5, a field of 9/16 and an aspect of 0.5, the half height grows to 5.625; the half
    // width is then 2.8125, just what the field needs.
    return a < fieldAspect ? orthographicSize * fieldAspect / a : orthographicSize;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Matrix4 camToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float h = viewHalfHeight();
        return glm::ortho(-h * a, h * a, -h, h, nearClip, farClip);
    }
    float fovy = glm::radians(fieldOfView);
    // The tangent of the half angle, not the angle, is proportional to the view's height, so the
    // widening is applied to the tangent.
    if (a < fieldAspect) fovy = 2.0f * std::atan(std::tan(fovy * 0.5f) * fieldAspect / a);
    return glm::perspective(fovy, a, nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 eye = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * eye;
    const Vector3 ndc = Vector3(clip) / (clip.w != 0.0f ? clip.w : 1.0f);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    const Matrix4 invProj = glm::inverse(projectionMatrix());
    const Matrix4 camToWorld = glm::inverse(worldToCameraMatrix());
    const Vector2 ndc(vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f);
    if (orthographic) {
        const Vector4 eye = invProj * Vector4(ndc, 0.0f, 1.0f);
        return Vector3(camToWorld * Vector4(eye.x, eye.y, -vp.z, 1.0f));
    }
    // Along the ray through the point, at distance z in front of the camera.
    Vector4 eye = invProj * Vector4(ndc, 1.0f, 1.0f);
    eye /= eye.w;
    // `eye` lies on the far plane. With eye.z = -1000 and a wanted distance of 10, s is 0.01,
    // which shortens the ray to that depth.
    const float s = eye.z != 0.0f ? -vp.z / eye.z : 0.0f;
    return Vector3(camToWorld * Vector4(Vector3(eye) * s, 1.0f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    const float w = static_cast<float>(std::max(1, Screen::width())),
                h = static_cast<float>(std::max(1, Screen::height()));
    return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

bool Camera::isActiveAndEnabled() const {
    return enabled && gameObject().activeInHierarchy();
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}
