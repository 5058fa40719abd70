#pragma once
#include <array>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Material;
class Mesh;

// The gradient backdrop: a unit quad of twelve coloured vertices in six cells.
class QuadCenterColor : public Behaviour {
  public:
    std::shared_ptr<Material> bgMat; // shows vertex colours
    std::array<Color, 12> colors{};  // color0 ... color11
    float edge = 0.0f;               // twice the x of the vertical split line
    float f = 0.2f;                  // half the height of the middle band

    void Start() override;
    // New colours, shown at once once the mesh exists (a theme change).
    void SetColors(const std::array<Color, 12>& newColors);
    // The mesh of the first frame: 12 vertices and 12 clockwise triangles seen from -z.
    static Mesh BuildMesh(const std::array<Color, 12>& colors, float edge, float f);
    // Vertex colours of a three-band gradient from the top of the view to its bottom.
    static std::array<Color, 12> Gradient(const Color& top, const Color& middle, const Color& bottom);
};

// Scales its object so that a unit quad fills the main camera's view.
// Follows later changes of the view too (a resized window).
class BackdropFit : public Behaviour {
  public:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

  private:
    void Fit();
};

// Switches the backdrop on and off (for controls wired to it).
class Backdrop : public Behaviour {
  public:
    void Reset(bool isActive);
    void SetActive(bool isActive);
};
