#pragma once
#include "app/Options.h"

// Runs the game as the options say; returns the process exit code.
int RunApp(const AppOptions& options);
