#pragma once
#include <string>

// The start-up scene ("Startup"), loaded first: the loading screen, and the objects of the ads
// and services layer that survive every scene load (the ads hub with its setup values, the
// configuration holder, the places of the ad adapters and service handlers, the localisation).
// It ends by loading the menu scene "Game" once the configuration has been read.
inline constexpr const char* kStartupSceneName = "Startup";
void BuildStartupScene();

// The server address of a document named `file` under the makers' server `base` ("" when no
// server is set).
std::string ConfigDocumentUrl(const std::string& base, const std::string& file);
