#pragma once
#include <string>

#include "app/Options.h"

// Runs the game as the options say; returns the process exit code.
int RunApp(const AppOptions& options);

// The log's first line for this session: version, data folder and renderer.
void BeginLogSession(const std::string& renderer);

// The window's focus and visibility reach the game: a run pauses when the focus goes, and at once
// (with its sound) when the window is minimised or hidden.
void ConnectWindowToGame();
