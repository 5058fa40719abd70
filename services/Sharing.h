#pragma once
#include <string>

// Sharing a text through the share sheet in force (platform/services/ShareSheet.h); every share is
// written to the automation trace as a "share".
namespace Sharing {
// The game's share: subject _gameName, body content + " : " + a line break + the share link.
void ShareText(const std::string& gameName, const std::string& content, const std::string& shareLink);
// A share with a finished subject and body (the best-score share builds its own).
void NativeShareCall(const std::string& subject, const std::string& body);
} // namespace Sharing
