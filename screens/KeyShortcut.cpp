#include "screens/KeyShortcut.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiEvents.h"

void KeyShortcut::Update() {
    if (!control || !control->activeInHierarchy()) return;
    const bool pressed = (onKeyTap && Input::KeyTapPressed()) ||
                         std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); });
    if (!pressed) return;
    UiEvents::ClickByName(control->name);
}
