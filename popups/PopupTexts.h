#pragma once

class GameObject;

// Gives the labels of the home screen's popups, its menu and the rate and share prompts their
// text tags, so they show the language in force and follow its changes. uiRoot is the UI root's
// object.
void AttachPopupTexts(GameObject& uiRoot);
