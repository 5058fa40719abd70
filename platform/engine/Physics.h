#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Trigger volumes. Only contacts that involve an object with a Rigidbody are reported,
// once when they begin (OnTriggerEnter on the behaviours of both objects).
class Collider : public Component {
  public:
    enum class Shape { Box, Sphere };
    Shape shape = Shape::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};  // box, in local units
    float radius = 0.5f; // sphere, in local units
    bool isTrigger = true;
    bool enabled = true;

    Collider();
    ~Collider() override;
};

// Marks an object whose trigger contacts are reported.
class Rigidbody : public Component {
  public:
    bool isKinematic = true;
    Rigidbody();
    ~Rigidbody() override;
};

namespace Physics {
// Runs the trigger phase of the frame.
void Step();
bool Overlaps(const Collider& a, const Collider& b);
void Reset();
} // namespace Physics
