#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigTree.h"
#include "platform/ads/AdNetworkSettings.h"

// The readers of the two configuration documents: the required items of one document taken in
// turn from its tree into plain values, with no effect of their own. The first missing or
// unreadable item stops the reading: it is named in a warning, and nothing after it is read, so
// every item after it stays nullopt. A number that reads but lies outside its range (below) is
// left nullopt too, so the holder keeps its built-in value; a warning quotes it, and the reading
// goes on. The holder (RemoteConfig) takes the values and acts on them.

// The range of every number the documents set, ends included.
namespace ConfigRanges {
template <typename T> struct Range {
    T low, high;
    bool Holds(T v) const { return v >= low && v <= high; } // false for NaN
};
inline constexpr Range<int> kPage{0, 100};                    // adcanshow/showpages, each
inline constexpr Range<int> kNetwork{0, kAdNetworkCount - 1}; // each digit of a rotation order
inline constexpr Range<int> kGamesPlayed{1, 100000};          // ratelevels, sharelevels, each
inline constexpr Range<int> kReward{0, 10000};                // raterreward, sharereward, promorewards (gems)
inline constexpr Range<float> kDelay{0.0f, 600.0f};           // adtoaddelay, addelay_lc, addelay_lf (seconds)
} // namespace ConfigRanges

// What a reading needs to know of the game.
struct ConfigReadContext {
    std::string baseUrl;  // relative picture addresses start from here ("" keeps them as written)
    bool portrait = true; // the menu-ad pictures of this orientation
    std::string categoryName = "Other"; // picks the push app id (OneSignalId_<name>)
    std::string identifier;             // this game's app id, looked up in the strip's disabled list
    // Main document only: the per-game document's menu ad or strip wins, and the main one is then
    // not read at all.
    bool gameMenuAd = false;
    bool gameMoreGames = false;
};

// A line the reading logs; the holder writes them once the reading has ended, in this order.
struct ConfigLogLine {
    bool warning = false; // else information
    std::string text;
};

// menuad: the pictures of the orientation (resolved), its version, the store links (each cut at its
// first "_", one per picture; read only when there are enough for every picture).
struct MenuAdItems {
    std::optional<std::vector<std::string>> pictureUrls;
    std::optional<std::string> version;
    std::optional<std::vector<std::string>> storeLinks;
};

// minimoregames: version, pictures (resolved) and store links.
struct MoreGamesItems {
    std::optional<std::string> version;
    std::optional<std::vector<std::string>> pictureUrls;
    std::optional<std::vector<std::string>> storeLinks;
};

// The per-game document's items (element/attribute in RemoteConfig's fields).
struct GameConfigItems {
    std::optional<std::string> liveVersion;
    std::optional<bool> rotationWanted;
    std::optional<bool> menuAd;
    MenuAdItems menuAdLists; // read only when menuAd is on
    std::optional<std::vector<int>> interstitialPages;
    // Read as text and converted together: both or neither.
    std::optional<std::vector<int>> interstitialOrder;
    std::optional<std::vector<int>> rewardVideoOrder;
    std::optional<bool> moreGames;
    MoreGamesItems moreGamesLists; // read only when moreGames is on
    std::optional<bool> ratePrompt;
    std::optional<bool> sharePrompt;
    // Read only when their prompt is on.
    std::optional<std::vector<int>> rateLevels;
    std::optional<std::string> rateText;
    std::optional<int> rateReward;
    std::optional<std::vector<int>> shareLevels;
    std::optional<std::string> shareText;
    std::optional<int> shareReward;
    std::optional<float> adToAdDelay;
    std::optional<float> gameOverAdDelay;
    std::optional<float> levelFailedAdDelay;
};

// The main document's items.
struct MainConfigItems {
    std::optional<bool> menuAd; // read only when the per-game menu ad is off
    MenuAdItems menuAdLists;    // read only when menuAd is on
    std::optional<std::vector<std::string>> menuAdDisabledGames;
    std::optional<bool> promoCodesOn;
    std::optional<std::string> pushAppId;
    std::optional<std::vector<std::string>> promoCodes; // read only when promoCodesOn
    std::optional<std::vector<std::string>> promoRewards;
    std::optional<bool> moreGames; // read only when the per-game strip is off
    std::optional<std::vector<std::string>> moreGamesDisabledGames;
    MoreGamesItems moreGamesLists; // read unless this game is in the disabled list
};

// The points of a reading at which the holder acts on what has been read so far, before the
// reading goes on: the later layers see the document's effects in the document's order.
enum class ConfigStep {
    MenuAdRead,    // a whole menuad item: the menu ad is chosen
    AdOrdersRead,  // both rotation orders: the first ads are asked for
    MoreGamesRead, // a whole minimoregames item: the strip is built
    PushIdRead,    // the category's push app id
};

template <typename Items> struct ConfigReadingOf {
    Items items;
    bool complete = false; // every required item was there
    std::string stoppedAt; // "element/attribute" where the reading stopped; "" when complete
    std::vector<ConfigLogLine> log;
};
using GameConfigReading = ConfigReadingOf<GameConfigItems>;
using MainConfigReading = ConfigReadingOf<MainConfigItems>;

// Told each step with the items read until then.
using GameConfigSteps = std::function<void(ConfigStep, const GameConfigItems&)>;
using MainConfigSteps = std::function<void(ConfigStep, const MainConfigItems&)>;

GameConfigReading ReadGameConfig(const ConfigTree& tree, const ConfigReadContext& context,
                                 const GameConfigSteps& steps = {});
MainConfigReading ReadMainConfig(const ConfigTree& tree, const ConfigReadContext& context,
                                 const MainConfigSteps& steps = {});
