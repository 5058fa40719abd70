#include "app/SaveFailureNotice.h"

#include "platform/log/Log.h"
#include "platform/store/Prefs.h"

void InstallSaveFailureNotice() {
    // The store has logged the reason already; this is the line the player is shown.
    Prefs::onSavingFailed = [](const std::string&) { Log::Warning("Progress cannot be saved"); };
}

void RemoveSaveFailureNotice() {
    Prefs::onSavingFailed = {};
}
