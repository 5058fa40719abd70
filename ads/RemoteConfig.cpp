#include "ads/RemoteConfig.h"

#include <pugixml.hpp>

#include <algorithm>

#include "ads/AdsHub.h"
#include "ads/ConfigHooks.h"
#include "ads/ConfigValueForms.h"
#include "ads/Network.h"
#include "effects/Digits.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/net/WebAccess.h"

namespace Forms = ConfigValueForms;

namespace {
// The reset is registered as a side effect of initialising this constant; Awake names it so that
// it counts as used.
const bool kRegistered = [] {
    RegisterProcessReset(RemoteConfig::ResetStatics);
    return true;
}();

constexpr const char* kRoot = "myadscontroler";
// After the main document has been read, the menu follows this much later (game clock).
constexpr float kMenuDelay = 0.25f;

// The address a document's relative picture addresses start from: where it was fetched, else
// where it would have been fetched (a built-in copy mirrors the server's).
std::string DocumentBase(const ConfigDocumentStatus& status, bool game) {
    // The address is noted as soon as a request goes out, so it also serves when the fetch fails
    // and the built-in copy is read.
    if (!status.url.empty()) return status.url;
    const AdsHub* hub = AdsHub::Get();
    if (!hub) return {};
    return game ? hub->gameDocumentUrl : hub->mainDocumentUrl;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

std::string_view GameCategoryName(GameCategory category) {
    // There is no default case, so a compiler can warn when a new category lacks a name; the
    // return after the switch covers values outside the enum.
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
    pugi::xml_document game;
    pugi::xml_document main;
};

// Takes the required items of one document in turn. The first missing or unreadable one stops
// the reading: it is logged by name, and nothing after it is read.
class RemoteConfig::Reader {
  public:
    Reader(const pugi::xml_document& doc, ConfigDocumentStatus& status, const char* label,
           std::string baseUrl)
        : baseUrl(std::move(baseUrl)), root_(doc.child(kRoot)), status_(status), label_(label) {}

    // Relative picture addresses are taken from here: the document's own address.
    const std::string baseUrl;

    // The attribute's text, or nullopt when the element or the attribute is absent.
    std::optional<std::string> Text(const char* element, const char* attribute) {
        const pugi::xml_attribute a = root_.child(element).attribute(attribute);
        if (!a) {
            Stop(element, attribute, "is missing");
            return std::nullopt;
        }
        return std::string(a.value());
    }
    std::optional<bool> Flag(const char* element, const char* attribute) {
        const auto t = Text(element, attribute);
        if (!t) return std::nullopt;
        return Forms::Flag(*t);
    }
    std::optional<std::vector<std::string>> List(const char* element, const char* attribute) {
        const auto t = Text(element, attribute);
        if (!t) return std::nullopt;
        return Forms::CommaList(*t);
    }
    std::optional<std::vector<int>> Numbers(const char* element, const char* attribute) {
        const auto t = Text(element, attribute);
        if (!t) return std::nullopt;
        auto v = Forms::UnderscoreNumbers(*t);
        if (!v) Stop(element, attribute, "is not a list of whole numbers (\"" + *t + "\")");
        return v;
    }
    std::optional<int> Integer(const char* element, const char* attribute) {
        const auto t = Text(element, attribute);
        if (!t) return std::nullopt;
        auto v = Digits::ParseInt(*t);
        if (!v) Stop(element, attribute, "is not a whole number (\"" + *t + "\")");
        return v;
    }
    std::optional<float> Decimal(const char* element, const char* attribute) {
        const auto t = Text(element, attribute);
        if (!t) return std::nullopt;
        auto v = Digits::ParseDecimal(*t);
        if (!v) Stop(element, attribute, "is not a number (\"" + *t + "\")");
        return v;
    }
    void Stop(const char* element, const char* attribute, const std::string& why) {
        status_.stoppedAt = std::string(element) + "/" + attribute;
        Log::Warning("Config: " + std::string(label_) + " document: " + status_.stoppedAt + " " + why +
                     "; its reading stops there");
    }

  private:
    pugi::xml_node root_;
    ConfigDocumentStatus& status_;
    const char* label_;
};

RemoteConfig* RemoteConfig::Get() {
    if (!published_) published_ = FindObjectOfType<RemoteConfig>(true);
    return published_;
}

void RemoteConfig::Awake() {
    (void)kRegistered;
    // Get may have published this very object before its Awake ran. The second test lets that one
    // carry on, and only a real duplicate is destroyed.
    if (published_ && published_ != this) {
        // Exactly one holder: it keeps what it read for the whole run.
        GameObject::Destroy(gameObject());
        return;
    }
    published_ = this;
    // A tree made earlier by one of the text-reading methods is kept.
    if (!documents_) documents_ = std::make_shared<Documents>();
    DontDestroyOnLoad(gameObject());
}

void RemoteConfig::Start() {
    // A duplicate that Awake has given up must not start a second load.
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
    AdsHub* hub = AdsHub::Get();
    const std::string url = hub ? (game ? hub->gameDocumentUrl : hub->mainDocumentUrl) : std::string();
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
            pugi::xml_document& doc = game ? documents_->game : documents_->main;
            doc.reset();
            const pugi::xml_parse_result parsed = doc.load_buffer(r.body.data(), r.body.size());
            if (parsed) {
                status.source = ConfigSource::Remote;
                filled = true;
            } else {
                doc.reset();
                status.fetchNote = std::string("not well-formed XML: ") + parsed.description();
                Log::Warning("Config: the " + std::string(label) + " document from " + url +
                             " is not well-formed XML (" + parsed.description() + " at byte " +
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
    pugi::xml_document& doc = game ? documents_->game : documents_->main;
    doc.reset();
    AdsHub* hub = AdsHub::Get();
    if (!hub) {
        Log::Error("Exception : no ads hub holds the name of the built-in copy");
        return;
    }
    std::string& name = game ? hub->gameDocumentName : hub->mainDocumentName;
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
    const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
        // The reader then runs on what the document holds.
        Log::Error("Xml Exception : " + std::string(parsed.description()) + " at byte " +
                   std::to_string(parsed.offset) + " of " + path);
    }
}

bool RemoteConfig::ReadGameDocumentText(std::string_view xml) {
    if (!documents_) documents_ = std::make_shared<Documents>();
    gameDocument = {};
    gameDocument.source = ConfigSource::Builtin;
    documents_->game.reset();
    const bool parsed = documents_->game.load_buffer(xml.data(), xml.size());
    ReadGameDocument();
    return parsed && gameDocument.complete;
}

bool RemoteConfig::ReadMainDocumentText(std::string_view xml) {
    if (!documents_) documents_ = std::make_shared<Documents>();
    mainDocument = {};
    mainDocument.source = ConfigSource::Builtin;
    documents_->main.reset();
    const bool parsed = documents_->main.load_buffer(xml.data(), xml.size());
    ReadMainDocument();
    CloseStartup();
    return parsed && mainDocument.complete;
}

void RemoteConfig::ReadGameDocument() {
    Reader r(documents_->game, gameDocument, "per-game", DocumentBase(gameDocument, true));
    gameDocument.complete = ReadGameItems(r);
    gameDocument.readAt = Time::realtimeSinceStartup();
    Log::Info("Config: per-game document read from the " +
              std::string(gameDocument.source == ConfigSource::Remote ? "server" : "built-in copy") +
              (gameDocument.complete ? "" : " (incomplete)"));
}

// menuad: pictures for the orientation, version and links; then the menu ad is chosen.
bool RemoteConfig::ReadMenuAd(Reader& r) {
    const AdsHub* hub = AdsHub::Get();
    const bool portrait = !hub || hub->gameOrientation == GameOrientation::Portrait;
    const auto pictures = r.List("menuad", portrait ? "menuadimglink_port" : "menuadimglink_land");
    if (!pictures) return false;
    menuAdPictureUrls.clear();
    for (const std::string& p : *pictures)
        menuAdPictureUrls.push_back(Forms::ResolveAgainst(r.baseUrl, p));
    const auto version = r.Text("menuad", "menuadversion");
    if (!version) return false;
    menuAdVersion = *version;
    const auto links = r.List("menuad", "imglinkto");
    if (!links) return false;
    if (links->size() < menuAdPictureUrls.size()) {
        r.Stop("menuad", "imglinkto",
               "has " + std::to_string(links->size()) + " links for " +
                   std::to_string(menuAdPictureUrls.size()) + " pictures");
        return false;
    }
    menuAdStoreLinks.assign(menuAdPictureUrls.size(), std::string());
    for (size_t i = 0; i < menuAdPictureUrls.size(); ++i)
        menuAdStoreLinks[i] = Forms::BeforeFirstUnderscore((*links)[i]);
    ConfigHooks::ChooseMenuAd(*this);
    return true;
}

// minimoregames: version, pictures and links; then the strip is built.
bool RemoteConfig::ReadMoreGamesLists(Reader& r) {
    const auto version = r.Text("minimoregames", "minimoregamesversion");
    if (!version) return false;
    moreGamesVersion = *version;
    const auto pictures = r.List("minimoregames", "imglinks");
    if (!pictures) return false;
    moreGamesPictureUrls.clear();
    for (const std::string& p : *pictures)
        moreGamesPictureUrls.push_back(Forms::ResolveAgainst(r.baseUrl, p));
    const auto links = r.List("minimoregames", "imglinksto");
    if (!links) return false;
    moreGamesStoreLinks = *links;
    ConfigHooks::DownloadMoreGames(*this);
    return true;
}

bool RemoteConfig::ReadGameItems(Reader& r) {
    const auto appVersion = r.Text("update", "appver");
    if (!appVersion) return false;
    liveVersion = *appVersion;
    const auto rotation = r.Flag("adrotation", "isneed");
    if (!rotation) return false;
    interstitialRotationWanted = *rotation;
    const auto menuAd = r.Flag("menuad", "isneed");
    if (!menuAd) return false;
    gameMenuAd = *menuAd;
    if (gameMenuAd && !ReadMenuAd(r)) return false;
    const auto pages = r.Numbers("adcanshow", "showpages");
    if (!pages) return false;
    interstitialPages = *pages;
    // Both orders are read as text, then converted together.
    const auto interstitialText = r.Text("adrotation", "adrotationorder_interstitial");
    if (!interstitialText) return false;
    const auto rewardText = r.Text("adrotation", "adrotationorder_rewardvideo");
    if (!rewardText) return false;
    const auto interstitial = Forms::DigitString(*interstitialText);
    if (!interstitial) {
        r.Stop("adrotation", "adrotationorder_interstitial", "has no network digit");
        return false;
    }
    const auto reward = Forms::DigitString(*rewardText);
    if (!reward) {
        r.Stop("adrotation", "adrotationorder_rewardvideo", "has no network digit");
        return false;
    }
    interstitialOrder = *interstitial;
    rewardVideoOrder = *reward;
    if (AdsHub* hub = AdsHub::Get()) {
        hub->RequestInterstitial();
        hub->RequestRewardVideo();
    }
    const auto moreGames = r.Flag("minimoregames", "isneed");
    if (!moreGames) return false;
    gameMoreGames = *moreGames;
    if (gameMoreGames && !ReadMoreGamesLists(r)) return false;
    const auto rate = r.Flag("popup_rate", "isneed");
    if (!rate) return false;
    ratePromptOn = *rate;
    const auto share = r.Flag("popup_share", "isneed");
    if (!share) return false;
    sharePromptOn = *share;
    if (ratePromptOn) {
        const auto levels = r.Numbers("popup_rate", "ratelevels");
        if (!levels) return false;
        rateLevels = *levels;
        const auto text = r.Text("popup_rate", "ratetext");
        if (!text) return false;
        rateText = *text;
        const auto reward = r.Integer("popup_rate", "raterreward");
        if (!reward) return false;
        rateReward = *reward;
    }
    if (sharePromptOn) {
        const auto levels = r.Numbers("popup_share", "sharelevels");
        if (!levels) return false;
        shareLevels = *levels;
        const auto text = r.Text("popup_share", "sharetext");
        if (!text) return false;
        shareText = *text;
        const auto reward = r.Integer("popup_share", "sharereward");
        if (!reward) return false;
        shareReward = *reward;
    }
    const auto adToAd = r.Decimal("addelay", "adtoaddelay");
    if (!adToAd) return false;
    adToAdDelay = *adToAd;
    const auto gameOver = r.Decimal("addelay", "addelay_lc");
    if (!gameOver) return false;
    gameOverAdDelay = *gameOver;
    const auto levelFailed = r.Decimal("addelay", "addelay_lf");
    if (!levelFailed) return false;
    levelFailedAdDelay = *levelFailed;
    // The first requests above used the hub's own delay; every later one uses the document's.
    if (AdsHub* hub = AdsHub::Get()) hub->interstitialDelay = adToAdDelay;
    return true;
}

void RemoteConfig::ReadMainDocument() {
    Reader r(documents_->main, mainDocument, "main", DocumentBase(mainDocument, false));
    mainDocument.complete = ReadMainItems(r);
    mainDocument.readAt = Time::realtimeSinceStartup();
    Log::Info("Config: main document read from the " +
              std::string(mainDocument.source == ConfigSource::Remote ? "server" : "built-in copy") +
              (mainDocument.complete ? "" : " (incomplete)"));
}

bool RemoteConfig::ReadMainItems(Reader& r) {
    // The per-game document's menu ad wins: the main one is then not read at all.
    if (!gameMenuAd) {
        const auto menuAd = r.Flag("menuad", "isneed");
        if (!menuAd) return false;
        mainMenuAd = *menuAd;
        if (mainMenuAd && !ReadMenuAd(r)) return false;
    }
    const auto disabled = r.List("menuad", "menuaddisabledgames");
    if (!disabled) return false;
    menuAdDisabledGames = *disabled;
    const auto promo = r.Flag("promocode", "isneed");
    if (!promo) return false;
    promoCodesOn = *promo;
    const std::string pushAttribute =
        "OneSignalId_" +
        std::string(GameCategoryName(AdsHub::Get() ? AdsHub::Get()->gameCategory : GameCategory::Other));
    const auto pushId = r.Text("OneSignalIds", pushAttribute.c_str());
    if (!pushId) return false;
    if (AdsHub* hub = AdsHub::Get()) hub->pushAppId = *pushId;
    if (!pushId->empty()) ConfigHooks::InitPushService(*pushId);
    if (promoCodesOn) {
        const auto codes = r.List("promocode", "promocodes");
        if (!codes) return false;
        promoCodes = *codes;
        const auto rewards = r.List("promocode", "promorewards");
        if (!rewards) return false;
        promoRewards = *rewards;
    }
    // The per-game document's strip wins likewise.
    if (!gameMoreGames) {
        const auto strip = r.Flag("minimoregames", "isneed");
        if (!strip) return false;
        mainMoreGames = *strip;
        if (mainMoreGames) {
            const auto off = r.List("minimoregames", "mmgdisabledgames");
            if (!off) return false;
            moreGamesDisabledGames = *off;
            if (Contains(moreGamesDisabledGames, Application::identifier())) {
                Log::Info("MMG DISABLES FOR THIS GAME");
            } else if (!ReadMoreGamesLists(r)) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::string> RemoteConfig::MainDocumentGameNames() const {
    if (!documents_) return {};
    const pugi::xml_attribute names =
        documents_->main.child(kRoot).child("minimoregames").attribute("gamenames");
    if (!names) return {};
    return Forms::CommaList(names.value());
}

// The closing steps of the start-up, once the main document has been read.
void RemoteConfig::CloseStartup() {
    if (!mainDocument.complete) {
        // What was read stands; the menu comes without a menu ad.
        LoadNextScene();
        return;
    }
    // The disabled list needs the whole identifier: an entry "com.a.game" does not switch off
    // "com.a.game2". The address tested here is the single menuAdPictureUrl, not the list that
    // Take fills.
    if (Contains(menuAdDisabledGames, Application::identifier()) || menuAdPictureUrl.empty()) {
        LoadNextScene();
        return;
    }
    // From here the hook takes over, and the menu waits until LoadNextScene is called from
    // elsewhere.
    ConfigHooks::MenuAdStep(*this);
}

void RemoteConfig::LoadNextScene() {
    // CloseStartup and several paths of the menu ad view can all get here; the first call wins, so
    // the menu is asked for once.
    if (startupEnded_) return;
    // Set before the hook runs, so a call coming back from it returns at once.
    startupEnded_ = true;
    ConfigHooks::HideMenuAdView();
    if (AdsHub* hub = AdsHub::Get())
        hub->LoadMenuAfter(kMenuDelay);
    else
        Log::Error("Config: no ads hub to load the menu");
}

// These fields are static and outlive the object, so without this a new run in the same process
// would start with the previous run's values.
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
    // Only the pointer is dropped, the object is not destroyed; the next Get searches again.
    published_ = nullptr;
}
