#pragma once
#include "popups/HomePopup.h"

class Transform;

// The welcome popup of a fresh install: ten gems, claimed once; its claim leads to the offer to
// double them.
class WelcomePopup : public HomePopup {
  public:
    static WelcomePopup& Build(Transform& layer);

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;
};
