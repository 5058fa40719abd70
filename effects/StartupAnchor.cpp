/*
 * Marks its object as surviving before it asks for the next scene, and only logs a warning when
 * that scene is unknown.
 */
#include "effects/StartupAnchor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

void StartupAnchor::Awake() {
    DontDestroyOnLoad(gameObject());
    if (!World::Get().HasScene(nextScene)) {
        Log::Warning("StartupAnchor: no scene named \"" + nextScene + "\" to load");
        return;
    }
    SceneManager::LoadScene(nextScene);
}
