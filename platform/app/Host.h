#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/UserFolders.h"
#include "platform/engine/Screen.h"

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
// Whether the program may end itself at the player's word (the browser's page is closed with its tab).
bool CanQuit();
// Whether the packaged resource at relative (under the assets folder) is delivered after the start,
// so that a file missing now arrives later: the browser's page fetches the sounds after the first
// frame. Never on the desktop.
bool ArrivesLater(std::string_view relative);
// Whether a touch screen is present (texts then say "tap"; otherwise "click" or "press").
bool HasTouchScreen();
// Whether the player asked the system for less motion (the browser's prefers-reduced-motion).
bool ReducedMotion();
// A quiet moment after a game over: the browser's page may now ask to keep the store for good
// and to show notifications (at the player's next touch or key, never at load).
void GameOverShown();
// The edges of the window that the system may cover, in window points (the browser's
// env(safe-area-inset-*)); none on the desktop.
ScreenInsets SafeAreaInsets();
// The game's language changed (a lower-case ISO 639-1 code): the browser's page follows it in
// its own lang attribute, for screen readers and the browser's translation offer.
void LanguageShown(std::string_view code);
// The phone's own vibration for this long (0 stops it); false where there is none. The browser's
// navigator.vibrate; the desktop has none (gamepads rumble through the window).
bool Vibrate(uint32_t milliseconds);
bool CanVibrate();
// Hands a text to the system's share sheet (the browser's Web Share API); false where there is
// none, and the caller copies it to the clipboard instead.
bool Share(const std::string& subject, const std::string& text);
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
