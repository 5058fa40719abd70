#include "screens/KeyShortcut.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiEvents.h"

void KeyShortcut::Update() {
    if (!control || !control->activeInHierarchy()) return;
    if (std::none_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); })) return;
    UiEvents::ClickByName(control->name);
}
