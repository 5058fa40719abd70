#include "app/scenes/GameUi.h"

#include <functional>
#include <string>

#include "ads/AdsHub.h"
#include "app/scenes/GameTexts.h"
#include "economy/GemWallet.h"
#include "effects/ButtonPress.h"
#include "effects/Pulse.h"
#include "effects/ScreenFader.h"
#include "effects/Spread.h"
#include "gameplay/GameLook.h"
#include "gameplay/Records.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "popups/EngagementUi.h"
#include "popups/PopupsHub.h"
#include "popups/PopupsUi.h"
#include "screens/BackKey.h"
#include "screens/CountdownDisplay.h"
#include "screens/FocusNavigator.h"
#include "screens/GameOverScreen.h"
#include "screens/HomeScreen.h"
#include "screens/HudScreen.h"
#include "screens/KeyShortcut.h"
#include "screens/PauseScreen.h"
#include "screens/RewardVideoControl.h"
#include "screens/UiKit.h"
#include "screens/UiRoot.h"
#include "screens/VisibleInStates.h"

namespace {
using namespace GameLook;
using namespace UiKit;

constexpr char32_t kRestart = 0xF01E, kPower = 0xF011, kGear = 0xF013;

// The cross beside a muted speaker, where the waves of the sound-on picture are.
GameObject& MutedCross(GameObject& control) {
    Image& cross = Icon(control, kClose, 28, kWhite);
    cross.gameObject().name = "Muted";
    cross.gameObject().GetComponent<RectTransform>()->anchoredPosition = {34, 0};
    cross.gameObject().SetActive(false);
    return cross.gameObject();
}

// A rewarded video can be shown; a scene built without the ads layer (the screens' own tests)
// grants its rewards at once.
bool VideoReady() {
    const AdsHub* hub = AdsHub::Current();
    return !hub || hub->rewardVideos.IsReady();
}

// The free-gems video: a rewarded video of kind FreeGems for the hub's
// WatchVideoReward gems. Only with an ads layer to show one.
void FreeGemsVideo(Transform& screen) {
    const AdsHub* hub = AdsHub::Current();
    if (!hub) return;
    constexpr Anchor kBottomLeft{{0.0f, 0.0f}, {0.0f, 0.0f}};
    GameObject& video = RoundButton("BtnAct_CallRewardVideo", screen, kBottomLeft, {150, 400}, 170, kVideo,
                                    kGlass, kWhite, {});
    RewardVideoControl::Attach(video, VideoReady, [] {
        if (AdsHub* shown = AdsHub::Current()) shown->rewardVideos.Call(RewardVideoKind::FreeGems);
    });
    GameObject& badge = Rect("reward", video.transform(), kCentre, {0, -88}, {150, 60});
    AddImage(badge, Sprite::Circle(), kAccent);
    Image& gem = Icon(badge, kGem, 34, kWhite);
    gem.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-38, 0};
    AddText(Rect("amount", badge.transform(), kCentre, {18, 0}, {90, 60}),
            "+" + std::to_string(hub->setup.watchVideoReward), 38, kWhite);
}

