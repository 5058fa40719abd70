#pragma once

class GemWallet;
class Transform;
class UiRoot;

// Builds the home screen's popups layer over every screen: each popup by its own builder, the
// hub that runs them with every popup added, the menu on the home screen, the UI root's rate and
// share prompts' buttons, and every popup's text tags.
void BuildPopupsUi(Transform& root, UiRoot& canvas, GemWallet& wallet);
