#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Material;
class Transform;

// An ambient effect of the backdrop: sparkles that twinkle as they drift, snow that falls and
// sways, or bubbles that rise and wobble. It sits on the camera, deep behind the road and in front
// of the backdrop, and keeps its particles spread over the whole view at any window shape. The
// particles share one mesh and one material, so the effect costs one draw and one loop a frame.
class AmbientParticles : public Behaviour {
  public:
    enum class Kind : uint8_t { Sparkles, Snow, Bubbles };

    Kind kind = Kind::Sparkles;
    int count = 36;
    float size = 0.4f;    // world units, before each particle's own variation
    float depth = 200.0f; // distance in front of the camera
    uint32_t seed = 1;    // the layout; its own generator, so the road's random numbers are untouched

    // Builds the particles (children of this object).
    void Awake() override;
    void Update() override;
    // The colour of every particle (alpha included).
    void SetTint(const Color& tint);
    Color tint() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The particles drawn: all of them, or a quarter with the player's reduced motion (followed
    // at once when it changes).
    int shownCount() const { return shown_; }
    // Where particle i stands in the view: 0..1 across and up.
    Vector2 ViewPosition(int i) const { return particles_[static_cast<size_t>(i)].at; }

  private:
    struct Particle {
        Transform* transform;
        Vector2 at;  // 0..1 of the view, x across, y up
        float speed; // view heights per second (falling, rising) or drift
        float phase; // radians
        float scale; // of size
    };
    float Next(); // uniform 0..1 from the effect's own generator
    // Half the width and height the camera shows.
    static Vector2 ViewHalfExtents();
    void Place(Particle& p, float t, const Vector2& half);

    std::vector<Particle> particles_;
    std::shared_ptr<Material> material_;
    void ShowForMotion();
    int shown_ = -1;
    uint32_t state_ = 1;
    float age_ = 0.0f;
};
