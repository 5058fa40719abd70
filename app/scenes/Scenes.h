#pragma once

// Registers the game's scenes with the world: the start-up scene ("Startup"), loaded first, and
// the menu and game scene ("Game").
void RegisterScenes();
