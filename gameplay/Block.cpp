#include "gameplay/Block.h"

#include "gameplay/WorldEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void Block::Awake() {
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) mat = r->material().get();
}

void Block::Start() {
    if (mat) mat->SetColor("_FogColor", WorldEvents::fogColor());
}

void Block::SetColor(bool type1) {
    isType1 = type1;
    if (!mat) return;
    mat->SetColor("_TopColor", type1 ? top1 : top2);
    mat->SetColor("_FrontColor", type1 ? front1 : front2);
    mat->SetColor("_LeftColor", type1 ? left1 : left2);
}
