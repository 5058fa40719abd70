#pragma once
#include <string>

// The desktop's clipboard, through SDL. Without a video system (a headless run) the text is kept
// in this process only, so the game and its automation still see what was copied. Main thread only.
namespace Clipboard {
// True when the desktop's clipboard took the text (it is kept here either way).
bool SetText(const std::string& text);
// The last text this process copied.
const std::string& LastText();
void Reset();
} // namespace Clipboard
