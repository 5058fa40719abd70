#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

// The entrance of a popup: its scaleObjects elements pop in with an overshoot, then its moveObjects
// elements slide up from below, each 0.1 s after the one before, the first 0.25 s after the call.
// Runs on the popup's first frame and on every TweenIn.
class PopupEntrance : public Behaviour {
  public:
    std::vector<GameObject*> scaleObjects;
    std::vector<GameObject*> moveObjects;

    // Refreshes the themes panel's list after a pop-in (set by that panel; skipped while empty).
    static inline std::function<void()> refreshThemes;

    // Some popup's entrance is still on its way in (real time, so a paused game does not hold it).
    static bool Playing();
    // Marks an entrance of `seconds` starting now; every pop-in marks its own.
    static void MarkPlaying(float seconds);

    void Start() override;
    void TweenIn();
    void TweenOut();
    void Hide();

    // The tween requests of a pop-in, shared with DailyBonusEntrance. A new pop-in first stops the
    // tweens of the previous one (tweens of a switched-off popup only pause), and an element
    // still sliding keeps the rest position read by the slide that put it below.
    class PopIn {
      public:
        // Steps 3 to 5: scales to zero, calls afterReset, then asks for the pops and the slides.
        void Run(const std::vector<GameObject*>& scaleObj, const std::vector<GameObject*>& moveObj,
                 const std::function<void()>& afterReset = {});
        // Stops this pop-in's tweens where they stand.
        void Stop();

      private:
        struct Slide {
            GameObject* obj;
            Vector3 rest; // anchored position (x, y) or local position
            tween::TweenId id;
        };
        std::vector<tween::TweenId> pops_;
        std::vector<Slide> slides_;
    };

    void OnDestroy() override { popIn_.Stop(); }

  private:
    PopIn popIn_;
};
