/*
 * Reports a start-up failure on stderr, in the log and, on request, in a box, going from the
 * plainest channel to the one most likely to fail.
 */
#include "platform/app/FatalError.h"

#include <SDL.h>

#include <iostream>

#include "platform/log/Log.h"

namespace FatalError {

void Report(const std::string& reason, const std::string& remedy, bool withBox) {
    std::cerr << "veldrano: " << reason << '\n';
    const bool toStderr = Log::stderrEnabled();
    Log::SetStderrEnabled(false); // said once on stderr, above
    Log::Error(reason);
    Log::SetStderrEnabled(toStderr);
    if (!withBox) return;
    const std::string title = "VELDRANO cannot start";
    const std::string text = reason + "\n\n" + remedy;
    if (showBox) {
        showBox(title, text);
        return;
    }
    // SDL allows this call before SDL_Init, and the null parent means no window is needed.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        Log::Warning(std::string("The message box could not be shown: ") + SDL_GetError());
}

} // namespace FatalError
