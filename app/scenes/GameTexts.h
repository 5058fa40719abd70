#pragma once

class GameObject;

// Gives the game scene's labels their text tags (they then show the language in force and follow
// its changes) and puts the language control on the home screen. uiRoot is the UI root's object.
void AttachGameTexts(GameObject& uiRoot);
