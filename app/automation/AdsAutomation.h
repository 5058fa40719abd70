#pragma once

// The ads layer in the automation: the dump's "ads" section (rotations, gates, request flags,
// the banner, what is showing) and the trace's "ad" events (every request and report of the
// networks).
void InstallAdsAutomation();
void RemoveAdsAutomation();