HomeScreen& BuildHome(Transform& root, GemWallet& wallet) {
    GameObject& screen = FullScreen("HomeScreen", root);
    screen.AddComponent<SafeArea>(); // clear of a phone's notch and home indicator
    HomeScreen& home = screen.AddComponent<HomeScreen>();
    Text& title = OverRoad(Label("Title", screen.transform(), kTop, {0, -330}, {1040, 240}, "VELDRANO", 160));
    title.wrap = false;
    title.bestFit = true;
    OverRoad(Label("Hint", screen.transform(), kTop, {0, -500}, {900, 90}, "tap to turn the arrow", 52,
                   {1.0f, 1.0f, 1.0f, 0.9f}, false))
        .font = FontFace::Regular;

    // The record so far, read as the scene is built (every return home builds it anew).
    if (const int best = Records::GetBest(); best > 0) {
        GameObject& row = Rect("HomeBest", screen.transform(), kTop, {0, -640}, {600, 110});
        Image& trophy = Icon(row, kTrophy, 70, Rgb(255, 214, 90));
        trophy.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-90, 0};
        Text& t = OverRoad(AddText(Rect("value", row.transform(), kCentre, {40, 0}, {300, 110}),
                                   std::to_string(best), 80, kWhite));
        t.shadow = true;
        t.shadowColor = {0.25f, 0.12f, 0.2f, 0.35f};
        t.shadowOffset = {0.0f, -5.0f};
    }

    GameObject& play =
        RoundButton("TapToPlay", screen.transform(), kBottom, {0, 400}, 300, kPlay, kWhite, kAccent, [] {
            if (PopupsHub* hub = PopupsHub::Current()) hub->PressButton("TapToPlay");
        });
    KeyShortcut& playKeys = screen.AddComponent<KeyShortcut>();
    playKeys.control = &play;
    playKeys.keys = {KeyCode::Space, KeyCode::Return};
    Pulse& pulse = play.AddComponent<Pulse>();
    pulse.to = {1.08f, 1.08f, 1.0f};
    pulse.duration = 0.7f;
    // The caption takes taps too: it lets the bonus popups go (when none waits) and plays.
    GameObject& caption =
        OverRoad(Label("Play_Click", screen.transform(), kBottom, {0, 190}, {300, 90}, "PLAY", 64))
            .gameObject();
    caption.GetComponent<Text>()->raycastTarget = true;
    caption.AddComponent<ButtonPress>().onClick.push_back([] {
        PopupsHub* hub = PopupsHub::Current();
        if (!hub) return;
        hub->PressButton("Play_Click");
        hub->PressButton("TapToPlay");
    });

    GameObject& sound = Control("Sound", screen.transform(), kTopRight, {-120, -120}, {150, 150},
                                Sprite::Circle(), kGlass, [] {
                                    if (HomeScreen::Current()) HomeScreen::Current()->Sound();
                                });
    // Both pictures at one height: the speaker keeps its size when a cross takes the waves' place.
    home.soundImage = &AddImage(Rect("icon", sound.transform(), kCentre, {-10, 0}, {90, 62}),
                                Sprite::Icon(kVolumeOn), kWhite);
    home.soundImage->preserveAspect = true;
    home.soundOnSprite = Sprite::Icon(kVolumeOn);
    home.soundOffSprite = Sprite::Icon(kVolumeOff);
    home.mutedMark = &MutedCross(sound);
    // The way out of the game (closing the window works as well; nothing is lost either way). A
    // page in the browser is closed with its tab and has none.
    constexpr Anchor kBottomLeft{{0.0f, 0.0f}, {0.0f, 0.0f}};
    if (Application::canQuit())
        RoundButton("Quit", screen.transform(), kBottomLeft, {110, 110}, 130, kPower, kGlass, kWhite,
                    [] { Application::Quit(); });
    wallet.labels.push_back(&GemCounter(screen.transform(), kTopLeft, {200, -120}));
    FreeGemsVideo(screen.transform());
    return home;
}

HudScreen& BuildHud(Transform& root, GemWallet& wallet) {
    GameObject& screen = FullScreen("HudScreen", root);
    screen.AddComponent<SafeArea>(); // clear of a phone's notch and home indicator
    HudScreen& hud = screen.AddComponent<HudScreen>();
    Text& score = OverRoad(Label("Score", screen.transform(), kTop, {0, -300}, {900, 280}, "0", 230), 8.0f);
    hud.scoreText = &score;
    hud.scoreRect = score.gameObject().GetComponent<RectTransform>();
    hud.from = {0, -300};
    hud.to = {0, -700};
    hud.fromScale = {1, 1, 1};
    hud.scoreDuration = 0.5f;

    GameObject& pauseHolder = Rect("PauseHolder", screen.transform(), kTopRight, {-120, -120}, {150, 150});
    GameObject& pause = RoundButton("Pause", pauseHolder.transform(), kCentre, {0, 0}, 150, kPause, kGlass,
                                    kWhite, [&hud] { hud.Pause(); });
    VisibleInStates& v = pauseHolder.AddComponent<VisibleInStates>();
    v.target = &pause;
    v.states = {GameState::State::Ingame};
    wallet.labels.push_back(&GemCounter(screen.transform(), kTopLeft, {200, -120}));
    return hud;
}

