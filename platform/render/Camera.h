#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// A view of the world from its object's transform, looking along the object's forward (+z).
// Cameras draw in ascending depth, each into the whole drawable.
//
// Window shapes: the field the game is laid out for is a portrait rectangle of fieldAspect
// (width / height). When the screen is at least that wide, the view is orthographicSize high
// (half height) and extends sideways; when it is narrower, the view keeps the field's full width
// and extends up and down instead. Nothing is ever stretched: one world unit has the same number
// of pixels across and up, and the field is always wholly in view.
class Camera final : public Component {
  public:
    enum class ClearFlags : uint8_t { SolidColor, Depth, Nothing };

    Camera();
    ~Camera() override;

    bool enabled = true;
    bool orthographic = true;
    float orthographicSize = 5.0f; // half the view height in world units, for the field's shape
    float fieldOfView = 60.0f;     // vertical, degrees, when not orthographic
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0.0f;
    float fieldAspect = 9.0f / 16.0f;

    // Width / height of the drawable (Screen), read-only.
    float aspect() const;
    // Half the height and width of what the camera shows, in world units (orthographic).
    float viewHalfHeight() const;
    float viewHalfWidth() const { return viewHalfHeight() * aspect(); }

    // World to the GL eye frame (right-handed, looking down -z): the world's z is flipped here.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    // Screen points are in drawable pixels with the origin at the bottom left; z is the distance
    // in front of the camera in world units.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Viewport points: (0, 0) bottom left to (1, 1) top right.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    bool isActiveAndEnabled() const;
    // The first active, enabled camera tagged "MainCamera", else the first active, enabled one.
    static Camera* main();
    static const std::vector<Camera*>& All();

  private:
    size_t index_ = 0;
};
