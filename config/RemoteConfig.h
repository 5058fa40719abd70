#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigReading.h"
#include "config/ConfigSetup.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Sequence.h"
#include "platform/net/WebAccess.h"
#include "services/EngagementKeys.h"

// Where a configuration document was read from.
enum class ConfigSource : int { None, Remote, Builtin };
// "remote", "builtin", or "none" before the document is read.
std::string_view ConfigSourceName(ConfigSource source);

// How the reading of one document went (the log, the automation).
struct ConfigDocumentStatus {
    ConfigSource source = ConfigSource::None;
    std::string url;       // the address fetched, when one was
    std::string fetchNote; // why a fetch was not used ("" when it was, or none was tried)
    bool complete = false; // every required item was there
    std::string stoppedAt; // "element/attribute" where the reading stopped
    double readAt = -1.0;  // real time since start when its reading ended
};

// The loader and holder of the remote configuration: fetches the per-game document, then the main
// document (each falling back to its built-in copy), reads them into the plain fields below and
// ends the start-up. Lives in the start-up scene and survives every scene load; every other layer
// reads these fields and none parses XML.
class RemoteConfig : public Behaviour {
  public:
    // The documents and the kind of game, set when the start-up scene is assembled.
    ConfigSetup setup;

    // ---- Per-game document (XML element/attribute in the comments) ----
    // update/appver: the version of the game now in the store.
    static inline std::string liveVersion;
    // adrotation/isneed = "1". Stored only; the rotation always runs.
    bool interstitialRotationWanted = false;
    // menuad/isneed of the per-game document.
    bool gameMenuAd = false;
    // adcanshow/showpages (underscore numbers): the pages at which an interstitial may be called.
    std::vector<int> interstitialPages;
    // adrotation/adrotationorder_interstitial (digit string): network indices in turn.
    std::vector<int> interstitialOrder;
    // adrotation/adrotationorder_rewardvideo (digit string): network indices in turn.
    std::vector<int> rewardVideoOrder;
    // minimoregames/isneed of the per-game document.
    bool gameMoreGames = false;
    // popup_rate/isneed, popup_share/isneed.
    bool ratePromptOn = false;
    bool sharePromptOn = false;
    // popup_rate/ratelevels, popup_share/sharelevels (underscore numbers): game counts of the prompts.
    std::vector<int> rateLevels;
    std::vector<int> shareLevels;
    // popup_rate/ratetext, popup_share/sharetext: the prompts' texts.
    std::string rateText;
    std::string shareText;
    // popup_rate/raterreward, popup_share/sharereward (integers): gems paid.
    int rateReward = 0;
    int shareReward = 0;
    // addelay/adtoaddelay, addelay/addelay_lc, addelay/addelay_lf (decimals, seconds).
    static inline float adToAdDelay = 0.0f;
    static inline float gameOverAdDelay = 0.0f;    // the "LC" page
    static inline float levelFailedAdDelay = 0.0f; // the "LF" page

    // ---- Menu ad (either document; the per-game one wins) ----
    // menuad/isneed of the main document (read only when the per-game menu ad is off).
    bool mainMenuAd = false;
    // menuad/menuadimglink_port or menuad/menuadimglink_land (comma list): picture addresses.
    std::vector<std::string> menuAdPictureUrls;
    // menuad/imglinkto (comma list, each item cut at its first "_"): store links, parallel to the pictures.
    std::vector<std::string> menuAdStoreLinks;
    // menuad/menuadversion.
    static inline std::string menuAdVersion;
    // main menuad/menuaddisabledgames (comma list): app identifiers without the menu ad.
    static inline std::vector<std::string> menuAdDisabledGames;
    // The chosen menu ad; both empty when none is to be shown.
    std::string menuAdPictureUrl;
    std::string menuAdStoreLink;
    // File name of the cached menu-ad picture in the data folder.
    std::string menuAdFileName;
    // Raised by the menu-ad download, handled every frame.
    bool menuAdPictureDownloaded = false;
    bool menuAdDownloadFailed = false;
    // Preference key of the last menu-ad version handled.
    static constexpr const char* kMenuAdVersionKey = EngagementKeys::kMenuAdVersion.name;

