#include "popups/SocialFollowPopup.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsHub.h"
#include "platform/app/Application.h"
#include "platform/services/Toast.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "popups/PopupsHub.h"
#include "promotion/StorePages.h"
#include "services/StringFile.h"
#include "tests/gameplay/GameSceneFixture.h"
#include "tests/platform/app/TempDir.h"
#include "tests/platform/log/LogCapture.h"
#include "tests/support/Wallet.h"

namespace {
using Network = FollowRewards::Network;

// The game scene with an ads hub that knows the four pages and pays 20 gems a follow. Opened
// addresses are recorded instead of reaching a browser.
class SocialFollow : public GameScene {
  protected:
    void SetUp() override {
        tween::Install();
        UiEvents::Install();
        Application::SetOpenURLHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        GameScene::SetUp();
        if (withHub) MakeHub();
        Frames(3);
    }
    void TearDown() override {
        Application::SetOpenURLHook({});
        GameScene::TearDown();
    }
    void MakeHub() {
        GameObject& hub = GameObject::Create("AdsHub");
        hub.AddComponent<AdsHub>();
        SocialPages& pages = hub.AddComponent<StorePages>().socialPages;
        pages.followReward = 20;
        pages.facebookUrl = "https://social.example/fb";
        pages.instagramUrl = "https://social.example/insta";
        pages.youTubeUrl = "http://social.example/yt";
        pages.twitterUrl = "https://social.example/tw";
    }
    static void OpenPopup() {
        PopupsHub::Current()->PressButton("SocialPopup_Open");
        Frames(90); // the fly-in
    }
    static bool Press(const char* control) {
        const bool ok = UiEvents::ClickByName(control);
        Frames(4); // the press feedback's 0.05 s
        return ok;
    }
    static int Balance() { return StoredGems(); }
    static bool Shown(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o && o->activeInHierarchy();
    }

