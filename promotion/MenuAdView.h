#pragma once
#include "platform/engine/Behaviour.h"

class Image;

// The menu ad of the start-up scene: one full-screen picture of a promoted game, shown before
// the menu loads. A tap on the picture opens the game's store page; closing it (the close control
// or the Back key) lets the start-up go on to the menu.
class MenuAdView : public Behaviour {
  public:
    GameObject* view = nullptr; // the whole view; shown only by SetMenuAd
    Image* picture = nullptr;

    static MenuAdView* Get();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Shows the cached picture; with the network unreachable or a picture that does not decode,
    // shows nothing and the start-up goes on.
    void SetMenuAd();
    void OpenMenuAdGame();
    void CloseMenuAd();
    void Hide();
    bool Showing() const;

  private:
    static inline MenuAdView* instance_ = nullptr;
};
