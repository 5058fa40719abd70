#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

// One scripted input event: "SECONDS ACTION [ARGS]".
struct ScriptEvent {
    enum class Action { Tap, Click, Back, Key, Type };
    double seconds = 0.0;
    Action action = Action::Tap;
    float x = 0.5f, y = 0.5f; // tap: 0..1 of the screen, from the top left
    std::string name;         // click: the control's scene object name; key: the key's name; type: the text
    KeyCode key = KeyCode::None;
    int line = 0; // line in the script, for messages
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events; // sorted by time, stable
    std::string error;               // empty when the script is good
};

ScriptParseResult ParseInputScript(const std::string& text, const std::string& sourceName);
ScriptParseResult LoadInputScript(const std::filesystem::path& file);
