#pragma once
#include <filesystem>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/UserFolders.h"

// What the desktop and the browser do differently at the level of the whole program; one
// implementation of each under desktop/ and browser/, chosen by the build.
namespace Host {

RuntimePlatform Platform();
// The system's own view of the network: the interfaces on the desktop, the browser's online flag.
NetworkReachability SystemReachability();
// Where packaged resources are looked for, in order: on the desktop assets/ beside the program,
// then the installed share/veldrano; in the browser the page's /assets.
std::vector<std::filesystem::path> ResourceRoots();
// The data folder when none is named: on the desktop UserFolders::DefaultDataFolder of env
// ($XDG_DATA_HOME/veldrano/); in the browser SDL's preference path, which the page keeps in
// IndexedDB. Empty when there is none.
std::filesystem::path DefaultDataFolder(const UserFolders::Environment& env);
// Whether the window's size and mode are the player's to keep (the browser's page sets them).
bool KeepsWindowSize();
// Hands a file the player asked for (a screenshot) to the player: on the desktop it is in the
// data folder already; the browser offers it as a download.
void OfferFile(const std::filesystem::path& file);
// From now on SIGTERM, SIGINT and SIGHUP ask the game to close, as closing its window does; a
// second one ends the process at once (a close that hangs). Nothing in the browser.
void CatchCloseSignals();
// The name of a close signal that arrived since the last call ("SIGTERM"), or null.
const char* TakeCloseSignal();
// The run has ended with this exit code, which it returns. The desktop's process ends with
// main's return value; the browser tells the page, which saves the store and publishes the dump.
int Exit(int code);

} // namespace Host
