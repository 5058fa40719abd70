#include "platform/services/ClipboardShareSheet.h"

#include "platform/app/Clipboard.h"
#include "platform/services/Toast.h"

void ClipboardShareSheet::Share(const std::string&, const std::string& body,
                                const std::string& copiedNotice) {
    Clipboard::SetText(body);
    Toast::Show(copiedNotice);
}
