#include "popups/RootPrompt.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/KeyShortcut.h"
#include "screens/UiKit.h"
#include "services/LocalizedLabels.h"

void RootPrompt::FillCard(GameObject* popup, const std::string& message, const char* action,
                          const std::string& label, char32_t icon, const char* close,
                          std::function<void()> onAction, std::function<void()> onClose) {
    using namespace UiKit;
    if (!popup || popup->transform().childCount() == 0) return;
    GameObject& card = popup->transform().GetChild(0)->gameObject();
    text = &CardText(card, -290, message);
    PillButton(action, card.transform(), {0, -170}, {560, 140}, label, kAccent, kWhite, std::move(onAction),
               icon);
    CloseButton(close, card, std::move(onClose));
    KeyShortcut& keys = popup->AddComponent<KeyShortcut>();
    keys.isLayer = true;
    keys.controlNames = {action};
    keys.closeNames = {close};
}

void RootPrompt::ShowConfigured(const std::optional<std::string>& configured) {
    if (!text || !configured || configured->empty()) return;
    LocalizedLabels::SetTag(*text, "");
    text->text = *configured;
}
