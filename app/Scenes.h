#pragma once

// Registers the game's scenes with the world ("Game").
void RegisterScenes();
