#pragma once
#include <string_view>

class Behaviour;
struct AdsSetup;

// The pages at which a screen may ask for an interstitial; the per-game document's showpages lists
// the allowed ones. This game uses Menu (the home screen) and LevelComplete (the game over, "LC").
enum class InterstitialPage : int {
    None = 0,
    Menu = 1,
    Upgrade = 2,
    LevelSelection = 3,
    LevelComplete = 4, // "LC"
    LevelFailed = 5,   // "LF"
};
// "Menu", "LC" and the other page names the screens pass; None for anything else.
InterstitialPage InterstitialPageFromName(std::string_view name);

// The interstitial rotation over the registered networks, in the order of the configuration. Each
// turn asks the network in turn for an interstitial and checks it is ready before the ad delay
// runs out, moving on to the next network at once when it is not; a page's call shows from the
// network in turn, then the others. Its delayed steps run on the hub's clock.
class InterstitialRotation {
  public:
    InterstitialRotation(Behaviour& clock, const AdsSetup& setup) : clock_(clock), setup_(setup) {}

    // Where the rotation stands: an index into the document's order, -1 before the first turn.
    static int Turn();
    // The network whose turn it is; -1 before the first turn, past the end of the order, or for a
    // digit that names no network.
    static int NetworkInTurn();

    // A screen asks for an interstitial at a page: when the document allows the page and the
    // player has finished a run, the network in turn (then the others) shows one after `delay`
    // seconds, plus the page's own delay for LC and LF. One that comes due outside a natural break
    // waits for the next one while a popup is open, and is dropped when a run is in progress.
    void Call(InterstitialPage page, float delay = 0.0f);
    // Shows the waiting interstitial at a natural break, or drops it once a run is in progress
    // (each frame, from the hub).
    void Update();
    // An interstitial has come due and waits for a natural break.
    bool Waiting() const { return waiting_; }
    // Moves the rotation on and starts the turn of the network it lands on.
    void Request();
    // The network is reachable and some network has an interstitial ready (asked in index order).
    bool IsReady() const;
    // Shows from the network in turn, then the others; the rotation does not move here.
    void ShowInTurn();
    // The gate of `network` opens again one ad delay from now.
    void ReopenGateAfterAdDelay(int network);

    static void Reset();

  private:
    float AdDelay() const;
    void Advance();
    void StartTurn(int network);
    void CheckReady(int network);
    void MoveOnAtOnce();
    void RequestAtOnce(int network);
    void OpenGateAfter(int network, float seconds);
    bool ShowFrom(int network);
    void ComeDue();

    bool waiting_ = false;

    Behaviour& clock_;
    const AdsSetup& setup_;
};
