#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"

// The strip of the makers' other games on the menu screen: a row of tiles (picture and name), one
// per promoted game, filled from the pictures in the data folder each time the menu is built. A
// tap opens that game's store page and counts as a click of the strip.
class MoreGamesStrip : public Behaviour {
  public:
    // Each tile: a first child with the picture's image, a second with the name's text. Hidden until
    // filled; a tile whose picture is not there yet keeps its look from the scene and ends the row.
    std::vector<GameObject*> tiles;

    static MoreGamesStrip* Get();

    void Awake() override;
    void Start() override { LoadMiniMoreGames(); }
    void OnDestroy() override;

    void LoadMiniMoreGames();
    void CallMiniMoreGame(int index);
    // Tiles shown with a picture (the dump).
    int filledTiles = 0;

  private:
    static inline MoreGamesStrip* instance_ = nullptr;
};
