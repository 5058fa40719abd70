#include "screens/KeyShortcut.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiEvents.h"

void KeyShortcut::Update() {
    if (!control || !control->activeInHierarchy()) return;
    const bool pressed =
        (onKeyTap && Input::KeyTapPressed()) ||
        std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); });
    // Not while something covers the control (the quit prompt over the play control).
    if (!pressed || !UiEvents::IsUncovered(*control)) return;
    UiEvents::ClickByName(control->name);
}
