#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdCreative.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/RetryBackoff.h"

enum class BannerEdge : uint8_t { Top, Bottom };

enum class AdEventKind : uint8_t {
    Requested,           // a load was asked for (activity only; listeners get no event)
    Loaded,              // a load filled: the ad is ready (a banner is on screen)
    FailedToLoad,        // a load did not fill; code and message say why
    Opened,              // a full-screen ad came up
    Started,             // a rewarded clip began to play
    Clicked,             // the player opened the advertised game's page
    LeftApplication,     // ... which left the app
    Completed,           // a rewarded clip played to its end
    Rewarded,            // the reward of a clip watched to its end
    Skipped,             // a rewarded clip closed before its end: no reward
    Closed,              // a full-screen ad went away
    ShowFailed,          // a show found nothing to show
    AvailabilityChanged, // a self-loading placement became ready or stopped being ready
};
std::string_view AdEventKindName(AdEventKind kind); // "requested", "loaded", ...

// One report of a network, delivered on the main thread.
struct AdEvent {
    int network = 0;
    AdFormat format = AdFormat::Interstitial;
    // The placement's name, valid for the life of the process: a report takes nothing from the heap.
    std::string_view placement;
    AdEventKind kind = AdEventKind::Loaded;
    int code = 0;        // FailedToLoad, ShowFailed
    std::string message; // FailedToLoad, ShowFailed
    int rewardAmount = 0;
    std::string rewardType; // Rewarded
    bool available = false; // AvailabilityChanged
};

// A local stand-in for an ad network's SDK, one per network index. It serves named placements:
// a load answers after the network's delay and fills at its rate; a full-screen show brings up the
// ad overlay (AdOverlay) and a banner the strip (AdBannerStrip). Every report reaches the listener
// on the main thread through the hand-off queue. Its draws come from a generator seeded from the
// run's seed, so a headless run repeats exactly. Main thread only.
class SimulatedAdNetwork {
  public:
    static SimulatedAdNetwork& Get(int index); // 0 .. kAdNetworkCount - 1

    // Every network's settings (options, the settings file); loads already under way keep theirs.
    static void Configure(const AdNetworkSettingsTable& table);
    static const AdNetworkSettingsTable& settingsTable();
    const AdNetworkSettings& settings() const;

    // The ads shown, taken in turn, asked for at each fill: the list holds what the last call of this
    // network left in it (empty at first), and the app makes it the inventory of now, reusing its
    // elements' storage where it can (a steady fill takes nothing from the heap).
    static inline std::function<void(std::vector<AdCreative>&)> inventory;
    // The words around the ads, asked for at each show; English when unset.
    static inline std::function<AdWords()> words;
    // Shows the banner on screen again with the words and the creative's lines of now (the player
    // changed the language).
    static void ShowBannersAgain();
    // Every report of every network as it is delivered, and every request as it is made (automation).
    static inline std::function<void(const AdEvent&)> onActivity;

    // The listener of this network's reports (its adapter).
    std::function<void(const AdEvent&)> onEvent;

    int index() const { return index_; }
    // Starts the SDK: placements that keep themselves loaded begin loading. An empty id is taken
    // as it is. Placements may be added before or after.
    void Initialise(std::string appId);
    bool initialised() const { return initialised_; }
    const std::string& appId() const { return appId_; }

    // A placement that keepsLoaded loads on its own once the network is initialised, again after
    // each show, and again after a load that did not fill, backing off (RetryBackoff) while none
    // fills.
    void AddPlacement(std::string name, AdFormat format, bool keepsLoaded = false, int rewardAmount = 1,
                      std::string rewardType = "reward");
    bool HasPlacement(std::string_view name) const;

    // Starts a load; one already under way is dropped (its answer never comes), a ready ad
    // replaced. Unknown placements are ignored.
    void Load(std::string_view placement);
    bool IsReady(std::string_view placement) const;
    bool IsLoading(std::string_view placement) const;
    // Shows the ready ad of a full-screen placement; false when none is ready or another
    // full-screen ad is up (a ShowFailed report follows).
    bool Show(std::string_view placement);
    // Banner placements: a filled banner shows until destroyed; destroying one also drops a load.
    void Destroy(std::string_view placement);
    void SetBannerHidden(std::string_view placement, bool hidden);
    void SetBannerEdge(std::string_view placement, BannerEdge edge);
    // A banner placement's banner is on screen (filled, not destroyed, not hidden).
    bool BannerShown(std::string_view placement) const;

    // What this network has on screen now: "" when nothing.
    const std::string& showingPlacement() const { return showing_; }

    // Back to a network that was never started (process reset).
    void Reset();
    static void ResetAll();

  private:
    enum class Slot : uint8_t { Empty, Loading, Ready };
    struct Placement {
        std::string name;
        std::string_view lasting; // the name's copy that reports point at
        AdFormat format = AdFormat::Interstitial;
        bool keepsLoaded = false;
        int rewardAmount = 1;
        std::string rewardType;
        Slot slot = Slot::Empty;
        uint32_t generation = 0; // a newer load or a destroy makes older answers stale
        bool bannerHidden = false;
        BannerEdge bannerEdge = BannerEdge::Bottom;
        AdCreative creative;
        RetryBackoff retry; // self-loading placements: the wait after loads that did not fill
    };
    explicit SimulatedAdNetwork(int index);
    Placement* Find(std::string_view name);
    const Placement* Find(std::string_view name) const;
    // A load's answer and its retry wait in the hand-off queue holding only the network and this
    // (two words fit std::function's own storage: a load in steady play takes nothing from the heap).
    struct LoadTicket {
        uint32_t generation;
        uint16_t placement; // index in placements_
        uint16_t epoch;     // epoch_'s low bits
    };
    void StartLoad(Placement& p);
    LoadTicket Ticket(const Placement& p) const;
    // The placement the ticket was taken for, while it still waits for that load.
    Placement* Waiting(LoadTicket t, Slot slot);
    void Answer(LoadTicket t);
    void Closed(const std::string& name, bool watchedToEnd);
    // The next creative of the inventory, copied into `into` (its strings' storage reused).
    void NextCreative(AdCreative& into);
    // Delivers at once (the caller runs from the hand-off queue) or through the queue.
    void Deliver(AdEvent e);
    void Post(AdEvent e);
    AdEvent Report(const Placement& p, AdEventKind kind) const;
    void UpdateBannerStrip();

    int index_;
    bool initialised_ = false;
    std::string appId_;
    std::vector<Placement> placements_;
    std::string showing_;
    std::vector<AdCreative> inventory_; // the inventory's last answer, kept for its storage
    std::mt19937_64 random_;
    uint64_t creativeTurn_ = 0;
    uint64_t epoch_ = 0; // bumped by Reset: answers posted before it are dropped
};
