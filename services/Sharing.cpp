#include "services/Sharing.h"

#include "platform/app/Application.h"
#include "platform/automation/Trace.h"
#include "platform/log/Log.h"
#include "platform/services/ShareSheet.h"
#include "services/LocalizedLabels.h"

namespace Sharing {
void ShareText(const std::string& gameName, const std::string& content, const std::string& shareLink) {
    if (Application::platform() != RuntimePlatform::Android) Log::Debug("NATIVE SHARE :  : \n", shareLink);
    NativeShareCall(gameName, content + " : \n" + shareLink);
}

void NativeShareCall(const std::string& subject, const std::string& body) {
    Trace::Event("share", {{"subject", subject}, {"text", body}});
    ShareSheet::Current().Share(subject, body,
                                LocalizedLabels::TextOr("toast_copied", "Copied to the clipboard"));
}
} // namespace Sharing
