#pragma once
#include <string>

#include "economy/FollowRewards.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"
#include "popups/HomePopup.h"

class Transform;

// The social-follow popup: four buttons that open the makers' page on a network and, two seconds
// later, pay that network's one-time reward. A network that has paid hides its button for good.
class SocialFollowPopup : public HomePopup {
  public:
    using Network = FollowRewards::Network;
    static constexpr float kRewardDelay = 2.0f;

    static SocialFollowPopup* Current();
    static SocialFollowPopup& Build(Transform& layer);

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

    void BtnActFbLike() { Press(Network::FbLike); }
    void BtnActInsta() { Press(Network::InstaFollow); }
    void BtnActYouTube() { Press(Network::YouTubeSubscribe); }
    void BtnActTwitter() { Press(Network::TwitterFollow); }
    // Pays the network once, kRewardDelay seconds of game time later; stops with the popup.
    Sequence GiveReward(Network network);
    // Hides the buttons of the networks already paid for, then closes the card up around the rest.
    void CheckButtons();
    // Stacks the buttons still shown from the top of the card and shrinks it to them.
    void CloseUp();
    void TweenIn();

    // The network's page (a setup value of the ads hub) through the platform's address opener.
    static void OpenPage(Network network);

    void AddButtons(ButtonTable& table, PopupsHub& hub) override;
    std::span<const TextTag> TextTags() const override;
    KeyControls Keys() const override;

  private:
    void Press(Network network);
    GameObject* ButtonOf(Network network) const;
    static inline SocialFollowPopup* current_ = nullptr;
};
