#include "promotion/CrossPromotion.h"

#include <system_error>

#include "config/RemoteConfig.h"
#include "platform/app/Application.h"
#include "platform/app/InstalledApps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Excerpt.h"
#include "platform/log/Log.h"
#include "platform/net/Network.h"
#include "platform/net/WebAccess.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Sprite.h"
#include "promotion/MenuAdView.h"

namespace fs = std::filesystem;

namespace {
// A package name comes from the downloaded document: its log lines quote at most this much of it,
// printable, so it can neither forge a line nor make one without end.
constexpr size_t kPackageInLog = 120;

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

void Remove(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

// Only what web access may fetch is worth listing: a picture address of the document that is not
// http or https (a built-in copy's relative address with no server set) cannot be shown.
bool Fetchable(const std::string& url) {
    return WebAccess::IsAllowedUrl(url);
}

// Pictures are fetched only for lists read from the server this launch: a document read from its
// built-in copy after the server failed would send each picture to the same failing server.
bool FromServer(bool perGameDocument) {
    const ConfigDocumentStatus& status =
        perGameDocument ? RemoteConfig::gameDocument : RemoteConfig::mainDocument;
    return status.source == ConfigSource::Remote;
}
} // namespace

const char* MenuAdStateName(CrossPromotion::MenuAdState state) {
    switch (state) {
    case CrossPromotion::MenuAdState::None:
        return "none";
    case CrossPromotion::MenuAdState::Downloading:
        return "downloading";
    case CrossPromotion::MenuAdState::Showing:
        return "showing";
    case CrossPromotion::MenuAdState::Closed:
        return "closed";
    case CrossPromotion::MenuAdState::Failed:
        return "failed";
    }
    return "none";
}

CrossPromotion* CrossPromotion::Current() {
    if (!instance_) instance_ = FindObjectOfType<CrossPromotion>(true);
    return instance_;
}

void CrossPromotion::Awake() {
    // The first one stays: a second start-up scene's copy goes with its hub.
    if (instance_ && instance_ != this) return;
    instance_ = this;
}

void CrossPromotion::OnDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
}

fs::path CrossPromotion::Folder() {
    return fs::path(Application::persistentDataPath());
}

