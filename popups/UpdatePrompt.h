#pragma once
#include "popups/HomePopup.h"

class Transform;

// The update popup: its own object, shown as the screen that holds it is built when the store
// has a newer version of the game. Its update control opens the game in the store.
class UpdatePrompt : public HomePopup {
  public:
    static UpdatePrompt* Current();
    // The popup under layer, switched on so that it wakes with the scene and checks.
    static UpdatePrompt& Build(Transform& layer);

    void Awake() override;
    void OnDestroy() override;
    void CheckVersion();
    void OpenGame();
    void ClosePopUp();

    KeyControls Keys() const override;

  private:
    static inline UpdatePrompt* current_ = nullptr;
};
