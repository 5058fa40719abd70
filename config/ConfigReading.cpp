#include "config/ConfigReading.h"

#include <algorithm>
#include <type_traits>

#include "config/ConfigValueForms.h"
#include "platform/io/Digits.h"
#include "platform/log/Excerpt.h"

namespace Forms = ConfigValueForms;

namespace {
// Takes the items of one document in turn; Stop records the first that is missing or unreadable.
// A warning quotes a value only as a short printable excerpt: a document's text never makes a
// line of its own in the log, nor a line of any length.
template <typename Items> class Reader {
  public:
    Reader(const ConfigTree& tree, const char* label, const ConfigReadContext& readContext,
           ConfigReadingOf<Items>& out)
        : context(readContext), tree_(tree), label_(label), out_(out) {}

    const ConfigReadContext& context;

    // The attribute's text, or nullopt when the element or the attribute is absent.
    std::optional<std::string> Text(const char* element, const char* attribute) {
        std::optional<std::string> a = tree_.Attribute(element, attribute);
        if (!a) Stop(element, attribute, "is missing");
        return a;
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
    // Each reader of a number below returns false when the reading stops (the value is missing or
    // does not read); a value out of its range leaves *out empty with a warning and goes on.
    bool Numbers(const char* element, const char* attribute, ConfigRanges::Range<int> range,
                 std::optional<std::vector<int>>* out) {
        const auto t = Text(element, attribute);
        if (!t) return false;
        auto v = Forms::UnderscoreNumbers(*t);
        if (!v) {
            Stop(element, attribute, "is not a list of whole numbers (\"" + Excerpt(*t) + "\")");
            return false;
        }
        for (const int n : *v)
            if (!range.Holds(n)) return OutOfRange(element, attribute, *t, range);
        *out = std::move(v);
        return true;
    }
    bool Integer(const char* element, const char* attribute, ConfigRanges::Range<int> range,
                 std::optional<int>* out) {
        const auto t = Text(element, attribute);
        if (!t) return false;
        const auto v = Digits::ParseInt(*t);
        if (!v) {
            Stop(element, attribute, "is not a whole number (\"" + Excerpt(*t) + "\")");
            return false;
        }
        if (!range.Holds(*v)) return OutOfRange(element, attribute, *t, range);
        *out = v;
        return true;
    }
    bool Decimal(const char* element, const char* attribute, ConfigRanges::Range<float> range,
                 std::optional<float>* out) {
        const auto t = Text(element, attribute);
        if (!t) return false;
        const auto v = Digits::ParseDecimal(*t);
        if (!v) {
            Stop(element, attribute, "is not a number (\"" + Excerpt(*t) + "\")");
            return false;
        }
        if (!range.Holds(*v)) return OutOfRange(element, attribute, *t, range);
        *out = v;
        return true;
    }
    template <typename T>
    bool OutOfRange(const char* element, const char* attribute, const std::string& text,
                    ConfigRanges::Range<T> range) {
        const auto end = [](T v) {
            std::string s = std::to_string(v);
            if constexpr (std::is_floating_point_v<T>) s = s.substr(0, s.find('.'));
            return s;
        };
        Warn(std::string(label_) + " document: " + element + "/" + attribute + " \"" + Excerpt(text) +
             "\" is outside " + end(range.low) + " to " + end(range.high) + "; the built-in value stays");
        return true;
    }
    // Picture addresses relative to the document's own.
    std::optional<std::vector<std::string>> Pictures(const char* element, const char* attribute) {
        auto list = List(element, attribute);
        if (list)
            for (std::string& p : *list)
                p = Forms::ResolveAgainst(context.baseUrl, p);
        return list;
    }
    void Stop(const char* element, const char* attribute, const std::string& why) {
        out_.stoppedAt = std::string(element) + "/" + attribute;
        Warn(std::string(label_) + " document: " + out_.stoppedAt + " " + why + "; its reading stops there");
    }
    void Warn(const std::string& text) { out_.log.push_back({true, "Config: " + text}); }
    void Say(const std::string& text) { out_.log.push_back({false, text}); }

  private:
    const ConfigTree& tree_;
    const char* label_;
    ConfigReadingOf<Items>& out_;
};

template <typename Items> using StepsOf = std::function<void(ConfigStep, const Items&)>;

template <typename Items> void Tell(const StepsOf<Items>& steps, ConfigStep step, const Items& items) {
    if (steps) steps(step, items);
}

// menuad: pictures for the orientation, version and links.
template <typename Items> bool ReadMenuAd(Reader<Items>& r, Items& items, const StepsOf<Items>& steps) {
    MenuAdItems& m = items.menuAdLists;
    m.pictureUrls = r.Pictures("menuad", r.context.portrait ? "menuadimglink_port" : "menuadimglink_land");
    if (!m.pictureUrls) return false;
    m.version = r.Text("menuad", "menuadversion");
    if (!m.version) return false;
    const auto links = r.List("menuad", "imglinkto");
    if (!links) return false;
    const size_t pictures = m.pictureUrls->size();
    if (links->size() < pictures) {
        r.Stop("menuad", "imglinkto",
               "has " + std::to_string(links->size()) + " links for " + std::to_string(pictures) +
                   " pictures");
        return false;
    }
    std::vector<std::string> cut(pictures);
    for (size_t i = 0; i < pictures; ++i)
        cut[i] = Forms::BeforeFirstUnderscore((*links)[i]);
    m.storeLinks = std::move(cut);
    Tell(steps, ConfigStep::MenuAdRead, items);
    return true;
}

// minimoregames: version, pictures and links.
template <typename Items>
bool ReadMoreGamesLists(Reader<Items>& r, Items& items, const StepsOf<Items>& steps) {
    MoreGamesItems& m = items.moreGamesLists;
    m.version = r.Text("minimoregames", "minimoregamesversion");
    if (!m.version) return false;
    m.pictureUrls = r.Pictures("minimoregames", "imglinks");
    if (!m.pictureUrls) return false;
    m.storeLinks = r.List("minimoregames", "imglinksto");
    if (!m.storeLinks) return false;
    Tell(steps, ConfigStep::MoreGamesRead, items);
    return true;
}

bool ReadGameItems(Reader<GameConfigItems>& r, GameConfigItems& g, const GameConfigSteps& steps) {
    if (!(g.liveVersion = r.Text("update", "appver"))) return false;
    if (!(g.rotationWanted = r.Flag("adrotation", "isneed"))) return false;
    if (!(g.menuAd = r.Flag("menuad", "isneed"))) return false;
    if (*g.menuAd && !ReadMenuAd(r, g, steps)) return false;
    if (!r.Numbers("adcanshow", "showpages", ConfigRanges::kPage, &g.interstitialPages)) return false;
    // Both orders are read as text, then converted together.
    const auto interstitialText = r.Text("adrotation", "adrotationorder_interstitial");
    if (!interstitialText) return false;
    const auto rewardText = r.Text("adrotation", "adrotationorder_rewardvideo");
    if (!rewardText) return false;
    auto interstitial = Forms::DigitString(*interstitialText);
    if (!interstitial) {
        r.Stop("adrotation", "adrotationorder_interstitial", "has no network digit");
        return false;
    }
    auto reward = Forms::DigitString(*rewardText);
    if (!reward) {
        r.Stop("adrotation", "adrotationorder_rewardvideo", "has no network digit");
        return false;
    }
    // Only the networks there are: an order naming another keeps the built-in orders, both.
    const auto networksOnly = [](const std::vector<int>& order) {
        return std::all_of(order.begin(), order.end(), [](int n) { return ConfigRanges::kNetwork.Holds(n); });
    };
    if (!networksOnly(*interstitial)) {
        r.OutOfRange("adrotation", "adrotationorder_interstitial", *interstitialText, ConfigRanges::kNetwork);
    } else if (!networksOnly(*reward)) {
        r.OutOfRange("adrotation", "adrotationorder_rewardvideo", *rewardText, ConfigRanges::kNetwork);
    } else {
        g.interstitialOrder = std::move(interstitial);
        g.rewardVideoOrder = std::move(reward);
    }
    Tell(steps, ConfigStep::AdOrdersRead, g);
    if (!(g.moreGames = r.Flag("minimoregames", "isneed"))) return false;
    if (*g.moreGames && !ReadMoreGamesLists(r, g, steps)) return false;
    if (!(g.ratePrompt = r.Flag("popup_rate", "isneed"))) return false;
    if (!(g.sharePrompt = r.Flag("popup_share", "isneed"))) return false;
    if (*g.ratePrompt) {
        if (!r.Numbers("popup_rate", "ratelevels", ConfigRanges::kGamesPlayed, &g.rateLevels)) return false;
        if (!(g.rateText = r.Text("popup_rate", "ratetext"))) return false;
        if (!r.Integer("popup_rate", "raterreward", ConfigRanges::kReward, &g.rateReward)) return false;
    }
    if (*g.sharePrompt) {
        if (!r.Numbers("popup_share", "sharelevels", ConfigRanges::kGamesPlayed, &g.shareLevels))
            return false;
        if (!(g.shareText = r.Text("popup_share", "sharetext"))) return false;
        if (!r.Integer("popup_share", "sharereward", ConfigRanges::kReward, &g.shareReward)) return false;
    }
    if (!r.Decimal("addelay", "adtoaddelay", ConfigRanges::kDelay, &g.adToAdDelay)) return false;
    if (!r.Decimal("addelay", "addelay_lc", ConfigRanges::kDelay, &g.gameOverAdDelay)) return false;
    if (!r.Decimal("addelay", "addelay_lf", ConfigRanges::kDelay, &g.levelFailedAdDelay)) return false;
    return true;
}

bool ReadMainItems(Reader<MainConfigItems>& r, MainConfigItems& m, const MainConfigSteps& steps) {
    const ConfigReadContext& c = r.context;
    if (!c.gameMenuAd) {
        if (!(m.menuAd = r.Flag("menuad", "isneed"))) return false;
        if (*m.menuAd && !ReadMenuAd(r, m, steps)) return false;
    }
    if (!(m.menuAdDisabledGames = r.List("menuad", "menuaddisabledgames"))) return false;
    if (!(m.promoCodesOn = r.Flag("promocode", "isneed"))) return false;
    const std::string pushAttribute = "OneSignalId_" + c.categoryName;
    if (!(m.pushAppId = r.Text("OneSignalIds", pushAttribute.c_str()))) return false;
    Tell(steps, ConfigStep::PushIdRead, m);
    if (*m.promoCodesOn) {
        if (!(m.promoCodes = r.List("promocode", "promocodes"))) return false;
        if (!(m.promoRewards = r.List("promocode", "promorewards"))) return false;
    }
    if (!c.gameMoreGames) {
        if (!(m.moreGames = r.Flag("minimoregames", "isneed"))) return false;
        if (*m.moreGames) {
            if (!(m.moreGamesDisabledGames = r.List("minimoregames", "mmgdisabledgames"))) return false;
            const auto& off = *m.moreGamesDisabledGames;
            if (std::find(off.begin(), off.end(), c.identifier) != off.end()) {
                r.Say("MMG DISABLES FOR THIS GAME");
            } else if (!ReadMoreGamesLists(r, m, steps)) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

GameConfigReading ReadGameConfig(const ConfigTree& tree, const ConfigReadContext& context,
                                 const GameConfigSteps& steps) {
    GameConfigReading out;
    Reader<GameConfigItems> r(tree, "per-game", context, out);
    out.complete = ReadGameItems(r, out.items, steps);
    return out;
}

MainConfigReading ReadMainConfig(const ConfigTree& tree, const ConfigReadContext& context,
                                 const MainConfigSteps& steps) {
    MainConfigReading out;
    Reader<MainConfigItems> r(tree, "main", context, out);
    out.complete = ReadMainItems(r, out.items, steps);
    return out;
}
