#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/ads/AdBannerStrip.h"
#include "platform/ads/AdOverlay.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {
// One table for all networks, read afresh through settings() at each use, so a new Configure needs
// no further call to take effect.
AdNetworkSettingsTable& Table() {
    static AdNetworkSettingsTable table{};
    return table;
}

const bool kRegistered = [] {
    RegisterProcessReset(SimulatedAdNetwork::ResetAll);
    return true;
}();

// One copy of each placement name for the life of the process (never freed: a report posted
// before a reset may still point at it). Names are few, added when placements are set up.
std::string_view LastingName(const std::string& name) {
    static auto* names = new std::deque<std::string>;
    for (const std::string& kept : *names)
        if (kept == name) return kept;
    return names->emplace_back(name);
}

// rfind from position 0 can match only at the very start, which makes it a prefix test. It is
// case-sensitive, and an empty link fails it.
bool IsWebAddress(const std::string& link) {
    return link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
}
} // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::RewardedVideo:
        return "rewarded";
    case AdFormat::Banner:
        return "banner";
    }
    // Reached only by a value outside the enumerators.
    return "interstitial";
}

// Some names differ from their enumerators, such as "shown" for Opened and "left" for
// LeftApplication, so one can't be derived from the other.
std::string_view AdEventKindName(AdEventKind kind) {
    switch (kind) {
    case AdEventKind::Requested:
        return "requested";
    case AdEventKind::Loaded:
        return "loaded";
    case AdEventKind::FailedToLoad:
        return "failed";
    case AdEventKind::Opened:
        return "shown";
    case AdEventKind::Started:
        return "started";
    case AdEventKind::Clicked:
        return "clicked";
    case AdEventKind::LeftApplication:
        return "left";
    case AdEventKind::Completed:
        return "completed";
    case AdEventKind::Rewarded:
        return "rewarded";
    case AdEventKind::Skipped:
        return "skipped";
    case AdEventKind::Closed:
        return "closed";
    case AdEventKind::ShowFailed:
        return "showFailed";
    case AdEventKind::AvailabilityChanged:
        return "availability";
    }
    return "loaded";
}

SimulatedAdNetwork& SimulatedAdNetwork::Get(int index) {
    (void)kRegistered;
    // Never destroyed: answers may still be queued while statics go at exit.
    static std::array<SimulatedAdNetwork*, kAdNetworkCount> networks = [] {
        std::array<SimulatedAdNetwork*, kAdNetworkCount> a{};
        for (int i = 0; i < kAdNetworkCount; ++i)
            a[static_cast<size_t>(i)] = new SimulatedAdNetwork(i);
        return a;
    }();
    // An index out of range is clamped: -1 gives network 0, and one too high gives the last.
    return *networks[static_cast<size_t>(std::clamp(index, 0, kAdNetworkCount - 1))];
}

SimulatedAdNetwork::SimulatedAdNetwork(int index) : index_(index) {}

void SimulatedAdNetwork::Configure(const AdNetworkSettingsTable& table) {
    Table() = table;
}

const AdNetworkSettingsTable& SimulatedAdNetwork::settingsTable() {
    return Table();
}

const AdNetworkSettings& SimulatedAdNetwork::settings() const {
    return Table()[static_cast<size_t>(index_)];
}

// The seed is mixed with index + 1 rather than index, because 0 would cancel the multiplier and
// leave the first network on the plain run seed.
void SimulatedAdNetwork::Initialise(std::string appId) {
    appId_ = std::move(appId);
    // A second call takes the new id but neither reseeds the generator nor restarts loads.
    if (initialised_) return;
    initialised_ = true;
    // Each network its own stream, derived from the run's seed.
    random_.seed(Random::Seed() ^ (0x9E3779B97F4A7C15ull * static_cast<uint64_t>(index_ + 1)));
    // Only empty slots start here; a placement already loading or ready through Load is left as it
    // is.
    for (Placement& p : placements_)
        if (p.keepsLoaded && p.slot == Slot::Empty) StartLoad(p);
}

