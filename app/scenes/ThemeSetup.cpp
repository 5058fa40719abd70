#include "app/scenes/ThemeSetup.h"

#include "economy/ThemeApplier.h"
#include "economy/ThemeLooks.h"
#include "economy/ThemeShop.h"
#include "gameplay/AmbientParticles.h"
#include "gameplay/Backdrop.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/store/Prefs.h"

namespace {
AmbientParticles& Effect(GameObject& camera, const char* name, AmbientParticles::Kind kind, int count,
                         float size, uint32_t seed) {
    GameObject& o = GameObject::Create(name, &camera.transform());
    AmbientParticles& fx = o.AddComponent<AmbientParticles>();
    fx.kind = kind;
    fx.count = count; // a quarter of them shown with the player's reduced motion
    fx.size = size;
    fx.seed = seed;
    // Off until a theme asks for it: the particles are made on first use.
    o.SetActive(false);
    return fx;
}
} // namespace

void BuildThemeApplier(GameObject& camera, const std::shared_ptr<Material>& roadMaterial,
                       const std::shared_ptr<Material>& arrowMaterial) {
    using ThemeLooks::kThemes;
    ThemeApplier& applier = camera.AddComponent<ThemeApplier>();
    applier.camera = camera.GetComponent<Camera>();
    applier.sharedMaterial = roadMaterial;
    applier.arrowMaterial = arrowMaterial;
    if (Transform* bg = camera.transform().Find("Backdrop"))
        applier.backdrop = bg->gameObject().GetComponent<QuadCenterColor>();
    for (size_t i = 0; i < kThemes.size(); ++i) {
        const auto& look = kThemes[i];
        applier.colors[i] = look.skyMiddle;
        applier.skies[i] = {look.skyTop, look.skyMiddle, look.skyBottom};
        applier.effectTints[i] = look.effectTint;
        applier.arrowColors[i] = look.arrow;
        auto mat = std::make_shared<Material>(ShaderKind::Block, look.name);
        mat->SetColor("_TopColor", look.roadTop);
        mat->SetColor("_FrontColor", look.roadFront);
        mat->SetColor("_LeftColor", look.roadLeft);
        mat->SetColor("_FogColor", look.skyMiddle);
        applier.themeMaterials[i] = mat;
    }
    applier.effects = {&Effect(camera, "Sparkles", AmbientParticles::Kind::Sparkles, 34, 0.42f, 11u),
                       &Effect(camera, "Snow", AmbientParticles::Kind::Snow, 60, 0.26f, 23u),
                       &Effect(camera, "Bubbles", AmbientParticles::Kind::Bubbles, 26, 0.5f, 37u)};
}

const ThemeLooks::ThemeLook& StoredThemeLook() {
    const int theme = Prefs::GetInt(ThemeShop::kSelectedKey, 0);
    return ThemeShop::Owns(theme) ? ThemeLooks::kThemes[static_cast<size_t>(theme)] : ThemeLooks::kThemes[0];
}
