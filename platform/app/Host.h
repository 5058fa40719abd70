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
// The run has ended with this exit code, which it returns. The desktop's process ends with
// main's return value; the browser tells the page, which saves the store and publishes the dump.
int Exit(int code);

} // namespace Host
