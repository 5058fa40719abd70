#include "services/Sharing.h"

#include "platform/services/Toast.h"
#include "platform/app/Application.h"
#include "platform/app/Clipboard.h"
#include "platform/app/Host.h"
#include "platform/automation/Trace.h"
#include "platform/engine/ProcessReset.h"
#include "platform/log/Log.h"
#include "services/LocalizedLabels.h"

namespace {
const bool kRegistered = [] {
    RegisterProcessReset([] { Sharing::shareOverride = {}; });
    return true;
}();
} // namespace

namespace Sharing {
void ShareText(const std::string& gameName, const std::string& content, const std::string& shareLink) {
    (void)kRegistered;
    if (Application::platform() != RuntimePlatform::Android) Log::Info("NATIVE SHARE :  : \n" + shareLink);
    NativeShareCall(gameName, content + " : \n" + shareLink);
}

void NativeShareCall(const std::string& subject, const std::string& body) {
    Trace::Event("share", {{"subject", subject}, {"text", body}});
    if (shareOverride) {
        shareOverride(subject, body);
        return;
    }
    // The system's share sheet where there is one (a phone's browser); the desktop's is the clipboard.
    if (Host::Share(subject, body)) return;
    Clipboard::SetText(body);
    Toast::Show(LocalizedLabels::TextOr("toast_copied", "Copied to the clipboard"));
}
} // namespace Sharing
