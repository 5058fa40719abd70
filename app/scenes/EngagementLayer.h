#pragma once

class GameObject;

// The engagement layer's side of the start-up scene: the engagement actions and the
// cross-promotion on the ads hub's object, the service handlers under its "Services" object, the
// local push and games services opened on the data folder, and the menu-ad view.
void AddEngagementLayer(GameObject& hub, GameObject& services);
// The full-screen menu ad of the start-up scene, hidden until it has a picture to show.
void BuildMenuAdView();
// Lets the services go at the end of the run (the desktop notifier's workers, the stores).
void ShutDownEngagementLayer();
