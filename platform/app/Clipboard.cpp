/*
 * Keeps the last copied text in a process-wide string and passes it on to SDL when video is up; a
 * registered process reset empties the string.
 */
#include "platform/app/Clipboard.h"

#include <SDL.h>

#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"

namespace {
std::string& Last() {
    static std::string text;
    return text;
}
const bool kRegistered = [] {
    RegisterProcessReset(Clipboard::Reset);
    return true;
}();
} // namespace

namespace Clipboard {
bool SetText(const std::string& text) {
    (void)kRegistered;
    // Stored before SDL is tried, so LastText has the text on the failure paths too.
    Last() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("The clipboard did not take the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& LastText() {
    return Last();
}

void Reset() {
    Last().clear();
}
} // namespace Clipboard