void BuildRevive(Transform& root, UiRoot& canvas) {
    GameObject& popup = FullScreen("RevivePopUp", root);
    Dimmer(popup.transform(), true);
    GameObject& card = Card("Card", popup.transform(), {860, 820});
    Label("Title", card.transform(), kTop, {0, -150}, {760, 140}, "CONTINUE?", 100, kInk, false);
    Label("Offer", card.transform(), kTop, {0, -270}, {760, 80}, "keep your score and roll on", 46, kInk,
          false)
        .font = FontFace::Regular;
    GameObject& revive = PillButton("BtnAct_CallRewardVideo", card.transform(), {0, -40}, {620, 170},
                                    "REVIVE", kAccent, kWhite, {}, kVideo);
    RewardVideoControl::Attach(revive, VideoReady, [] {
        // A rewarded video of kind GameResume; without the ads layer the revive is granted at once.
        if (AdsHub* hub = AdsHub::Current())
            hub->rewardVideos.Call(RewardVideoKind::GameResume);
        else if (UiRoot* c = UiRoot::Current())
            c->ResumeAfterReward();
    });
    PillButton("Revive_Out", card.transform(), {0, -260}, {620, 140}, "NO THANKS", {0.9f, 0.88f, 0.92f, 1.0f},
               kInk, [] {
                   if (UiRoot* c = UiRoot::Current()) c->DeclineRevive();
               });
    // Enter takes the video, or, with none ready, the way on; Back pauses with the offer hidden.
    KeyShortcut& keys = popup.AddComponent<KeyShortcut>();
    keys.isLayer = true;
    keys.controlNames = {"BtnAct_CallRewardVideo", "Revive_Out"};
    keys.onBack = [] {
        if (UiRoot* c = UiRoot::Current(); c && c->pauseScreen) c->pauseScreen->PauseGame();
    };
    popup.SetActive(false);
    canvas.reviveOffer = &popup;

    GameObject& counting = FullScreen("CountingObj", root);
    OverRoad(Label("GetReady", counting.transform(), kCentre, {0, 330}, {900, 120}, "GET READY", 80));
    CountdownDisplay& countdown = counting.AddComponent<CountdownDisplay>();
    countdown.number =
        &OverRoad(Label("Number", counting.transform(), kCentre, {0, 80}, {500, 380}, "4", 330), 10.0f);
    counting.SetActive(false);
    canvas.countdown = &counting;
}

// Fades and settles a label in once the screen has been up for `delay` seconds.
void ArriveLater(Graphic& g, float delay) {
    Spread& s = g.gameObject().AddComponent<Spread>();
    s.delayStart = delay;
    s.Duration = 0.35f;
    s.fromScale = 1.25f;
    s.toScale = 1.0f;
    s.fromOpacity = 0.0f;
    s.toOpacity = g.color.w;
}

GameOverScreen& BuildGameOver(Transform& root, Image& blackBg) {
    GameObject& screen = FullScreen("GameOverScreen", root);
    screen.AddComponent<SafeArea>(); // clear of a phone's notch and home indicator
    GameOverScreen& lost = screen.AddComponent<GameOverScreen>();
    lost.dimmer = &blackBg;
    // The run's score slides down past the title, so the title and captions arrive after it.
    ArriveLater(Label("GameOverTitle", screen.transform(), kTop, {0, -330}, {1000, 200}, "GAME OVER", 130),
                0.5f);
    ArriveLater(Label("ScoreCaption", screen.transform(), kTop, {0, -540}, {600, 80}, "SCORE", 52,
                      {1, 1, 1, 0.85f}, false),
                0.5f);
    ArriveLater(Label("BestCaption", screen.transform(), kCentre, {0, -40}, {600, 80}, "BEST", 52,
                      {1, 1, 1, 0.85f}, false),
                0.5f);
    GameObject& trophyRow = Rect("BestRow", screen.transform(), kCentre, {0, -150}, {600, 150});
    Image& trophy = Icon(trophyRow, kTrophy, 90, Rgb(255, 214, 90));
    ArriveLater(trophy, 0.5f);
    trophy.gameObject().GetComponent<RectTransform>()->anchoredPosition = {-150, 0};
    Text& best = AddText(Rect("Best", trophyRow.transform(), kCentre, {40, 0}, {380, 150}), "0", 130, kWhite);
    lost.bestText = &best;

    // The restart text is the try-again control: it fades in with the animation and takes taps
    // once it is over.
    GameObject& restart = Rect("MidleTryAgain", screen.transform(), kBottom, {0, 560}, {1000, 200});
    Text& restartText = AddText(restart, "TAP TO RESTART", 76, kWhite);
    restartText.shadow = true;
    restartText.shadowColor = {0.25f, 0.12f, 0.2f, 0.35f};
    restartText.shadowOffset = {0.0f, -6.0f};
    restartText.raycastTarget = true;
    restart.AddComponent<ButtonPress>().onClick.push_back([&lost] { lost.TryAgainAtFadeMidpoint(); });
    lost.restartControl = &restart;
    KeyShortcut& restartKeys = screen.AddComponent<KeyShortcut>();
    restartKeys.control = &restart;
    restartKeys.keys = {KeyCode::Space, KeyCode::Return};
    RoundButton("HomeButton", screen.transform(), kBottom, {0, 300}, 170, kHome, kWhite, kInk,
                [&lost] { lost.HomeButton(); });
    return lost;
}

