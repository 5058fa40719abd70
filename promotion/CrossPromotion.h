#pragma once
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/net/WebAccess.h"
#include "platform/ui/Sprite.h"

class RemoteConfig;

// The cross-promotion of the makers' other games: picks the menu ad, runs the start-up's menu-ad
// step, builds the more-games strip's list and keeps their pictures cached in the data folder,
// fetched again only for a new version (or, for the strip, an empty file). Pictures are fetched at
// the address the document gives, written under a temporary name and taken into the cache only
// when they decode as real pictures of a sane size; cache names are plain (letters, digits, "_",
// "-" before the suffix), and a game whose name is not is left out. Lives on the ads hub's object;
// its per-frame handler acts on the downloads' flags of the configuration holder.
class CrossPromotion : public Behaviour {
  public:
    // A cached picture is refused below this side or above the decoder's cap.
    static constexpr int kMinPictureSide = 16;
    static constexpr PictureLimits kPictureLimits{kMinPictureSide, Sprite::maxPictureSide};
    static constexpr const char* kStagingSuffix = ".download";

    // The start-up waits for the menu ad's picture: a few seconds at most, a picture of a few MiB.
    static WebLimits MenuAdLimits() { return {1500, 5000, 2 * 1024 * 1024, 3}; }

    enum class MenuAdState { None, Downloading, Showing, Closed, Failed };

    static CrossPromotion* Get();

    // The text between a store link's first and second "=" (the promoted app's id); nullopt
    // when the link has no "=".
    static std::optional<std::string> PackageOf(const std::string& link);
    // The text after the package's last "." (all of it when there is none).
    static std::string LastSegment(const std::string& package);
    // "<segment>.jpg" and "<segment>_mini.jpg"; nullopt unless the segment is plain.
    static std::optional<std::string> MenuAdFileName(const std::string& package);
    static std::optional<std::string> StripFileName(const std::string& package);
    static bool PlainSegment(const std::string& segment);
    // The file decoded, when it is a picture of a sane size.
    static std::optional<Sprite> LoadPicture(const std::filesystem::path& file);
    static bool AcceptPicture(const std::filesystem::path& file) { return LoadPicture(file).has_value(); }
    // The promoted game is neither installed nor this game.
    static bool Promotable(const std::string& package);

    void Awake() override;
    void OnDestroy() override;
    // The per-frame handler of the downloads' flags.
    void Update() override;

    // Picks the first promotable menu ad of the lists just read.
    void ChooseMenuAd(RemoteConfig& config);
    // The last step of reading the main document: the menu ad from the cache, from a download,
    // or none (the start-up then goes on to the menu).
    void MenuAdStep(RemoteConfig& config);
    void DownloadMenuAd(RemoteConfig& config);
    // Builds the strip's list and brings its picture cache up to date.
    void BuildStrip(RemoteConfig& config);
    void DownloadStripPicture(const std::string& url, const std::string& fileName);
    void SavePrefsMiniMoreGames();

    // The game's display name for a listed strip entry (the main document's gamenames at the
    // entry's place; read late when the per-game document built the list first).
    std::string StripGameName(size_t entry) const;

    MenuAdState menuAdState = MenuAdState::None;
    // Where each listed strip entry sits in the document's lists.
    std::vector<size_t> stripSources;
    int stripDownloadsStarted = 0;
    int stripDownloadsSaved = 0;
    int picturesRefused = 0;

    static std::filesystem::path Folder();

  private:
    struct Job {
        std::string url;
        std::string fileName;
        bool menuAd = false;
        WebLimits limits;
    };
    void Download(const std::string& url, const std::string& fileName, bool menuAd, const WebLimits& limits);
    void StartNextDownload();
    void Finished(const Job& job, const WebResult& result, const std::filesystem::path& folder,
                  const std::string& staging);
    std::deque<Job> queue_;
    bool downloading_ = false;
    bool ownsHooks_ = false;
    static inline CrossPromotion* instance_ = nullptr;
};

// The state's name for the automation ("none", "downloading", "showing", "closed", "failed").
const char* MenuAdStateName(CrossPromotion::MenuAdState state);
