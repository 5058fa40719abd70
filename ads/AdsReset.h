#pragma once

// Returns the ads layer's process state to its start: the published hub, the rotations, the
// gates, the banner, the registry. Registered once with the process resets.
void ResetAdsState();
