#pragma once
#include "platform/app/Application.h"

// What the desktop and the browser do differently at the level of the whole program; one
// implementation of each under desktop/ and browser/, chosen by the build.
namespace Host {

RuntimePlatform Platform();
// The system's own view of the network: the interfaces on the desktop, the browser's online flag.
NetworkReachability SystemReachability();
// Whether the window's size and mode are the player's to keep (the browser's page sets them).
bool KeepsWindowSize();
// Ends the run with an exit code: the desktop's process exit code is main's return value, so
// this only matters in the browser, where it tells the page (after the store is saved).
void Exit(int code);

} // namespace Host