void SimulatedAdNetwork::AddPlacement(std::string name, AdFormat format, bool keepsLoaded, int rewardAmount,
                                      std::string rewardType) {
    if (Find(name)) return;
    Placement p;
    p.name = std::move(name);
    p.lasting = LastingName(p.name);
    p.format = format;
    p.keepsLoaded = keepsLoaded;
    p.rewardAmount = rewardAmount;
    p.rewardType = std::move(rewardType);
    placements_.push_back(std::move(p));
    if (initialised_ && keepsLoaded) StartLoad(placements_.back());
}

bool SimulatedAdNetwork::HasPlacement(std::string_view name) const {
    return Find(name) != nullptr;
}

// The pointer leads into placements_, so adding a placement or a Reset can invalidate it.
// Callbacks that run later therefore keep the name and search again.
SimulatedAdNetwork::Placement* SimulatedAdNetwork::Find(std::string_view name) {
    for (Placement& p : placements_)
        if (p.name == name) return &p;
    return nullptr;
}

const SimulatedAdNetwork::Placement* SimulatedAdNetwork::Find(std::string_view name) const {
    for (const Placement& p : placements_)
        if (p.name == name) return &p;
    return nullptr;
}

AdEvent SimulatedAdNetwork::Report(const Placement& p, AdEventKind kind) const {
    AdEvent e;
    e.network = index_;
    e.format = p.format;
    e.placement = p.lasting;
    e.kind = kind;
    return e;
}

void SimulatedAdNetwork::Load(std::string_view placement) {
    if (Placement* p = Find(placement)) StartLoad(*p);
}

void SimulatedAdNetwork::StartLoad(Placement& p) {
    const bool wasShown = p.format == AdFormat::Banner && p.slot == Slot::Ready;
    p.slot = Slot::Loading;
    ++p.generation;
    if (wasShown) UpdateBannerStrip();
    if (onActivity) onActivity(Report(p, AdEventKind::Requested));
    MainThreadQueue::PostAt(Time::realtimeSinceStartup() + settings().delay,
                            [this, ticket = Ticket(p)] { Answer(ticket); });
}

SimulatedAdNetwork::LoadTicket SimulatedAdNetwork::Ticket(const Placement& p) const {
    return {p.generation, static_cast<uint16_t>(&p - placements_.data()), static_cast<uint16_t>(epoch_)};
}

SimulatedAdNetwork::Placement* SimulatedAdNetwork::Waiting(LoadTicket t, Slot slot) {
    if (t.epoch != static_cast<uint16_t>(epoch_) || t.placement >= placements_.size()) return nullptr;
    Placement& p = placements_[t.placement];
    return p.generation == t.generation && p.slot == slot ? &p : nullptr;
}

void SimulatedAdNetwork::Answer(LoadTicket t) {
    Placement* p = Waiting(t, Slot::Loading);
    if (!p) return;
    // 53 random bits in [0, 1): a fill of 1 always fills, 0 never does.
    const double draw = static_cast<double>(random_() >> 11) * (1.0 / 9007199254740992.0);
    if (draw < static_cast<double>(settings().fill)) {
        p->slot = Slot::Ready;
        p->retry.Filled();
        NextCreative(p->creative);
        if (p->format == AdFormat::Banner) UpdateBannerStrip();
        Deliver(Report(*p, AdEventKind::Loaded));
        if (p->keepsLoaded) {
            AdEvent e = Report(*p, AdEventKind::AvailabilityChanged);
            e.available = true;
            Deliver(std::move(e));
        }
        return;
    }
    p->slot = Slot::Empty;
    AdEvent e = Report(*p, AdEventKind::FailedToLoad);
    e.code = 3;
    e.message = "No fill";
    const bool retry = p->keepsLoaded;
    const double wait = retry ? p->retry.Failed() : 0.0;
    Deliver(std::move(e));
    if (!retry) return;
    // Unless something else loaded it meanwhile.
    MainThreadQueue::PostAt(Time::realtimeSinceStartup() + wait, [this, t] {
        if (Placement* q = Waiting(t, Slot::Empty)) StartLoad(*q);
    });
}

bool SimulatedAdNetwork::IsReady(std::string_view placement) const {
    const Placement* p = Find(placement);
    return p && p->slot == Slot::Ready;
}