std::optional<std::string> CrossPromotion::PackageOf(const std::string& link) {
    const size_t first = link.find('=');
    if (first == std::string::npos) return std::nullopt;
    const size_t second = link.find('=', first + 1);
    return link.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string CrossPromotion::LastSegment(const std::string& package) {
    const size_t dot = package.rfind('.');
    return dot == std::string::npos ? package : package.substr(dot + 1);
}

bool CrossPromotion::PlainSegment(const std::string& segment) {
    if (segment.empty() || segment.size() > 100) return false;
    for (const char c : segment) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::optional<std::string> CrossPromotion::MenuAdFileName(const std::string& package) {
    const std::string segment = LastSegment(package);
    if (!PlainSegment(segment)) return std::nullopt;
    return segment + ".jpg";
}

std::optional<std::string> CrossPromotion::StripFileName(const std::string& package) {
    const std::string segment = LastSegment(package);
    if (!PlainSegment(segment)) return std::nullopt;
    return segment + "_mini.jpg";
}

bool CrossPromotion::Promotable(const std::string& package) {
    return !Platform::AppInstalled(package) && package != Application::identifier();
}

std::optional<Sprite> CrossPromotion::LoadPicture(const fs::path& file) {
    std::error_code ec;
    if (fs::file_size(file, ec) == 0 || ec) return std::nullopt;
    return Sprite::Load(file.string(), kPictureLimits);
}

// ---- Menu ad ----

void CrossPromotion::ChooseMenuAd(RemoteConfig& config) {
    for (size_t i = 0; i < config.menuAdStoreLinks.size() && i < config.menuAdPictureUrls.size(); ++i) {
        const std::optional<std::string> package = PackageOf(config.menuAdStoreLinks[i]);
        if (!package || !Promotable(*package)) continue;
        if (!MenuAdFileName(*package)) {
            Log::Warning("Menu ad: \"" + Excerpt(*package, kPackageInLog) +
                         "\" does not give a plain file name; that game is skipped");
            continue;
        }
        if (!Fetchable(config.menuAdPictureUrls[i])) continue;
        config.menuAdStoreLink = config.menuAdStoreLinks[i];
        config.menuAdPictureUrl = config.menuAdPictureUrls[i];
        return;
    }
}

void CrossPromotion::MenuAdStep(RemoteConfig& config) {
    const std::optional<std::string> package = PackageOf(config.menuAdStoreLink);
    const std::optional<std::string> name = package ? MenuAdFileName(*package) : std::nullopt;
    // Without a data folder there is no cache to show a picture from.
    if (!package || !Promotable(*package) || !name || Folder().empty()) {
        config.LoadNextScene();
        return;
    }
    config.menuAdFileName = *name;
    const fs::path file = Folder() / *name;
    if (Prefs::GetString(RemoteConfig::kMenuAdVersionKey) != RemoteConfig::menuAdVersion) {
        Remove(file);
        Prefs::SetString(RemoteConfig::kMenuAdVersionKey, RemoteConfig::menuAdVersion);
        DownloadMenuAd(config);
        return;
    }
    if (Exists(file)) {
        if (MenuAdView* view = MenuAdView::Current())
            view->SetMenuAd();
        else
            config.LoadNextScene();
        return;
    }
    DownloadMenuAd(config);
}

void CrossPromotion::DownloadMenuAd(RemoteConfig& config) {
    // Nothing to wait for: the start-up goes on at once.
    if (!Network::Reachable() || !FromServer(config.gameMenuAd)) {
        Log::Debug("Menu ad: no picture can be fetched now; on to the menu");
        menuAdState = MenuAdState::None;
        config.LoadNextScene();
        return;
    }
    menuAdState = MenuAdState::Downloading;
    Download(config.menuAdPictureUrl, config.menuAdFileName, true, MenuAdLimits());
}

// ---- Strip ----

void CrossPromotion::BuildStrip(RemoteConfig& config) {
    const auto& pictures = config.moreGamesPictureUrls;
    const auto& links = config.moreGamesStoreLinks;
    if (Folder().empty()) {
        config.moreGamesFileNames.clear();
        config.moreGamesNames.clear();
        stripSources.clear();
        return;
    }
    // The entry at i is listed when its game can be promoted and its picture fetched and cached.
    const auto listed = [&](size_t i) -> std::optional<std::string> {
        if (pictures[i].empty()) return std::nullopt;
        if (i >= links.size()) {
            Log::Warning("Download_MiniMoreGames : picture " + std::to_string(i) + " has no store link");
            return std::nullopt;
        }
        const std::optional<std::string> package = PackageOf(links[i]);
        if (!package) return std::nullopt;
        Log::Debug("Download_MiniMoreGames : ", Excerpt(*package, kPackageInLog));
        if (!Promotable(*package)) return std::nullopt;
        const std::optional<std::string> name = StripFileName(*package);
        if (!name) {
            Log::Warning("Download_MiniMoreGames : \"" + Excerpt(*package, kPackageInLog) +
                         "\" does not give a plain file name; that game is skipped");
            return std::nullopt;
        }
        if (!Fetchable(pictures[i])) return std::nullopt;
        return name;
    };
    size_t n = 0;
    for (size_t i = 0; i < pictures.size(); ++i)
        n += listed(i).has_value();
    config.moreGamesFileNames.assign(n, std::string());
    config.moreGamesNames.assign(n, std::string());
    stripSources.assign(n, 0);
    const std::string stored = Prefs::GetString(RemoteConfig::kMoreGamesVersionKey);
    const bool newVersion = stored != RemoteConfig::moreGamesVersion;
    const std::vector<std::string> names = config.MainDocumentGameNames();
    size_t k = 0;
    for (size_t j = 0; j < pictures.size() && k < n; ++j) {
        const std::optional<std::string> name = listed(j);
        if (!name) continue;
        config.moreGamesFileNames[k] = *name;
        config.moreGamesNames[k] = j < names.size() ? names[j] : std::string();
        stripSources[k] = j;
        ++k;
        const fs::path file = Folder() / *name;
        if (newVersion) {
            if (Exists(file)) {
                Remove(file);
                Log::Debug("File Deleted Here");
            }
            DownloadStripPicture(pictures[j], *name);
        } else if (Exists(file)) {
            std::error_code ec;
            if (fs::file_size(file, ec) == 0 && !ec) {
                Remove(file);
                DownloadStripPicture(pictures[j], *name);
                Log::Debug("File Size Found Zero");
            }
            Log::Debug("File Already Exist");
        } else {
            DownloadStripPicture(pictures[j], *name);
        }
    }
    if (newVersion && n > 0)
        Prefs::SetString(RemoteConfig::kMoreGamesVersionKey, RemoteConfig::moreGamesVersion);
}

void CrossPromotion::DownloadStripPicture(const std::string& url, const std::string& fileName) {
    const RemoteConfig* config = RemoteConfig::Current();
    if (!Network::Reachable() || !config || !FromServer(config->gameMoreGames)) return;
    ++stripDownloadsStarted;
    Download(url, fileName, false, WebLimits::Picture());
}

void CrossPromotion::SavePrefsMiniMoreGames() {
    RemoteConfig* config = RemoteConfig::Current();
    if (!config) return;
    config->moreGamesPictureSaved = false;
    ++config->moreGamesSavedIndex;
    const int i = config->moreGamesSavedIndex;
    if (i >= 0 && static_cast<size_t>(i) < config->moreGamesFileNames.size())
        Prefs::SetString(config->moreGamesFileNames[static_cast<size_t>(i)], "True");
}

std::string CrossPromotion::StripGameName(size_t entry) const {
    const RemoteConfig* config = RemoteConfig::Current();
    if (!config) return {};
    if (entry < config->moreGamesNames.size() && !config->moreGamesNames[entry].empty())
        return config->moreGamesNames[entry];
    const std::vector<std::string> names = config->MainDocumentGameNames();
    const size_t source = entry < stripSources.size() ? stripSources[entry] : names.size();
    return source < names.size() ? names[source] : std::string();
}

// ---- Downloads ----

void CrossPromotion::Download(const std::string& url, const std::string& fileName, bool menuAd,
                              const WebLimits& limits) {
    // One picture at a time, the menu ad (which the start-up waits for) first: the results come in
    // the same order on every run.
    Job job{url, fileName, menuAd, limits};
    if (menuAd)
        queue_.push_front(std::move(job));
    else
        queue_.push_back(std::move(job));
    if (!downloading_) StartNextDownload();
}

void CrossPromotion::StartNextDownload() {
    if (queue_.empty()) {
        downloading_ = false;
        return;
    }
    downloading_ = true;
    const Job job = std::move(queue_.front());
    queue_.pop_front();
    const fs::path folder = Folder();
    const std::string staging = job.fileName + kStagingSuffix;
    Remove(folder / staging);
    const WeakRef<CrossPromotion> self = gameObject().Weak(this);
    // Fetched at the address as written: an https picture stays https.
    WebAccess::Download(job.url, folder, staging, job.limits,
                        [self, folder, staging, job](const WebResult& r) {
                            CrossPromotion* p = self.get();
                            if (p) p->Finished(job, r, folder, staging);
                        });
}

void CrossPromotion::Finished(const Job& job, const WebResult& r, const fs::path& folder,
                              const std::string& staging) {
    bool ok = r.ok && AcceptPicture(folder / staging);
    if (r.ok && !ok) {
        Log::Warning("Cross-promotion: " + r.url + " is not a picture of a sane size; it is not kept");
        ++picturesRefused;
    }
    if (ok) {
        std::error_code ec;
        fs::rename(folder / staging, folder / job.fileName, ec);
        ok = !ec;
    }
    if (!ok) Remove(folder / staging);
    if (RemoteConfig* config = RemoteConfig::Current()) {
        if (job.menuAd) {
            (ok ? config->menuAdPictureDownloaded : config->menuAdDownloadFailed) = true;
        } else if (ok) {
            config->moreGamesPictureSaved = true;
            ++stripDownloadsSaved;
        }
    }
    StartNextDownload();
}

void CrossPromotion::Update() {
    RemoteConfig* config = RemoteConfig::Current();
    if (!config) return;
    if (config->menuAdPictureDownloaded) {
        config->menuAdPictureDownloaded = false;
        MenuAdView* view = MenuAdView::Current();
        if (view && Exists(Folder() / config->menuAdFileName)) {
            view->SetMenuAd();
        } else {
            menuAdState = MenuAdState::Failed;
            config->LoadNextScene();
        }
    } else if (config->menuAdDownloadFailed) {
        // Whatever part of the picture came is not kept.
        if (!config->menuAdFileName.empty()) Remove(Folder() / config->menuAdFileName);
        menuAdState = MenuAdState::Failed;
        config->LoadNextScene();
        config->menuAdDownloadFailed = false;
    }
    if (config->moreGamesPictureSaved) SavePrefsMiniMoreGames();
}
