#include "config/RemoteConfig.h"

#include <algorithm>

#include "config/ConfigEvents.h"
#include "config/ConfigTree.h"
#include "config/ConfigValueForms.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/net/Network.h"
#include "platform/net/WebAccess.h"

namespace Forms = ConfigValueForms;

namespace {
// After the main document has been read, the menu follows this much later (game clock).
constexpr float kMenuDelay = 0.25f;

// The address a document's relative picture addresses start from: where it was fetched, else
// where it would have been fetched (a built-in copy mirrors the server's).
std::string DocumentBase(const ConfigDocumentStatus& status, const ConfigSetup& setup, bool game) {
    if (!status.url.empty()) return status.url;
    return game ? setup.gameDocumentUrl : setup.mainDocumentUrl;
}

// A value the reading gave, over the field's own.
template <typename T> void Put(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

std::string_view GameCategoryName(GameCategory category) {
    switch (category) {
    case GameCategory::Other:
        return "Other";
    case GameCategory::Simulation:
        return "Simulation";
    case GameCategory::Action:
        return "Action";
    case GameCategory::Match3:
        return "Match3";
    case GameCategory::Racing:
        return "Racing";
    case GameCategory::Word:
        return "Word";
    case GameCategory::Educational:
        return "Educational";
    case GameCategory::TapGame:
        return "TapGame";
    case GameCategory::Casual:
        return "Casual";
    }
    return "Other";
}

std::string_view ConfigSourceName(ConfigSource source) {
    switch (source) {
    case ConfigSource::Remote:
        return "remote";
    case ConfigSource::Builtin:
        return "builtin";
    case ConfigSource::None:
        break;
    }
    return "none";
}

struct RemoteConfig::Documents {
    ConfigTree game;
    ConfigTree main;
};

RemoteConfig* RemoteConfig::Current() {
    if (!published_) published_ = FindObjectOfType<RemoteConfig>(true);
    return published_;
}

void RemoteConfig::Awake() {
    if (published_ && published_ != this) {
        // Exactly one holder: it keeps what it read for the whole run.
        GameObject::Destroy(gameObject());
        return;
    }
    published_ = this;
    if (!documents_) documents_ = std::make_shared<Documents>();
    DontDestroyOnLoad(gameObject());
}

void RemoteConfig::Start() {
    if (published_ != this) return;
    StartSequence(LoadDocument(Kind::Game));
}

void RemoteConfig::OnDestroy() {
    if (published_ == this) published_ = nullptr;
}

Sequence RemoteConfig::LoadDocument(Kind kind) {
    const bool game = kind == Kind::Game;
    const char* label = game ? "per-game" : "main";
    ConfigDocumentStatus& status = game ? gameDocument : mainDocument;
    status = {};
    const std::string url = game ? setup.gameDocumentUrl : setup.mainDocumentUrl;
    bool filled = false;
    if (!Network::Reachable()) {
        status.fetchNote = "offline";
    } else if (url.empty()) {
        status.fetchNote = "no server set";
    } else {
        status.url = url;
        const std::shared_ptr<const WebRequest> request = WebAccess::Get(url, documentLimits);
        // Each wait is bounded by the request's own limits.
        while (!request->done())
            co_await NextFrame{};
        const WebResult& r = request->result();
        if (!r.ok) {
            status.fetchNote = r.error;
            Log::Warning("Config: the " + std::string(label) + " document could not be fetched from " + url +
                         " (" + r.error + "); reading the built-in copy");
        } else {
            ConfigTree& doc = game ? documents_->game : documents_->main;
            const ConfigParse parsed = doc.Parse(r.body);
            if (parsed.wellFormed) {
                status.source = ConfigSource::Remote;
                filled = true;
            } else {
                doc.Clear();
                status.fetchNote = "not well-formed XML: " + parsed.description;
                Log::Warning("Config: the " + std::string(label) + " document from " + url +
                             " is not well-formed XML (" + parsed.description + " at byte " +
                             std::to_string(parsed.offset) + "); reading the built-in copy");
            }
        }
    }
    if (!filled) LoadBuiltin(kind);
    if (game) {
        ReadGameDocument();
        StartSequence(LoadDocument(Kind::Main));
    } else {
        ReadMainDocument();
        CloseStartup();
    }
}

void RemoteConfig::LoadBuiltin(Kind kind) {
    const bool game = kind == Kind::Game;
    ConfigDocumentStatus& status = game ? gameDocument : mainDocument;
    status.source = ConfigSource::Builtin;
    ConfigTree& doc = game ? documents_->game : documents_->main;
    doc.Clear();
    std::string& name = game ? setup.gameDocumentName : setup.mainDocumentName;
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".xml") == 0) name.resize(name.size() - 4);
    if (!WebAccess::IsPlainFileName(name)) {
        Log::Error("Exception : \"" + name + "\" is not the name of a built-in resource");
        return;
    }
    const std::string path = "config/" + name + ".xml";
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Exception : the built-in resource " + path + " was not found");
        return;
    }
    const ConfigParse parsed = doc.Parse(*text);
    if (!parsed.wellFormed) {
        // The reader then runs on what the document holds.
        Log::Error("Xml Exception : " + parsed.description + " at byte " + std::to_string(parsed.offset) +
                   " of " + path);
    }
}

