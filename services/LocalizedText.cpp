#include "services/LocalizedText.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "services/Localization.h"
#include "services/LocalizedLabels.h"

namespace {
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}
} // namespace

void LocalizedText::Awake() {
    label_ = gameObject().GetComponent<Text>();
}

void LocalizedText::OnEnable() {
    listener_ = Localization::AddLanguageListener([this](const std::string&) { Refresh(); });
    // At once rather than a moment later: a label shown on the pause screen (time scale 0) or on
    // the first frame of a screen never shows a stale text.
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::RemoveLanguageListener(listener_);
    listener_ = 0;
}

void LocalizedText::Refresh() {
    // A label not shown yet (its object has never been switched on) is given its text as well.
    if (!label_) label_ = gameObject().GetComponent<Text>();
    if (!label_ || IsBlank(tag)) return;
    label_->text = LocalizedLabels::Replace(Localization::Instance().TextFor(tag), replacements);
}
