#include <iostream>

#include "app/Options.h"
#include "platform/automation/ScriptPlayer.h"

// The windowed frame loop; filled in with the window layer.
int RunWindowed(const AppOptions&, ScriptPlayer&) {
    std::cerr << "veldrano: no window support in this build yet; run with --headless\n";
    return 1;
}
