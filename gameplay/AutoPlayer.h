#pragma once

// The built-in player of automated runs: taps whenever the arrow of the corner ahead points away
// from the real road and a tap would be accepted. Call once a frame, before the frame.
namespace AutoPlayer {
void Step();
// The real road's direction at the corner the ball heads for, and whether a tap would flip now.
bool WantsTap();
} // namespace AutoPlayer
