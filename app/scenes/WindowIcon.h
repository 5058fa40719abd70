#pragma once

// Gives the open window the game's icon: the ball in both colour sets on the road.
void SetGameWindowIcon();
