#pragma once
#include <array>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class AmbientParticles;
class Camera;
class Material;
class QuadCenterColor;

// Applies the theme in force to the play field: the camera's background, the backdrop's gradient,
// the look of the shared road material, the arrows' colour, the fog colour of everything that
// sinks out of sight, and which of the three ambient effects runs, in the theme's tint.
class ThemeApplier : public Behaviour {
  public:
    static constexpr int kThemeCount = 9;
    static constexpr int kEffectCount = 3;

    static ThemeApplier* Current() { return current_; }
    // The theme in force; outlives scene loads. Loaded by the theme panel when it is created.
    static inline int themeNumber = 0;

    Camera* camera = nullptr;
    // The background of each theme; everything that sinks fogs into the same colour.
    std::array<Color, kThemeCount> colors{};
    std::shared_ptr<Material> sharedMaterial; // takes on the look of the theme's material
    std::array<std::shared_ptr<Material>, kThemeCount> themeMaterials{};
    std::array<AmbientParticles*, kEffectCount> effects{};
    // Beyond the background colour: the backdrop's bands and the ambient effect's tint.
    QuadCenterColor* backdrop = nullptr;
    struct Sky {
        Color top, middle, bottom;
    };
    std::array<Sky, kThemeCount> skies{};
    std::array<Color, kThemeCount> effectTints{};
    // The corner arrows' material and their colour in each theme, so they stand out on dark skies.
    std::shared_ptr<Material> arrowMaterial;
    std::array<Color, kThemeCount> arrowColors{};

    void Awake() override { current_ = this; }
    void OnDestroy() override;

    // Applies theme themeNumber; a number outside 0-8 is logged and applies nothing.
    void SetTheme();

    // Which ambient effect a theme runs: 1 for theme 4, 2 for 6, 7 and any number not listed,
    // 0 for the others.
    static int EffectFor(int theme);
    static void ResetStatics();

  private:
    static inline ThemeApplier* current_ = nullptr;
};
