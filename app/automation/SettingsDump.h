#pragma once
#include <nlohmann/json.hpp>

// The dump's "settings" section: each player setting as it stands (the language and the window's
// mode among them), and under "applied" what reaches the game: the mixer's music and effects
// levels (the quick mute included), the labels' size factor and the ambient particles drawn;
// "focus" names the control the keyboard focus is on (null while hidden).
nlohmann::ordered_json SettingsSection();
