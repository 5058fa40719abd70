#include "app/Scenes.h"

#include "gameplay/MainObjControl.h"
#include "platform/engine/World.h"

namespace {
void BuildGameScene() {
    GameObject& registry = GameObject::Create("MainObjControl");
    registry.AddComponent<MainObjControl>();
}
} // namespace

void RegisterScenes() { World::Get().RegisterScene("Game", BuildGameScene); }
