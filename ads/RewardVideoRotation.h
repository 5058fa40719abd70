#pragma once
#include <string_view>

#include "platform/ads/RetryBackoff.h"

class Behaviour;
struct AdsSetup;

// What a rewarded video grants once watched to the end.
enum class RewardVideoKind : int {
    None = 0,
    FreeGems = 1,
    Upgrade = 2,
    GameResume = 3,
    DoubleReward = 4,
    DailyBonusDouble = 5,
};
// The kind as the logs and dumps spell it ("FreeCoins" for FreeGems).
std::string_view RewardVideoKindName(RewardVideoKind kind);
// The value a rewarded-video control passes (0 FreeGems ... 4 DailyBonusDouble); None otherwise.
RewardVideoKind RewardVideoKindFromControl(int value);

// The rewarded-video rotation over the registered networks, in the order of the configuration,
// and the rewards of the videos watched to the end.
class RewardVideoRotation {
  public:
    RewardVideoRotation(Behaviour& clock, const AdsSetup& setup) : clock_(clock), setup_(setup) {}

    // The kind the last rewarded-video call asked for; it stays until the next one.
    RewardVideoKind kind = RewardVideoKind::None;

    // Where the rotation stands: an index into the document's order, -1 before the first turn.
    static int Turn();
    // The network whose turn it is; -1 before the first turn, past the end of the order, or for a
    // digit that names no network.
    static int NetworkInTurn();

    // A video for `videoKind` from the network in turn, then the others.
    void Call(RewardVideoKind videoKind);
    // A video of the network in turn, then the others; the rotation does not move here.
    void Show();
    // A video of `network` only, the kind left as it is.
    void ShowOnlyFrom(int network);
    // Moves the rotation on and requests from the network it lands on.
    void Request();
    // A requested video did not fill: the rotation moves on after a wait that grows with each
    // failure in a row (RetryBackoff), so a network that never fills is not asked again and again.
    void LoadFailed();
    // A requested video filled: the next failure waits the shortest time again.
    void LoadFilled() { backoff_.Filled(); }
    // The network is reachable and some network has a rewarded video ready (asked in index order).
    bool IsReady() const;
    // A network reports a video watched to the end: grants the reward of `kind`.
    void Watched();

    static void Reset();

  private:
    bool ShowFrom(int network);
    Behaviour& clock_;
    const AdsSetup& setup_;
    RetryBackoff backoff_;
};