bool SimulatedAdNetwork::IsLoading(std::string_view placement) const {
    const Placement* p = Find(placement);
    return p && p->slot == Slot::Loading;
}

bool SimulatedAdNetwork::Show(std::string_view placement) {
    Placement* p = Find(placement);
    // An unknown name or a banner gives false with no report at all.
    if (!p || p->format == AdFormat::Banner) return false;
    const bool ready = p->slot == Slot::Ready;
    if (!ready || AdOverlay::Showing()) {
        AdEvent e = Report(*p, AdEventKind::ShowFailed);
        // An empty slot is reported as 2 even while another ad is up; 1 means this ad was ready
        // but the screen was taken. The report is queued, so it comes after Show has returned.
        e.code = ready ? 1 : 2;
        e.message = ready ? "Another ad is showing" : "No ad is ready to show";
        Post(std::move(e));
        return false;
    }
    AdOverlay::Request request;
    request.format = p->format;
    request.creative = p->creative;
    request.words = words ? words() : AdWords{};
    request.videoSeconds = settings().videoSeconds;
    request.network = index_;
    const uint64_t epoch = epoch_;
    // Keeps the name and epoch instead of the placement pointer, since the list may change while
    // the ad is up. After a Reset the close is ignored.
    request.onClosed = [this, name = p->name, epoch](bool watchedToEnd) {
        if (epoch == epoch_) Closed(name, watchedToEnd);
    };
    request.onClicked = [this, name = p->name, epoch] {
        if (epoch != epoch_) return;
        if (Placement* q = Find(name)) {
            Post(Report(*q, AdEventKind::Clicked));
            Post(Report(*q, AdEventKind::LeftApplication));
        }
    };
    request.linkOpens = IsWebAddress(p->creative.link);
    if (!AdOverlay::Present(std::move(request))) return false;
    // Emptied only once the overlay has accepted the ad, so a refused one stays ready for another
    // try.
    p->slot = Slot::Empty;
    showing_ = p->name;
    Post(Report(*p, AdEventKind::Opened));
    if (p->format == AdFormat::RewardedVideo) Post(Report(*p, AdEventKind::Started));
    // Reports the loss of the ad but starts no load; that waits for Closed.
    if (p->keepsLoaded) {
        AdEvent e = Report(*p, AdEventKind::AvailabilityChanged);
        e.available = false;
        Post(std::move(e));
    }
    return true;
}

void SimulatedAdNetwork::Closed(const std::string& name, bool watchedToEnd) {
    showing_.clear();
    Placement* p = Find(name);
    if (!p) return;
    if (p->format == AdFormat::RewardedVideo) {
        // The reward event depends on this flag alone: a watched clip posts Completed, Rewarded
        // and Closed, a skipped one Skipped and Closed.
        if (watchedToEnd) {
            Post(Report(*p, AdEventKind::Completed));
            AdEvent e = Report(*p, AdEventKind::Rewarded);
            e.rewardAmount = p->rewardAmount;
            e.rewardType = p->rewardType;
            Post(std::move(e));
        } else {
            Post(Report(*p, AdEventKind::Skipped));
        }
    }
    Post(Report(*p, AdEventKind::Closed));
    // A Load called while the ad was up may have made the slot Loading or Ready already; that one
    // is kept.
    if (p->keepsLoaded && p->slot == Slot::Empty) StartLoad(*p);
}

void SimulatedAdNetwork::Destroy(std::string_view placement) {
    Placement* p = Find(placement);
    if (!p) return;
    p->slot = Slot::Empty;
    // Makes a queued answer or retry stale, so neither can fill or reload the placement
    // afterwards.
    ++p->generation;
    if (p->format == AdFormat::Banner) UpdateBannerStrip();
}

void SimulatedAdNetwork::SetBannerHidden(std::string_view placement, bool hidden) {
    Placement* p = Find(placement);
    // An unchanged value returns early and leaves the strip alone. A hidden banner keeps its Ready
    // slot, so showing it again needs no new load.
    if (!p || p->bannerHidden == hidden) return;
    p->bannerHidden = hidden;
    UpdateBannerStrip();
}

