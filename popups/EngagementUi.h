#pragma once

class Transform;
class UiRoot;

// The engagement layer's part of the game scene: the games service's sign-in, leaderboard and
// achievements buttons on the home screen's menu, the strip of the makers' other games, the
// update popup, the button handler of the ads layer and the best-score share.
void BuildEngagementUi(Transform& uiRoot, UiRoot& canvas);
