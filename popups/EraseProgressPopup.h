#pragma once
#include "popups/HomePopup.h"

class Transform;

// The confirmation before all progress is erased: it names what is lost (best score, gems, themes,
// bonus days) and what stays (the settings). Only its yes erases; no, Back or the close leave
// everything as it was.
class EraseProgressPopup : public HomePopup {
  public:
    static EraseProgressPopup& Build(Transform& layer);

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;

    // Empties the store but for the player's settings and language, then rebuilds the home screen
    // as a first start would find it.
    static void EraseAllProgress();
};