bool RemoteConfig::ReadGameDocumentText(std::string_view xml) {
    if (!documents_) documents_ = std::make_shared<Documents>();
    gameDocument = {};
    gameDocument.source = ConfigSource::Builtin;
    const bool parsed = documents_->game.Parse(xml).wellFormed;
    ReadGameDocument();
    return parsed && gameDocument.complete;
}

bool RemoteConfig::ReadMainDocumentText(std::string_view xml) {
    if (!documents_) documents_ = std::make_shared<Documents>();
    mainDocument = {};
    mainDocument.source = ConfigSource::Builtin;
    const bool parsed = documents_->main.Parse(xml).wellFormed;
    ReadMainDocument();
    CloseStartup();
    return parsed && mainDocument.complete;
}

ConfigReadContext RemoteConfig::ReadContext(Kind kind) const {
    const bool game = kind == Kind::Game;
    ConfigReadContext c;
    c.baseUrl = DocumentBase(game ? gameDocument : mainDocument, setup, game);
    c.portrait = setup.gameOrientation == GameOrientation::Portrait;
    c.categoryName = GameCategoryName(setup.gameCategory);
    c.identifier = Application::identifier();
    c.gameMenuAd = gameMenuAd;
    c.gameMoreGames = gameMoreGames;
    return c;
}

void RemoteConfig::ReadGameDocument() {
    const GameConfigReading reading = ReadGameConfig(documents_->game, ReadContext(Kind::Game),
                                                     [this](ConfigStep step, const GameConfigItems& items) {
                                                         Take(items);
                                                         Act(step, std::nullopt);
                                                     });
    Take(reading.items);
    gameDocument.stoppedAt = reading.stoppedAt;
    // The first requests used the ads layer's own delay; every later one uses the document's.
    if (reading.complete) ConfigEvents::adDelayRead(adToAdDelay);
    gameDocument.complete = reading.complete;
    LogReading("per-game", gameDocument, reading.log);
}

void RemoteConfig::ReadMainDocument() {
    const MainConfigReading reading = ReadMainConfig(documents_->main, ReadContext(Kind::Main),
                                                     [this](ConfigStep step, const MainConfigItems& items) {
                                                         Take(items);
                                                         Act(step, items.pushAppId);
                                                     });
    Take(reading.items);
    mainDocument.stoppedAt = reading.stoppedAt;
    mainDocument.complete = reading.complete;
    LogReading("main", mainDocument, reading.log);
}

void RemoteConfig::LogReading(const char* label, ConfigDocumentStatus& status,
                              const std::vector<ConfigLogLine>& lines) {
    for (const ConfigLogLine& line : lines)
        line.warning ? Log::Warning(line.text) : Log::Debug(line.text);
    status.readAt = Time::realtimeSinceStartup();
    Log::Info("Config: " + std::string(label) + " document read from the " +
              std::string(status.source == ConfigSource::Remote ? "server" : "built-in copy") +
              (status.complete ? "" : " (incomplete)"));
}

