#include "popups/PopupTexts.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "popups/PopupsHub.h"
#include "popups/RatePrompt.h"
#include "popups/SharePrompt.h"
#include "screens/UiKit.h"

namespace {
void Attach(GameObject& uiRoot, std::span<const HomePopup::TextTag> tags) {
    for (const HomePopup::TextTag& l : tags) {
        Transform* at = uiRoot.transform().Find(l.path);
        Text* label = at ? at->gameObject().GetComponent<Text>() : nullptr;
        if (!label) {
            Log::Warning(std::string("No label at UiRoot/") + l.path + " for the text \"" + l.tag + "\"");
            continue;
        }
        UiKit::Localized(*label, l.tag);
    }
}
} // namespace

void AttachPopupTexts(GameObject& uiRoot, const PopupsHub& hub) {
    for (const HomePopup* popup : hub.Popups())
        Attach(uiRoot, popup->TextTags());
    Attach(uiRoot, RatePrompt::TextTags());
    Attach(uiRoot, SharePrompt::TextTags());
}
