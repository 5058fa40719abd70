#pragma once
#include <nlohmann/json.hpp>

// The game's sections of the automation dump and its stretch events; the autoplay player.
void InstallGameAutomation();
nlohmann::ordered_json RoadSection();
