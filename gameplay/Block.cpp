#include "gameplay/Block.h"

#include <vector>

#include "gameplay/GameLook.h"
#include "gameplay/WorldEvents.h"
#include "platform/app/PlayerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
void Fog(GameObject* mark) {
    if (!mark) return;
    std::vector<MeshRenderer*> renderers;
    mark->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers)
        if (r->sharedMaterial()) r->sharedMaterial()->SetColor("_FogColor", WorldEvents::fogColor());
}
} // namespace

void Block::Awake() {
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) mat = r->material().get();
    // The look can change over the pause: the blocks on the road change with it.
    settingsChanged_ = PlayerSettings::onChanged.Connect([this] { SetColor(isType1); });
}

void Block::OnDestroy() {
    PlayerSettings::onChanged.Disconnect(settingsChanged_);
}

void Block::Start() {
    if (mat) mat->SetColor("_FogColor", WorldEvents::fogColor());
    Fog(mark1);
    Fog(mark2);
}

void Block::SetColor(bool type1) {
    isType1 = type1;
    const bool contrast = PlayerSettings::highContrast();
    if (mark1) mark1->SetActive(contrast && type1);
    if (mark2) mark2->SetActive(contrast && !type1);
    if (!mat) return;
    using namespace GameLook;
    if (contrast) {
        mat->SetColor("_TopColor", type1 ? contrast1Top : contrast2Top);
        mat->SetColor("_FrontColor", type1 ? contrast1Front : contrast2Front);
        mat->SetColor("_LeftColor", type1 ? contrast1Left : contrast2Left);
        return;
    }
    mat->SetColor("_TopColor", type1 ? top1 : top2);
    mat->SetColor("_FrontColor", type1 ? front1 : front2);
    mat->SetColor("_LeftColor", type1 ? left1 : left2);
}
