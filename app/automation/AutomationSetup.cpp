#include "app/automation/AutomationSetup.h"

#include <string>

#include "gameplay/GameState.h"
#include "gameplay/StateEvents.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Trace.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace {
int logListener = 0;
int sceneListener = 0;
} // namespace

void InstallAutomationHooks() {
    // Without a trace nothing is built: a log line in steady play takes nothing from the heap.
    StateEvents::onChange = [](GameState::State from, GameState::State to) {
        if (!Trace::IsOpen()) return;
        Trace::Event("state", {{"from", std::string(GameState::Name(from))},
                               {"to", std::string(GameState::Name(to))}});
    };
    sceneListener = World::Get().AddSceneLoadedListener([](const std::string& name) {
        if (!Trace::IsOpen()) return;
        Trace::Event("scene", {{"name", name}});
    });
    // The trace has every line, debug ones included; without it debug lines are not even built.
    if (Trace::IsOpen())
        logListener = Log::AddListener([](std::string_view, std::string_view text) {
            if (!Trace::IsOpen()) return;
            Trace::Event("log", {{"text", std::string(text)}});
        });
    Dump::SetSection(
        "state", [] { return nlohmann::ordered_json(std::string(GameState::Name(GameState::GetState()))); });
}

void RemoveAutomationHooks() {
    StateEvents::onChange = {};
    World::Get().RemoveSceneLoadedListener(sceneListener);
    Log::RemoveListener(logListener);
    logListener = 0;
    Dump::ClearSections();
}
