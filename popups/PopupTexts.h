#pragma once

class GameObject;
class PopupsHub;

// Gives the labels of every popup of hub and of the rate and share prompts their text tags, so
// they show the language in force and follow its changes. uiRoot is the UI root's object.
void AttachPopupTexts(GameObject& uiRoot, const PopupsHub& hub);
