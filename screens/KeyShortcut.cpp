#include "screens/KeyShortcut.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "screens/FocusNavigator.h"
#include "screens/RewardVideoControl.h"

namespace {
// The first active object named `name` at or below `root`, depth first.
GameObject* FindActive(GameObject& root, const std::string& name) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name == name) return &root;
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* found = FindActive(t.GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

bool Available(const GameObject& control) {
    const RewardVideoControl* video = control.GetComponent<RewardVideoControl>();
    return !video || video->Ready();
}

bool TakesTaps(GameObject& control) {
    const RectTransform* rect = control.GetComponent<RectTransform>();
    if (!rect) return false;
    const GameObject* hit = UiEvents::RaycastObject(rect->screenRect().center());
    return hit && (hit == &control || hit->transform().IsChildOf(control.transform()));
}
} // namespace

std::vector<KeyShortcut*>& KeyShortcut::Open() {
    static std::vector<KeyShortcut*> open;
    static const bool registered = [] {
        RegisterProcessReset([] {
            Open().clear();
            pressedFrame_ = -1;
            focusedControl = {};
        });
        return true;
    }();
    (void)registered;
    return open;
}

// Every shortcut is listed, so one made a layer after it was enabled counts as well.
void KeyShortcut::OnEnable() {
    Open().push_back(this);
}

void KeyShortcut::OnDisable() {
    std::erase(Open(), this);
}

void KeyShortcut::OnDestroy() {
    std::erase(Open(), this);
}

GameObject* KeyShortcut::MainControl() {
    if (control) return control->activeInHierarchy() ? control : nullptr;
    GameObject* first = nullptr;
    for (const std::string& name : controlNames)
        if (GameObject* found = FindActive(gameObject(), name)) {
            if (Available(*found)) return found;
            if (!first) first = found;
        }
    return first;
}

GameObject* KeyShortcut::CloseControl() {
    for (const std::string& name : closeNames)
        if (GameObject* found = FindActive(gameObject(), name)) return found;
    return nullptr;
}

KeyShortcut* KeyShortcut::TopLayer() {
    std::vector<GameObject*> layers;
    for (KeyShortcut* k : Open())
        if (k->isLayer && k->isActiveAndEnabled()) layers.push_back(&k->gameObject());
    if (layers.empty()) return nullptr;
    // A layer drawn by no canvas (none in the scene) still counts: the last one opened.
    GameObject* top = UiEvents::DrawnLast(layers);
    if (!top) top = layers.back();
    return top->GetComponent<KeyShortcut>();
}

bool KeyShortcut::BackOnTopLayer() {
    KeyShortcut* top = TopLayer();
    if (!top) return false;
    if (top->onBack)
        top->onBack();
    else if (GameObject* close = top->CloseControl())
        UiEvents::Click(*close);
    return true;
}

bool KeyShortcut::Pressed() const {
    if (UiEvents::TextInputFocused()) return submitWhileTyping && Input::GetKeyDown(KeyCode::Return);
    return (onKeyTap && Input::KeyTapPressed()) ||
           std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); });
}

void KeyShortcut::Update() {
    // One press a frame: the control pressed may uncover another before the frame ends.
    if (pressedFrame_ == Time::frameCount() || !Pressed()) return;
    // A focus ring on screen takes the key taps for its control.
    if (onKeyTap && FocusNavigator::Showing() && Input::KeyTapPressed()) return;
    if (isLayer ? TopLayer() != this : TopLayer() != nullptr) return;
    GameObject* target = focusedControl ? focusedControl() : nullptr;
    if (!target) target = MainControl();
    if (!target) return;
    // A screen's control covered (by the fader during a screen change, or by a panel) takes no key.
    if (!isLayer && !TakesTaps(*target)) return;
    if (UiEvents::Click(*target)) pressedFrame_ = Time::frameCount();
}
