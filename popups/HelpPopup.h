#pragma once
#include "popups/HomePopup.h"

class Transform;

// How to play: three rows, shown once after the welcome bonus; closing it lets the game start.
class HelpPopup : public HomePopup {
  public:
    static HelpPopup& Build(Transform& layer);

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;
};
