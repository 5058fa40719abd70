#include "screens/KeyShortcut.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "screens/FocusNavigator.h"

bool KeyShortcut::ControlTakesTaps() const {
    const RectTransform* rect = control->GetComponent<RectTransform>();
    if (!rect) return false;
    const GameObject* hit = UiEvents::RaycastObject(rect->screenRect().center());
    return hit && (hit == control || hit->transform().IsChildOf(control->transform()));
}

void KeyShortcut::Update() {
    if (!control || !control->activeInHierarchy() || UiEvents::TextInputFocused()) return;
    // A focus ring on screen takes the key taps for its control.
    if (onKeyTap && FocusNavigator::Showing() && Input::KeyTapPressed()) return;
    const bool pressed =
        (onKeyTap && Input::KeyTapPressed()) ||
        std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); });
    if (!pressed) return;
    // Covered (by the fader during a screen change, or by a panel) it takes no key either.
    if (!ControlTakesTaps()) return;
    UiEvents::ClickByName(control->name);
}
