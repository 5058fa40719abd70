#pragma once

// Builds the game scene's UI: the canvas with the home screen, the HUD, the revive offer and its
// countdown, the game-over and pause screens, the rate and share prompts, the popups layer of the
// home screen and the fader.
void BuildGameUi();
