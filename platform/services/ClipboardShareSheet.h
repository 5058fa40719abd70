#pragma once
#include "platform/services/ShareSheet.h"

// Sharing where there is no share sheet: the body goes to the clipboard and a toast says so.
class ClipboardShareSheet : public ShareSheet {
  public:
    void Share(const std::string& subject, const std::string& body, const std::string& copiedNotice) override;
};