    bool withHub = true;
    std::vector<std::string> opened;
};

TEST_F(SocialFollow, OneNetworkOpensItsPageAndPaysOnceTwoSecondsLater) {
    OpenPopup();
    ASSERT_TRUE(Press("BtnAct_Insta"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://social.example/insta"});
    Frames(110); // 1.9 s after the press
    EXPECT_EQ(Balance(), 0);
    Frames(12);
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(Toast::Showing(), "20 Gems are added Successfully");
    EXPECT_EQ(Prefs::GetString("InstaFollow_SocailSuccess"), "True");
    EXPECT_FALSE(Shown("Btn_InstaFollow"));
    // Closed and opened again, and in the next scene: the button stays away, the others show.
    PopupsHub::Current()->PressButton("Close_SocialPopup");
    World::Get().LoadSceneNow("Game");
    Frames(2);
    OpenPopup();
    EXPECT_FALSE(Shown("Btn_InstaFollow"));
    for (const char* other : {"Btn_FBLike", "Btn_YouTubeSub", "Btn_TwitterFollow"})
        EXPECT_TRUE(Shown(other)) << other;
    ASSERT_TRUE(UiEvents::ClickByName("BtnAct_FbLike"));
    EXPECT_FALSE(UiEvents::ClickByName("BtnAct_Insta"));
}

TEST_F(SocialFollow, TwoQuickPressesPayOnce) {
    OpenPopup();
    ASSERT_TRUE(Press("BtnAct_Twitter"));
    Frames(20);
    ASSERT_TRUE(Press("BtnAct_Twitter"));
    Frames(200);
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(Prefs::HasKey("TwiiterFollow_SocailSuccess"));
}

TEST_F(SocialFollow, AllFourPaidLeaveOnlyTheBackgroundToFlyIn) {
    OpenPopup();
    for (const char* control : {"BtnAct_FbLike", "BtnAct_Insta", "BtnAct_YouTube", "BtnAct_Twitter"})
        ASSERT_TRUE(Press(control)) << control;
    Frames(150);
    EXPECT_EQ(Balance(), 80);
    for (const char* key : {"FbLike_SocailSuccess", "InstaFollow_SocailSuccess",
                            "YouTubeSubscribe_SocailSuccess", "TwiiterFollow_SocailSuccess"})
        EXPECT_EQ(Prefs::GetString(key), "True") << key;
    World::Get().LoadSceneNow("Game");
    Frames(2);
    PopupsHub::Current()->PressButton("SocialPopup_Open");
    Frames(1);
    GameObject& box = *GameObject::Find("Bg_Box");
    EXPECT_LT(box.transform().localScale().x, 0.5f); // growing from zero
    for (const char* holder : {"Btn_FBLike", "Btn_InstaFollow", "Btn_YouTubeSub", "Btn_TwitterFollow"})
        EXPECT_FALSE(Shown(holder)) << holder;
    Frames(60);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(SocialFollow, ClosingThePopupWithinTheTwoSecondsPaysNothing) {
    OpenPopup();
    ASSERT_TRUE(Press("BtnAct_YouTube"));
    EXPECT_EQ(opened, std::vector<std::string>{"http://social.example/yt"});
    PopupsHub::Current()->PressButton("Close_SocialPopup");
    Frames(200);
    EXPECT_EQ(Balance(), 0);
    EXPECT_FALSE(Prefs::HasKey("YouTubeSubscribe_SocailSuccess"));
}

TEST_F(SocialFollow, OnlyWebAddressesAreOpened) {
    SocialPages& pages = StorePages::Current()->socialPages;
    const char* refused[] = {"javascript:alert(1)",
                             "file:///etc/passwd",
                             "intent://details#Intent;end",
                             "xdg-open https://a.example",
                             "https://a.example/\n; rm -rf ~",
                             ""};
    LogCapture log;
    for (const char* url : refused) {
        pages.facebookUrl = url;
        SocialFollowPopup::OpenPage(Network::FbLike);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count("warning"), static_cast<int>(std::size(refused)));
    pages.facebookUrl = "HTTPS://social.example/fb";
    SocialFollowPopup::OpenPage(Network::FbLike);
    EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://social.example/fb"});
}

// A paid network's button goes and the card closes up around the others: no gap where it was.
TEST_F(SocialFollow, ThePopupClosesUpWhenANetworksButtonGoes) {
    OpenPopup();
    const auto centreY = [](const char* name) {
        return GameObject::Find(name)->GetComponent<RectTransform>()->screenRect().center().y;
    };
    const float fb = centreY("Btn_FBLike"), insta = centreY("Btn_InstaFollow"),
                yt = centreY("Btn_YouTubeSub");
    const float height = GameObject::Find("Bg_Box")->GetComponent<RectTransform>()->screenRect().size.y;
    const float step = insta - yt;
    const auto Top = [] {
        return GameObject::Find("Bg_Box")->GetComponent<RectTransform>()->screenRect().max().y;
    };
    const float fbBelowTop = Top() - fb;
    ASSERT_GT(step, 10.0f);
    ASSERT_TRUE(Press("BtnAct_Insta"));
    Frames(130);
    ASSERT_FALSE(Shown("Btn_InstaFollow"));
    const float shrunk = GameObject::Find("Bg_Box")->GetComponent<RectTransform>()->screenRect().size.y;
    EXPECT_NEAR(height - shrunk, step, 1.0f);
    // The next button sits one step under the first, as the paid one did.
    EXPECT_NEAR(centreY("Btn_FBLike") - centreY("Btn_YouTubeSub"), step, 1.0f);
    EXPECT_NEAR(centreY("Btn_YouTubeSub") - centreY("Btn_TwitterFollow"), step, 1.0f);
    // The first button keeps its distance to the card's top.
    EXPECT_NEAR(Top() - centreY("Btn_FBLike"), fbBelowTop, 1.0f);
}

class SocialFollowWithoutHub : public SocialFollow {
  protected:
    void SetUp() override {
        withHub = false;
        SocialFollow::SetUp();
    }
};

TEST_F(SocialFollowWithoutHub, ButtonsOnlyClick) {
    OpenPopup();
    ASSERT_TRUE(Press("BtnAct_FbLike"));
    Frames(200);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Balance(), 0);
    EXPECT_TRUE(Shown("Btn_FBLike"));
}

// Every language names the four buttons four ways (Instagram and Twitter read "FOLLOW" alike once).
TEST(SocialFollowTexts, EveryLanguageGivesTheFourButtonsFourDifferentLabels) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VELDRANO_SOURCE_ASSETS) / "strings")) {
        const StringFileReading r = ReadStringFile(ReadFile(entry.path()));
        ASSERT_TRUE(r.wellFormed) << entry.path();
        std::set<std::string> labels;
        for (const char* tag : {"like_button", "instagram_button", "subscribe_button", "twitter_button"}) {
            ASSERT_TRUE(r.texts.count(tag)) << entry.path() << " " << tag;
            labels.insert(r.texts.at(tag));
        }
        EXPECT_EQ(labels.size(), 4u) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 3);
}

TEST(SocialFollowKeys, AreTheNetworkNamesAsStored) {
    EXPECT_EQ(FollowRewards::RewardKey(Network::FbLike), "FbLike_SocailSuccess");
    EXPECT_EQ(FollowRewards::RewardKey(Network::InstaFollow), "InstaFollow_SocailSuccess");
    EXPECT_EQ(FollowRewards::RewardKey(Network::YouTubeSubscribe), "YouTubeSubscribe_SocailSuccess");
    EXPECT_EQ(FollowRewards::RewardKey(Network::TwitterFollow), "TwiiterFollow_SocailSuccess");
}
} // namespace
