#include "screens/KeyShortcut.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

void KeyShortcut::Update() {
    if (!control || !control->activeInHierarchy() || UiEvents::TextInputFocused()) return;
    if (std::none_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); })) return;
    // A control under a popup takes no taps, so no keys either.
    const RectTransform* rt = control->GetComponent<RectTransform>();
    GameObject* top = rt ? UiEvents::RaycastObject(rt->screenRect().center()) : nullptr;
    if (!top || (top != control && !top->transform().IsChildOf(control->transform()))) return;
    UiEvents::ClickByName(control->name);
}