// A small round control with a caption under it.
GameObject& CaptionedButton(const std::string& name, Transform& parent, Vector2 pos, char32_t icon,
                            const std::string& caption, std::function<void()> action,
                            Image** iconOut = nullptr) {
    GameObject& b = RoundButton(name, parent, kCentre, pos, 170, icon, kGlass, kWhite, std::move(action));
    if (iconOut) *iconOut = b.transform().GetChild(0)->gameObject().GetComponent<Image>();
    Label(name + "Label", parent, kCentre, {pos.x, pos.y - 140}, {250, 70}, caption, 40, {1, 1, 1, 0.9f},
          false);
    return b;
}

PauseScreen& BuildPause(Transform& root, HomeScreen& home) {
    GameObject& screen = FullScreen("PauseScreen", root);
    PauseScreen& pause = screen.AddComponent<PauseScreen>();
    Dimmer(screen.transform(), true);
    Label("Paused", screen.transform(), kCentre, {0, 400}, {900, 200}, "PAUSED", 140);
    GameObject& resume = RoundButton("UnPause", screen.transform(), kCentre, {0, 60}, 300, kPlay, kWhite,
                                     kAccent, [&pause] { pause.UnPause(); });
    KeyShortcut& resumeKeys = screen.AddComponent<KeyShortcut>();
    resumeKeys.control = &resume;
    resumeKeys.keys = {KeyCode::Space, KeyCode::Return};
    Label("Resume", screen.transform(), kCentre, {0, -160}, {700, 90}, "RESUME", 60);
    // Home and restart go through the fader to the rebuilds of the game-over screen.
    CaptionedButton("GoHome", screen.transform(), {-390, -420}, kHome, "HOME", [&pause] { pause.GoHome(); });
    CaptionedButton("Restart", screen.transform(), {-130, -420}, kRestart, "RESTART",
                    [&pause] { pause.Restart(); });
    Image* soundIcon = nullptr;
    GameObject& sound = CaptionedButton(
        "Sound", screen.transform(), {130, -420}, kVolumeOn, "SOUND",
        [] {
            if (HomeScreen::Current()) HomeScreen::Current()->Sound();
        },
        &soundIcon);
    if (soundIcon) home.moreSoundImages.push_back(soundIcon);
    home.moreMutedMarks.push_back(&MutedCross(sound));
    // The settings popup opens over the pause and leaves it paused.
    CaptionedButton("Settings_Open", screen.transform(), {390, -420}, kGear, "SETTINGS", [] {
        if (PopupsHub* hub = PopupsHub::Current()) hub->PressButton("Settings_Open");
    });
    return pause;
}

