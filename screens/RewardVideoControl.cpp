#include "screens/RewardVideoControl.h"

#include "effects/ButtonPress.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Toast.h"
#include "platform/ui/Image.h"
#include "services/LocalizedLabels.h"

RewardVideoControl& RewardVideoControl::Attach(GameObject& control, std::function<bool()> ready,
                                               std::function<void()> watch) {
    RewardVideoControl& c = control.AddComponent<RewardVideoControl>();
    c.ready = std::move(ready);
    c.watch = std::move(watch);
    c.face_ = control.GetComponent<Image>();
    if (c.face_) c.readyFace_ = c.face_->color;
    Transform& t = control.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Graphic* g = t.GetChild(i)->gameObject().GetComponent<Graphic>()) {
            c.inks_.push_back(g);
            c.inkColors_.push_back(g->color);
        }
    if (ButtonPress* press = control.GetComponent<ButtonPress>()) {
        auto action = [&c] { c.Press(); };
        if (press->onClick.empty())
            press->onClick.push_back(action);
        else
            press->onClick.front() = action;
    }
    return c;
}

void RewardVideoControl::Press() {
    if (Ready()) {
        if (watch) watch();
        return;
    }
    Toast::Show(LocalizedLabels::TextOr("toast_no_video", "No video available right now"));
}

void RewardVideoControl::Update() {
    if (const bool available = Ready(); available != shownAvailable_) ShowLook(available);
}

void RewardVideoControl::ShowLook(bool available) {
    shownAvailable_ = available;
    const bool glass = readyFace_.w < 1.0f;
    if (face_) face_->color = available ? readyFace_ : Color(Vector3(kUnavailableFace), readyFace_.w);
    for (size_t i = 0; i < inks_.size(); ++i) {
        Color ink = inkColors_[i];
        if (!available && glass)
            ink.w *= kUnavailableGlassInkAlpha;
        else if (!available)
            ink = kUnavailableInk;
        inks_[i]->color = ink;
    }
}
