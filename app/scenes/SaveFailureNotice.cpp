#include "app/scenes/SaveFailureNotice.h"

#include "platform/log/Log.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "services/LocalizedLabels.h"

namespace {
constexpr const char* kNotice = "Progress cannot be saved";
} // namespace

void InstallSaveFailureNotice() {
    // The store has logged the reason already; the player is shown the notice in the language in
    // force, and the log keeps that it was shown.
    Prefs::onSavingFailed = [](const std::string&) {
        Log::Warning(kNotice);
        Toast::Show(LocalizedLabels::TextOr("toast_cannot_save", kNotice));
    };
}

void RemoveSaveFailureNotice() {
    Prefs::onSavingFailed = {};
}
