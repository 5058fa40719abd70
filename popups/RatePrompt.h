#pragma once
#include <span>

#include "popups/HomePopup.h"
#include "popups/RootPrompt.h"

class UiRoot;

// The UI root's rate prompt, raised after the game overs the configuration lists: it asks the
// player to rate the game in the store and hands a press of its button to the prompts' rewards.
class RatePrompt : public RootPrompt {
  public:
    // The one of this scene, looked up when not yet known.
    static RatePrompt* Current();

    // The message and the buttons on the card of the UI root's prompt.
    void Fill(UiRoot& canvas);
    // The tags of the prompt's labels (the built-in texts: the configuration's takes the message's
    // place when it has one).
    static std::span<const HomePopup::TextTag> TextTags();

    void OnDestroy() override;

    void RateIn();
    void RateOut();
    // The prompt's button: close, then the reward's action.
    void BtnActRate();

  private:
    static inline RatePrompt* current_ = nullptr;
};
