#include "economy/ThemeApplier.h"

#include <string>

#include "gameplay/AmbientParticles.h"
#include "gameplay/Backdrop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Initialising this constant is what registers the reset; its value carries no meaning.
const bool kRegistered = [] {
    RegisterProcessReset(ThemeApplier::ResetStatics);
    return true;
}();

// Every material that fogs (its fog colour has alpha) takes the new colour: pieces, blocks, gems,
// signs and bursts made before this theme came into force fade into its backdrop too.
void RecolourFog(const Color& fog) {
    for (MeshRenderer* r : MeshRenderer::All()) {
        Material* m = r->sharedMaterial().get();
        // The new colour needs an alpha above zero as well: with zero, the material would fail
        // this test at the next theme change and keep its old fog.
        if (m && m->GetColor(ShaderProperty::FogColor).w > 0.0f) m->SetColor(ShaderProperty::FogColor, fog);
    }
}
} // namespace

void ThemeApplier::OnDestroy() {
    (void)kRegistered;
    if (current_ == this) current_ = nullptr;
}

int ThemeApplier::EffectFor(int theme) {
    switch (theme) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 8:
        return 0;
    case 4:
        return 1;
    default:
        return 2;
    }
}

void ThemeApplier::SetTheme() {
    const int n = themeNumber;
    Log::Debug("Theme::Color::", n);
    if (n < 0 || n >= kThemeCount) {
        Log::Warning("Theme " + std::to_string(n) + " does not exist; the look stays as it is");
        return;
    }
    const auto i = static_cast<size_t>(n);
    if (sharedMaterial && themeMaterials[i]) sharedMaterial->CopyPropertiesFromMaterial(*themeMaterials[i]);
    if (camera) camera->backgroundColor = colors[i];
    if (arrowMaterial) arrowMaterial->SetColor(arrowColors[i]);
    const int effect = EffectFor(n);
    for (int e = 0; e < kEffectCount; ++e) {
        AmbientParticles* fx = effects[static_cast<size_t>(e)];
        if (!fx) continue;
        fx->gameObject().SetActive(e == effect);
        if (e == effect) fx->SetTint(effectTints[i]);
    }
    if (backdrop)
        backdrop->SetColors(QuadCenterColor::Gradient(skies[i].top, skies[i].middle, skies[i].bottom));
    RecolourFog(colors[i]);
}

void ThemeApplier::ResetStatics() {
    current_ = nullptr;
    themeNumber = 0;
}
