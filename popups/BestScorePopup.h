#pragma once
#include "popups/HomePopup.h"

class Text;
class Transform;

// The new best score, raised by the game over: the score and a control that shares it.
class BestScorePopup : public HomePopup {
  public:
    Text* scoreText = nullptr;

    static BestScorePopup& Build(Transform& layer);

    // Shows the best score on record.
    void ShowBest();

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;
};
