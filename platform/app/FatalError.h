#pragma once
#include <functional>
#include <string>

// Tells the player why the game cannot start and what to do about it: one line on stderr, the
// log, and, for a player at a desktop, a message box (a player who started the game from a menu
// has no terminal to read).
namespace FatalError {

// reason: what failed (one line); remedy: what the player can do. The box is tried only when
// withBox is set (not in headless runs); without a display it simply does not appear.
void Report(const std::string& reason, const std::string& remedy, bool withBox);

// Tests: receives the box's title and text in place of the system's message box.
inline std::function<void(const std::string& title, const std::string& text)> showBox;

} // namespace FatalError
