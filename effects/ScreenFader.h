#pragma once
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"

class Image;

// The full-screen fader that hides screen changes: fades `image` to black, runs the caller's action
// at full black, and fades back. All on the unscaled clock, so it works while the game is paused.
//
// `image` sits on its own full-screen object, not on the fader's (nor under it): "enabled" means
// that object is switched on. The fader's own object stays on, since its sequences stop with it.
class ScreenFader : public Behaviour {
  public:
    using Done = std::function<void()>;

    Image* image = nullptr;
    float fadeDuration = 0.3f;

    // Starts one fade sequence; fn (may be empty) runs at full black, about fadeDuration later.
    // Several fades may run at once on the same image; nothing prevents it.
    void Fade(Done fn);
    void Reset() {}
    // Switches the image's object on or off.
    void SetActive(bool isActive);
    // Only the second half of a fade: from full black back to the scene (a rebuilt scene that
    // was faded out before its rebuild).
    void UncoverFromBlack();

  private:
    Sequence StartFade(Done fn);
    Sequence FadeBack();
};
