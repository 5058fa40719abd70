#pragma once
#include "platform/engine/Behaviour.h"

class Text;

// Fills and answers the rate and share prompts that the ads hub raises after chosen game overs:
// opens them with the configured text and hands a press of their button to the engagement actions.
class RateSharePrompts : public Behaviour {
  public:
    Text* rateText = nullptr;
    Text* shareText = nullptr;

    // The one of this scene, looked up when not yet known.
    static RateSharePrompts* Get();

    void OnDestroy() override;

    void RateIn();
    void ShareIn();
    void RateOut();
    void ShareOut();
    // The prompts' buttons: close, then the engagement action.
    void BtnActRate();
    void BtnActShare();

  private:
    static inline RateSharePrompts* instance_ = nullptr;
};