    // ---- Mini more-games strip (either document; the per-game one wins) ----
    // minimoregames/isneed of the main document (read only when the per-game strip is off).
    bool mainMoreGames = false;
    // main minimoregames/mmgdisabledgames (comma list): app identifiers without the strip.
    static inline std::vector<std::string> moreGamesDisabledGames;
    // minimoregames/minimoregamesversion.
    static inline std::string moreGamesVersion;
    // minimoregames/imglinks, minimoregames/imglinksto (comma lists, parallel).
    std::vector<std::string> moreGamesPictureUrls;
    std::vector<std::string> moreGamesStoreLinks;
    // The games actually listed: cache file names and display names (main minimoregames/gamenames).
    std::vector<std::string> moreGamesFileNames;
    std::vector<std::string> moreGamesNames;
    // Bookkeeping of finished strip downloads.
    bool moreGamesPictureSaved = false;
    int moreGamesSavedIndex = -1;
    // Preference key of the last strip version handled.
    static constexpr const char* kMoreGamesVersionKey = EngagementKeys::kMoreGamesVersion.name;

    // ---- Main document ----
    // promocode/isneed, promocode/promocodes, promocode/promorewards (comma lists, parallel; the
    // rewards stay text and are parsed when a code is redeemed).
    bool promoCodesOn = false;
    std::vector<std::string> promoCodes;
    std::vector<std::string> promoRewards;
    // OneSignalIds/OneSignalId_<category>: the push-service app id for this game's category.
    std::string pushAppId;

    // ---- How each document was read (automation, the log) ----
    static inline ConfigDocumentStatus gameDocument;
    static inline ConfigDocumentStatus mainDocument;
    // Bounds of each document fetch.
    static inline WebLimits documentLimits = WebLimits::Document();

    // The one holder: the published one, else the first live one (then remembered).
    static RemoteConfig* Current();

    // The main document's minimoregames/gamenames as a comma list; empty before it is read.
    std::vector<std::string> MainDocumentGameNames() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads a document's text into the fields (tests, benchmarks). True when it parsed and every
    // required item was there; otherwise the log names what stopped the reading.
    bool ReadGameDocumentText(std::string_view xml);
    bool ReadMainDocumentText(std::string_view xml);

    // Ends the start-up: hides a menu-ad view, and the ads hub loads the menu 0.25 s later.
    void LoadNextScene();

    // Process-wide values back to their start state (tests).
    static void ResetStatics();

  private:
    enum class Kind { Game, Main };
    struct Documents;

    Sequence LoadDocument(Kind kind);
    // Fills the kind's document from its built-in copy (whatever happens, it is read next).
    void LoadBuiltin(Kind kind);
    void ReadGameDocument();
    void ReadMainDocument();
    // What the readers need of the game, for the kind's document.
    ConfigReadContext ReadContext(Kind kind) const;
    // The items read so far into the fields (again at every step: the same values each time).
    void Take(const GameConfigItems& items);
    void Take(const MainConfigItems& items);
    void TakeMenuAd(const MenuAdItems& items);
    void TakeMoreGames(const MoreGamesItems& items);
    // What the layers built on this one do at a step of a reading.
    void Act(ConfigStep step, const std::optional<std::string>& readPushAppId);
    // The reading's own lines, then the line saying how the document was read.
    static void LogReading(const char* label, ConfigDocumentStatus& status,
                           const std::vector<ConfigLogLine>& lines);
    void CloseStartup();

    std::shared_ptr<Documents> documents_;
    bool startupEnded_ = false;
    static inline RemoteConfig* published_ = nullptr;
};
