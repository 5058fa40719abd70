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
            c.inkAlphas_.push_back(g->color.w);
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
    if (face_) face_->color = available ? readyFace_ : kUnavailableFace;
    for (size_t i = 0; i < inks_.size(); ++i)
        inks_[i]->color.w = available ? inkAlphas_[i] : inkAlphas_[i] * kUnavailableInkAlpha;
}
