#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Graphic;
class Image;

// A control that asks for a rewarded video (WATCH, REVIVE, free gems): it looks unavailable while
// no video is ready, and a press then says so (toast_no_video) instead of asking for nothing.
class RewardVideoControl : public Behaviour {
  public:
    // Unavailable: a grey face (a glass face stays as clear as it was) and a muted label and icon,
    // dark on an opaque face, faded on glass.
    static constexpr Color kUnavailableFace{0.74f, 0.71f, 0.78f, 1.0f};
    static constexpr Color kUnavailableInk{0.43f, 0.40f, 0.50f, 1.0f};
    static constexpr float kUnavailableGlassInkAlpha = 0.55f;

    std::function<bool()> ready; // a video can be shown now; unset reads as ready
    std::function<void()> watch; // asks for the video

    // Puts `watch` behind the control's press, in place of its first action, and takes its look.
    static RewardVideoControl& Attach(GameObject& control, std::function<bool()> ready,
                                      std::function<void()> watch);

    bool Ready() const { return !ready || ready(); }
    // The control's press: the video when one is ready, else the explanation.
    void Press();

    void OnEnable() override { ShowLook(Ready()); }
    void Update() override;

  private:
    void ShowLook(bool available);
    Image* face_ = nullptr;
    Color readyFace_{1.0f};
    std::vector<Graphic*> inks_; // the label and the icon
    std::vector<Color> inkColors_;
    bool shownAvailable_ = true;
};
