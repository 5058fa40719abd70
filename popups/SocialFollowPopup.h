#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

// The social-follow popup: four buttons that open the makers' page on a network and, two seconds
// later, pay that network's one-time reward. A network that has paid hides its button for good.
class SocialFollowPopup : public Behaviour {
  public:
    // The names are stored: each network's reward record is its name followed by "_SocailSuccess".
    enum class SocialButton : int {
        None = 0,
        FbLike = 1,
        InstaFollow = 2,
        YouTubeSubscribe = 3,
        TwiiterFollow = 4
    };
    static constexpr float kRewardDelay = 2.0f;

    static SocialFollowPopup* Get();

    GameObject* youTubeButton = nullptr;
    GameObject* twitterButton = nullptr;
    GameObject* instagramButton = nullptr;
    GameObject* facebookButton = nullptr;
    GameObject* backgroundBox = nullptr;
    Vector2 backgroundScale{1.0f, 1.0f}; // the box's full x and y scale

    // Every time the popup opens: the fly-in.
    void OnEnable() override { TweenIn(); }
    void Start() override { CheckButtons(); }
    void OnDestroy() override;

    void BtnActFbLike() { Press(SocialButton::FbLike); }
    void BtnActInsta() { Press(SocialButton::InstaFollow); }
    void BtnActYouTube() { Press(SocialButton::YouTubeSubscribe); }
    void BtnActTwitter() { Press(SocialButton::TwiiterFollow); }
    // Pays the network once, kRewardDelay seconds of game time later; stops with the popup.
    Sequence GiveReward(SocialButton network);
    // Hides the buttons of the networks that have paid.
    void CheckButtons();
    void TweenIn();

    static std::string RewardKey(SocialButton network);
    static bool Paid(SocialButton network);
    // The network's page (a setup value of the ads hub) through the platform's address opener.
    static void OpenPage(SocialButton network);

  private:
    void Press(SocialButton network);
    GameObject* ButtonOf(SocialButton network) const;
    static inline SocialFollowPopup* instance_ = nullptr;
};
