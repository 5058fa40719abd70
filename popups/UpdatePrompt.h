#pragma once
#include "platform/engine/Behaviour.h"

// The update popup: its own object, shown as the screen that holds it is built when the store
// has a newer version of the game. Its update control opens the game in the store.
class UpdatePrompt : public Behaviour {
  public:
    static UpdatePrompt* Get();

    void Awake() override;
    void OnDestroy() override;
    void CheckVersion();
    void OpenGame();
    void ClosePopUp();

  private:
    static inline UpdatePrompt* instance_ = nullptr;
};