void RemoteConfig::Act(ConfigStep step, const std::optional<std::string>& readPushAppId) {
    switch (step) {
    case ConfigStep::MenuAdRead:
        ConfigEvents::ChooseMenuAd(*this);
        break;
    case ConfigStep::AdOrdersRead:
        ConfigEvents::adOrdersRead();
        break;
    case ConfigStep::MoreGamesRead:
        ConfigEvents::DownloadMoreGames(*this);
        break;
    case ConfigStep::PushIdRead:
        if (!readPushAppId) break;
        pushAppId = *readPushAppId;
        if (!pushAppId.empty()) ConfigEvents::InitPushService(pushAppId);
        break;
    }
}

void RemoteConfig::TakeMenuAd(const MenuAdItems& m) {
    if (m.pictureUrls) menuAdPictureUrls = *m.pictureUrls;
    if (m.version) menuAdVersion = *m.version;
    if (m.storeLinks) menuAdStoreLinks = *m.storeLinks;
}

void RemoteConfig::TakeMoreGames(const MoreGamesItems& m) {
    if (m.version) moreGamesVersion = *m.version;
    if (m.pictureUrls) moreGamesPictureUrls = *m.pictureUrls;
    if (m.storeLinks) moreGamesStoreLinks = *m.storeLinks;
}

void RemoteConfig::Take(const GameConfigItems& g) {
    Put(liveVersion, g.liveVersion);
    Put(interstitialRotationWanted, g.rotationWanted);
    Put(gameMenuAd, g.menuAd);
    TakeMenuAd(g.menuAdLists);
    Put(interstitialPages, g.interstitialPages);
    Put(interstitialOrder, g.interstitialOrder);
    Put(rewardVideoOrder, g.rewardVideoOrder);
    Put(gameMoreGames, g.moreGames);
    TakeMoreGames(g.moreGamesLists);
    Put(ratePromptOn, g.ratePrompt);
    Put(sharePromptOn, g.sharePrompt);
    Put(rateLevels, g.rateLevels);
    Put(rateText, g.rateText);
    Put(rateReward, g.rateReward);
    Put(shareLevels, g.shareLevels);
    Put(shareText, g.shareText);
    Put(shareReward, g.shareReward);
    Put(adToAdDelay, g.adToAdDelay);
    Put(gameOverAdDelay, g.gameOverAdDelay);
    Put(levelFailedAdDelay, g.levelFailedAdDelay);
}

void RemoteConfig::Take(const MainConfigItems& m) {
    Put(mainMenuAd, m.menuAd);
    TakeMenuAd(m.menuAdLists);
    Put(menuAdDisabledGames, m.menuAdDisabledGames);
    Put(promoCodesOn, m.promoCodesOn);
    Put(promoCodes, m.promoCodes);
    Put(promoRewards, m.promoRewards);
    Put(mainMoreGames, m.moreGames);
    Put(moreGamesDisabledGames, m.moreGamesDisabledGames);
    TakeMoreGames(m.moreGamesLists);
}

std::vector<std::string> RemoteConfig::MainDocumentGameNames() const {
    if (!documents_) return {};
    const std::optional<std::string> names = documents_->main.Attribute("minimoregames", "gamenames");
    if (!names) return {};
    return Forms::CommaList(*names);
}

// The closing steps of the start-up, once the main document has been read.
void RemoteConfig::CloseStartup() {
    if (!mainDocument.complete) {
        // What was read stands; the menu comes without a menu ad.
        LoadNextScene();
        return;
    }
    if (Contains(menuAdDisabledGames, Application::identifier()) || menuAdPictureUrl.empty()) {
        LoadNextScene();
        return;
    }
    ConfigEvents::MenuAdStep(*this);
}

void RemoteConfig::LoadNextScene() {
    if (startupEnded_) return;
    startupEnded_ = true;
    ConfigEvents::startupEnded();
    if (!ConfigEvents::menuDue(kMenuDelay)) Log::Error("Config: no ads hub to load the menu");
}

void RemoteConfig::ResetStatics() {
    liveVersion.clear();
    adToAdDelay = gameOverAdDelay = levelFailedAdDelay = 0.0f;
    menuAdVersion.clear();
    menuAdDisabledGames.clear();
    moreGamesDisabledGames.clear();
    moreGamesVersion.clear();
    gameDocument = {};
    mainDocument = {};
    documentLimits = WebLimits::Document();
    published_ = nullptr;
}