void SimulatedAdNetwork::SetBannerEdge(std::string_view placement, BannerEdge edge) {
    Placement* p = Find(placement);
    if (!p || p->bannerEdge == edge) return;
    p->bannerEdge = edge;
    UpdateBannerStrip();
}

bool SimulatedAdNetwork::BannerShown(std::string_view placement) const {
    const Placement* p = Find(placement);
    return p && p->format == AdFormat::Banner && p->slot == Slot::Ready && !p->bannerHidden;
}

void SimulatedAdNetwork::ShowBannersAgain() {
    const int network = AdBannerStrip::VisibleNetwork();
    if (network < 0) return;
    // Works on the network that owns the visible strip; a negative index above means no banner is
    // up.
    SimulatedAdNetwork& n = Get(network);
    std::vector<AdCreative> list;
    if (inventory) inventory(list);
    // The same ad (its game, picture and page) with its lines of now.
    for (Placement& p : n.placements_)
        if (p.format == AdFormat::Banner)
            for (const AdCreative& c : list)
                if (c.title == p.creative.title && c.picture == p.creative.picture &&
                    c.link == p.creative.link)
                    p.creative = c;
    // Needed even when no creative matched, because the words are asked for again here.
    n.UpdateBannerStrip();
}

// The first banner in the order of adding that is ready and not hidden gets the strip; the rest
// wait. With no candidate, the strip is hidden for this network.
void SimulatedAdNetwork::UpdateBannerStrip() {
    for (const Placement& p : placements_) {
        if (p.format != AdFormat::Banner || p.slot != Slot::Ready || p.bannerHidden) continue;
        const uint64_t epoch = epoch_;
        // A link that is not a web address passes an empty function, so the strip gets no click
        // action.
        AdBannerStrip::Show(index_, p.creative, words ? words() : AdWords{}, p.bannerEdge == BannerEdge::Top,
                            IsWebAddress(p.creative.link)
                                ? std::function<void()>([this, name = p.name, epoch] {
                                      if (epoch != epoch_) return;
                                      if (Placement* q = Find(name)) {
                                          Post(Report(*q, AdEventKind::Clicked));
                                          Post(Report(*q, AdEventKind::LeftApplication));
                                      }
                                  })
                                : std::function<void()>());
        return;
    }
    AdBannerStrip::Hide(index_);
}

void SimulatedAdNetwork::NextCreative(AdCreative& into) {
    std::vector<AdCreative>& list = inventory_;
    if (inventory)
        inventory(list);
    else
        list.clear();
    if (list.empty()) {
        into = AdCreative{};
        into.title = "Sponsored";
        into.tagline = "An ad of network " + std::to_string(index_);
        return;
    }
    // The networks start at different places of the inventory.
    const size_t at = static_cast<size_t>((creativeTurn_++ + static_cast<uint64_t>(index_)) % list.size());
    into = list[at];
}

void SimulatedAdNetwork::Deliver(AdEvent e) {
    // The shared observer sees each event before the network's own listener acts on it.
    if (onActivity) onActivity(e);
    if (onEvent) onEvent(e);
}

// The event is stored whole when posted, so later changes to the placement don't alter it. The
// epoch is compared only when the queue runs it.
void SimulatedAdNetwork::Post(AdEvent e) {
    const uint64_t epoch = epoch_;
    MainThreadQueue::Post([this, e = std::move(e), epoch]() mutable {
        if (epoch == epoch_) Deliver(std::move(e));
    });
}

void SimulatedAdNetwork::Reset() {
    ++epoch_;
    initialised_ = false;
    appId_.clear();
    placements_.clear();
    showing_.clear();
    creativeTurn_ = 0;
    inventory_.clear();
    onEvent = {};
}

void SimulatedAdNetwork::ResetAll() {
    for (int i = 0; i < kAdNetworkCount; ++i)
        Get(i).Reset();
    // Shared by all the networks, so cleared here once and not in Reset.
    Table() = AdNetworkSettingsTable{};
    inventory = {};
    words = {};
    onActivity = {};
}
