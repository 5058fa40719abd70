#pragma once
#include <span>

#include "popups/HomePopup.h"

class Text;
class UiRoot;

// Fills and answers the rate and share prompts that the ads hub raises after chosen game overs:
// opens them with the configured text and hands a press of their button to the prompts' rewards.
// The prompts themselves are the UI root's; this fills their cards.
class RateSharePrompts : public Behaviour {
  public:
    Text* rateText = nullptr;
    Text* shareText = nullptr;

    // The one of this scene, looked up when not yet known.
    static RateSharePrompts* Current();

    // The buttons and messages on the cards of the UI root's two prompts.
    void Fill(UiRoot& canvas);
    // The tags of the prompts' labels (the built-in texts: the configuration's take their place
    // when it has them).
    static std::span<const HomePopup::TextTag> TextTags();

    void OnDestroy() override;

    void RateIn();
    void ShareIn();
    void RateOut();
    void ShareOut();
    // The prompts' buttons: close, then the reward's action.
    void BtnActRate();
    void BtnActShare();

  private:
    static inline RateSharePrompts* current_ = nullptr;
};
