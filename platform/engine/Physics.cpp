/*
 * Finds trigger contacts and reports the ones that have just begun. Colliders and bodies enter the
 * shared registry when constructed and leave it when destroyed. Step tests the colliders of active
 * body objects against those of other objects, compares the pairs found with the previous step's,
 * and calls OnTriggerEnter on both sides of the new ones. Contact pairs are raw pointers, so the
 * registry must not outlast them unpurged.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace {
struct Registry {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<std::pair<Collider*, Collider*>> contacts, next;
};
Registry& R() {
    static Registry r;
    return r;
}

struct Box {
    Vector3 min, max;
};

// Gives the axis-aligned box around the eight transformed corners. A rotated box grows: a unit
// cube turned 45 degrees about y spans about 1.41 in x and z, so box tests can hit slightly
// outside the real shape.
Box WorldBox(const Collider& c) {
    const Matrix4 m = c.transform().localToWorldMatrix();
    const Vector3 h = c.size * 0.5f;
    Box b{Vector3(INFINITY), Vector3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs: i = 5 gives +x, -y, +z.
        const Vector3 corner = c.center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        const Vector3 w = Vector3(m * Vector4(corner, 1.0f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

void Sphere(const Collider& c, Vector3& center, float& radius) {
    center = c.transform().TransformPoint(c.center);
    const Vector3 s = glm::abs(c.transform().lossyScale());
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale
    // (1, 2, -3) becomes 1.5.
    radius = c.radius * std::max({s.x, s.y, s.z});
}

bool Live(const Collider& c) {
    return c.enabled && c.gameObject().activeInHierarchy() && !c.gameObject().destroyed();
}

void Notify(GameObject& self, GameObject& other) {
    // Copy: a hook may add components. Reused, so contacts allocate nothing once warm.
    static std::vector<Behaviour*> list;
    list.clear();
    for (const auto& comp : self.components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) list.push_back(b);
    for (Behaviour* b : list)
        if (b->isActiveAndEnabled()) b->OnTriggerEnter(other);
}
} // namespace

Collider::Collider() {
    R().colliders.push_back(this);
}
Collider::~Collider() {
    auto& r = R();
    std::erase(r.colliders, this);
    auto involves = [this](const auto& p) { return p.first == this || p.second == this; };
    // Besides avoiding dangling pointers, this keeps a new collider at the same address from
    // passing for an old contact.
    std::erase_if(r.contacts, involves);
    std::erase_if(r.next, involves);
}
Rigidbody::Rigidbody() {
    R().bodies.push_back(this);
}
Rigidbody::~Rigidbody() {
    std::erase(R().bodies, this);
}

namespace Physics {
// Touching counts as overlap in each branch: two spheres of radius 0.5 with centres 1 apart give 1
// <= 1.
bool Overlaps(const Collider& a, const Collider& b) {
    using S = Collider::Shape;
    if (a.shape == S::Sphere && b.shape == S::Sphere) {
        Vector3 ca, cb;
        float ra, rb;
        Sphere(a, ca, ra);
        Sphere(b, cb, rb);
        const Vector3 d = ca - cb;
        return glm::dot(d, d) <= (ra + rb) * (ra + rb);
    }
    if (a.shape == S::Box && b.shape == S::Box) {
        const Box x = WorldBox(a), y = WorldBox(b);
        return x.min.x <= y.max.x && x.max.x >= y.min.x && x.min.y <= y.max.y && x.max.y >= y.min.y &&
               x.min.z <= y.max.z && x.max.z >= y.min.z;
    }
    const Collider& s = a.shape == S::Sphere ? a : b;
    const Collider& bx = a.shape == S::Sphere ? b : a;
    Vector3 c;
    float r;
    Sphere(s, c, r);
    const Box box = WorldBox(bx);
    // A centre inside the box clamps to itself, so the distance is 0 and the test succeeds.
    const Vector3 closest = glm::clamp(c, box.min, box.max);
    const Vector3 d = c - closest;
    return glm::dot(d, d) <= r * r;
}

void Step() {
    auto& r = R();
    r.next.clear();
    for (Rigidbody* body : r.bodies) {
        GameObject& bo = body->gameObject();
        // Skipped objects add no pairs of their own, so a contact lost this way is reported again
        // if it returns in a later step.
        if (!bo.activeInHierarchy() || bo.destroyed()) continue;
        for (Collider* mine : r.colliders) {
            if (&mine->gameObject() != &bo || !Live(*mine)) continue;
            for (Collider* other : r.colliders) {
                if (&other->gameObject() == &bo || !Live(*other)) continue;
                if (Overlaps(*mine, *other)) r.next.emplace_back(mine, other);
            }
        }
    }
    // Report the pairs that were not touching last frame.
    static std::vector<std::pair<Collider*, Collider*>> begun;
    begun.clear();
    for (const auto& p : r.next)
        if (std::find(r.contacts.begin(), r.contacts.end(), p) == r.contacts.end()) begun.push_back(p);
    // Swapped before the hooks run, so contacts already holds this step's pairs when they do; next
    // keeps the old buffer for reuse.
    std::swap(r.contacts, r.next);
    for (const auto& [mine, other] : begun) {
        // Objects may die from an earlier report of this frame (deferred, so pointers hold).
        GameObject& a = mine->gameObject();
        GameObject& b = other->gameObject();
        Notify(a, b);
        Notify(b, a);
    }
}

// Only the contact history goes; the colliders and bodies stay registered. Overlaps that still
// exist are reported as new by the next Step.
void Reset() {
    R().contacts.clear();
    R().next.clear();
}
} // namespace Physics