// The keyboard and gamepad focus and its ring: a dark frame with a bright one inside, over the UI.
void BuildFocusRing(GameObject& root) {
    GameObject& ring = Rect("FocusRing", root.transform(), kCentre, {0, 0}, {100, 100});
    const auto frame = [&ring](const char* name, float inset, float width, Color color) {
        GameObject& f = Rect(name, ring.transform(), {{0, 0}, {1, 1}}, {0, 0}, {-2 * inset, -2 * inset});
        const Anchor top{{0, 1}, {1, 1}}, bottom{{0, 0}, {1, 0}}, left{{0, 0}, {0, 1}}, right{{1, 0}, {1, 1}};
        AddImage(Rect("Top", f.transform(), top, {0, -width / 2}, {0, width}), Sprite::White(), color);
        AddImage(Rect("Bottom", f.transform(), bottom, {0, width / 2}, {0, width}), Sprite::White(), color);
        AddImage(Rect("Left", f.transform(), left, {width / 2, 0}, {width, 0}), Sprite::White(), color);
        AddImage(Rect("Right", f.transform(), right, {-width / 2, 0}, {width, 0}), Sprite::White(), color);
    };
    frame("Outer", 0.0f, 12.0f, kInk);
    frame("Inner", 4.0f, 6.0f, Rgb(255, 214, 90));
    FocusNavigator& focus = root.AddComponent<FocusNavigator>();
    focus.ring = ring.GetComponent<RectTransform>();
    ring.SetActive(false);
}

GameObject& Prompt(const std::string& name, Transform& root, const std::string& title) {
    // The popup darkens the game itself, so that its first child is the card.
    GameObject& popup = FullScreen(name, root);
    AddImage(popup, Sprite::White(), kDim, true);
    GameObject& card = Card("Card", popup.transform(), {860, 700});
    // Narrow enough to clear the close control at the card's top right, in every language.
    Text& heading = Label("Title", card.transform(), kTop, {0, -150}, {580, 140}, title, 84, kInk, false);
    heading.bestFit = true;
    card.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    popup.SetActive(false);
    return popup;
}
// "Quit?" on the home screen's Back: yes ends the game, no (or Back again) closes it.
GameObject& BuildQuitPrompt(Transform& root) {
    GameObject& popup = Prompt("QuitPopUp", root, "QUIT?");
    Transform& card = popup.transform().GetChild(0)->gameObject().transform();
    PillButton("QuitYes", card, {0, -40}, {620, 150}, "YES", kAccent, kWhite, [] { Application::Quit(); });
    PillButton("QuitNo", card, {0, -230}, {620, 140}, "NO", {0.9f, 0.88f, 0.92f, 1.0f}, kInk, [] {
        if (UiRoot* c = UiRoot::Current()) c->CloseQuitPrompt();
    });
    KeyShortcut& keys = popup.AddComponent<KeyShortcut>();
    keys.isLayer = true;
    keys.controlNames = {"QuitYes"};
    keys.closeNames = {"QuitNo"};
    return popup;
}
} // namespace

void BuildGameUi() {
    GameObject& root = GameObject::Create("UiRoot");
    root.AddComponent<Canvas>();
    UiRoot& canvas = root.AddComponent<UiRoot>();
    root.AddComponent<BackKey>();
    GemWallet& wallet = root.AddComponent<GemWallet>();
    Transform& t = root.transform();

    // The game-over darkening sits beneath the HUD, so the slid score stays bright.
    GameObject& blackBg = FullScreen("Black_Bg", t);
    Image& blackImage = AddImage(blackBg, Sprite::White(), {0.10f, 0.05f, 0.16f, 0.5f});

    canvas.hudScreen = &BuildHud(t, wallet);
    canvas.homeScreen = &BuildHome(t, wallet);
    canvas.homeScreen->hudScreen = canvas.hudScreen;
    BuildRevive(t, canvas);
    canvas.gameOverScreen = &BuildGameOver(t, blackImage);
    canvas.pauseScreen = &BuildPause(t, *canvas.homeScreen);
    canvas.ratePopup = &Prompt("RatePopUp", t, "ENJOYING IT?");
    canvas.sharePopup = &Prompt("SharePopUp", t, "TELL A FRIEND");
    if (Application::canQuit()) canvas.quitPrompt = &BuildQuitPrompt(t);

    BuildPopupsUi(t, canvas, wallet);
    BuildEngagementUi(t, canvas);
    BuildFocusRing(root);

    GameObject& faderObj = GameObject::Create("Fader", &t);
    faderObj.AddComponent<RectTransform>().StretchToParent();
    ScreenFader& fader = faderObj.AddComponent<ScreenFader>();
    GameObject& fadeImage = FullScreen("FadeImage", faderObj.transform());
    fader.image = &AddImage(fadeImage, Sprite::White(), {0.05f, 0.03f, 0.08f, 0.0f});
    fader.fadeDuration = 0.3f;
    fadeImage.SetActive(false);
    canvas.fader = &fader;
    AttachGameTexts(root);
}
