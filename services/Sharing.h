#pragma once
#include <functional>
#include <string>

// Sharing a text through the device's share sheet. On the desktop the text goes to the clipboard
// and a toast says so; every share is written to the automation trace as a "share".
namespace Sharing {
// The game's share: subject _gameName, body content + " : " + a line break + the share link.
void ShareText(const std::string& gameName, const std::string& content, const std::string& shareLink);
// A share with a finished subject and body (the best-score share builds its own).
void NativeShareCall(const std::string& subject, const std::string& body);
// Tests: receives each share in place of the platform's (the trace still gets it).
inline std::function<void(const std::string& subject, const std::string& body)> shareOverride;
} // namespace Sharing
