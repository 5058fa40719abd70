#include "popups/HomePopup.h"

#include "effects/PopupEntrance.h"
#include "platform/app/PlayerSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "screens/KeyShortcut.h"

void HomePopup::Show() {
    Show(view);
}

void HomePopup::Hide() {
    Hide(view);
}

bool HomePopup::IsOpen() const {
    return view && view->activeInHierarchy();
}

bool HomePopup::IsShown() const {
    return view && view->activeSelf();
}

void HomePopup::AddButtons(ButtonTable&, PopupsHub&) {}

std::span<const HomePopup::TextTag> HomePopup::TextTags() const {
    return {};
}

HomePopup::KeyControls HomePopup::Keys() const {
    return {};
}

void HomePopup::AttachKeys() {
    KeyControls keys = Keys();
    if (!view || keys.close.empty() || view->GetComponent<KeyShortcut>()) return;
    KeyShortcut& shortcut = view->AddComponent<KeyShortcut>();
    shortcut.isLayer = true;
    shortcut.controlNames = std::move(keys.main);
    shortcut.closeNames = std::move(keys.close);
    shortcut.submitWhileTyping = keys.submitWhileTyping;
}

void HomePopup::Show(GameObject* popup) {
    if (!popup) return;
    if (PopupEntrance* entrance = popup->GetComponent<PopupEntrance>())
        entrance->TweenIn();
    else
        popup->SetActive(true);
}

void HomePopup::Hide(GameObject* popup) {
    if (popup) popup->SetActive(false);
}

void HomePopup::GrowCardIn(float seconds) {
    if (!view) return;
    view->SetActive(true);
    if (view->transform().childCount() == 0) return;
    GameObject& card = view->transform().GetChild(0)->gameObject();
    if (PlayerSettings::reducedMotion()) {
        card.transform().SetLocalScale(Vec3::one); // no growing with reduced motion
        return;
    }
    card.transform().SetLocalScale(Vec3::zero);
    tween::ScaleTo(card, Vec3::one, {.time = seconds, .easetype = tween::EaseType::linear});
}
