#include "platform/services/GamesServiceScreens.h"

#include <ctime>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/services/ServiceBanner.h"
#include "platform/services/ServiceUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"

using namespace ServiceUi;

namespace {
constexpr char32_t kGamepad = 0xF11B, kTrophy = 0xF091, kLock = 0xF023, kClose = 0xF00D, kMedal = 0xF091,
                   kList = 0xF0CB;
constexpr float kWidth = 1000.0f, kRowHeight = 138.0f, kRowGap = 12.0f, kListTop = -330.0f;
constexpr Color kGold{1.0f, 0.80f, 0.30f, 1.0f};

WeakRef<GamesServiceScreens>& Current() {
    static WeakRef<GamesServiceScreens> current;
    return current;
}

// A local calendar date, the same in every language: 2026-12-24.
std::string DateText(WallClock::TimePoint t) {
    const std::time_t s = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&s, &local);
    // The text takes ten characters and a terminator for a four-digit year.
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
    return buffer;
}

// Rows step down by 138 + 12 = 150 units: row 0 is at -330, row 1 at -480 and row 9 at -1680. Row
// 9 ends at -1818, just inside the sheet's height of 1880, which is why both lists stop at ten
// rows.
GameObject& Row(Transform& sheet, int index, const std::string& name) {
    GameObject& row =
        Rect(name, sheet, {0.5f, 1.0f}, {0.0f, kListTop - static_cast<float>(index) * (kRowHeight + kRowGap)},
             {kWidth - 40.0f, kRowHeight}, {0.5f, 1.0f});
    Fill(row, Sprite::RoundedRect(28.0f), kRow);
    return row;
}
} // namespace

GamesServiceScreens& GamesServiceScreens::Open(const std::string& kind, const std::string& title,
                                               char32_t icon, const std::string& subtitle) {
    Close();
    GameObject& root = GameObject::Create("GamesServiceScreen");
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    GamesServiceScreens& screen = root.AddComponent<GamesServiceScreens>();
    screen.kind_ = kind;
    DontDestroyOnLoad(root);
    Current() = root.Weak(&screen);
    // The game behind is dimmed and takes no taps while the service's screen is up.
    Fill(Stretch("Backdrop", root.transform()), Sprite::White(), {0.02f, 0.02f, 0.04f, 0.72f}, true);
    GameObject& sheet = Rect("Sheet", root.transform(), {0.5f, 0.5f}, {0, 0}, {kWidth + 40.0f, 1880.0f});
    Fill(sheet, Sprite::RoundedRect(56.0f), {kSheet.x, kSheet.y, kSheet.z, 1.0f}, true);

    GameObject& badge = Rect("ServiceIcon", sheet.transform(), {0.0f, 1.0f}, {110.0f, -110.0f}, {110, 110});
    Fill(badge, Sprite::Circle(), kAccent);
    Glyph(Rect("Glyph", badge.transform(), {0.5f, 0.5f}, {0, 0}, {60, 60}), kGamepad, kTextMain);
    Label(Rect("Title", sheet.transform(), {0.0f, 1.0f}, {500.0f, -85.0f}, {560.0f, 80.0f}), title, 60.0f,
          kTextMain, FontFace::Bold);
    Label(Rect("Subtitle", sheet.transform(), {0.0f, 1.0f}, {500.0f, -150.0f}, {560.0f, 56.0f}), subtitle,
          38.0f, kTextQuiet);
    GameObject& heading =
        Rect("Heading", sheet.transform(), {0.5f, 1.0f}, {0.0f, -250.0f}, {kWidth - 40.0f, 60.0f});
    Glyph(Rect("Glyph", heading.transform(), {0.0f, 0.5f}, {30.0f, 0.0f}, {48, 48}), icon, kAccent);
    (void)heading;
    GameObject& close = Tappable("GamesService_Close", sheet.transform(), {1.0f, 1.0f}, {-100.0f, -110.0f},
                                 {110, 110}, Sprite::Circle(), {1.0f, 1.0f, 1.0f, 0.12f}, [] { Close(); });
    Glyph(Rect("Glyph", close.transform(), {0.5f, 0.5f}, {0, 0}, {52, 52}), kClose, kTextMain);

    UiEvents::SetModalRoot(&root);
    Input::Capture();
    return screen;
}

// Expects the scores already sorted, best first: the rank shown is simply the position in the
// list, and position 0 gets the gold disc.
void GamesServiceScreens::ShowLeaderboard(const std::string& title, const std::string& player,
                                          const std::vector<LeaderboardEntry>& scores,
                                          const GamesServiceTexts& texts) {
    GamesServiceScreens& s = Open("leaderboard", title, kList, Fill(texts.signedInAs, "name", player));
    Transform& sheet = *s.gameObject().transform().Find("Sheet");
    Label(Rect("ListTitle", *sheet.Find("Heading"), {0.0f, 0.5f}, {400.0f, 0.0f}, {640.0f, 60.0f}),
          texts.leaderboard, 40.0f, kTextQuiet, FontFace::Bold);
    // With no scores the frame stays up with one line of text in place of the rows.
    if (scores.empty()) {
        Label(Rect("Empty", sheet, {0.5f, 1.0f}, {0.0f, -520.0f}, {kWidth - 80.0f, 120.0f}), texts.noScores,
              46.0f, kTextQuiet, FontFace::Regular, TextAnchor::MiddleCenter);
        return;
    }
    // Scores after the tenth are left out, as the sheet has no room for them.
    for (size_t i = 0; i < scores.size() && i < 10; ++i) {
        GameObject& row = Row(sheet, static_cast<int>(i), "Score" + std::to_string(i + 1));
        Transform& r = row.transform();
        GameObject& rank = Rect("Rank", r, {0.0f, 0.5f}, {80.0f, 0.0f}, {96, 96});
        Fill(rank, Sprite::Circle(), i == 0 ? kGold : Color{1.0f, 1.0f, 1.0f, 0.14f});
        Label(Stretch("n", rank.transform()), std::to_string(i + 1), 44.0f, i == 0 ? kSheet : kTextMain,
              FontFace::Bold, TextAnchor::MiddleCenter);
        Label(Rect("Player", r, {0.0f, 0.5f}, {340.0f, 22.0f}, {340.0f, 60.0f}), scores[i].player, 44.0f,
              kTextMain, FontFace::Bold);
        Label(Rect("Date", r, {0.0f, 0.5f}, {340.0f, -32.0f}, {340.0f, 50.0f}), DateText(scores[i].postedAt),
              34.0f, kTextQuiet);
        Label(Rect("Score", r, {1.0f, 0.5f}, {-170.0f, 0.0f}, {280.0f, 90.0f}),
              std::to_string(scores[i].score), 64.0f, kTextMain, FontFace::Bold, TextAnchor::MiddleRight);
    }
}

void GamesServiceScreens::ShowAchievements(const std::string& player,
                                           const std::vector<AchievementStatus>& achievements,
                                           const GamesServiceTexts& texts) {
    // The count covers the whole list, not just the rows that fit. With 3 of 12 unlocked, the
    // default text "{n} of {total} unlocked" becomes "3 of 12 unlocked" although ten rows are
    // drawn.
    int unlocked = 0;
    for (const AchievementStatus& a : achievements)
        unlocked += a.unlocked;
    const std::string count = Fill(Fill(texts.unlockedCount, "n", std::to_string(unlocked)), "total",
                                   std::to_string(achievements.size()));
    GamesServiceScreens& s =
        Open("achievements", texts.achievements, kMedal, Fill(texts.signedInAs, "name", player));
    Transform& sheet = *s.gameObject().transform().Find("Sheet");
    Label(Rect("ListTitle", *sheet.Find("Heading"), {0.0f, 0.5f}, {400.0f, 0.0f}, {640.0f, 60.0f}), count,
          40.0f, kTextQuiet, FontFace::Bold);
    // Unlocked ones first, each group in the game's order.
    std::vector<const AchievementStatus*> order;
    // Two passes keep the given order inside each group. The pointers refer to the caller's list,
    // which outlives this call, and they are not kept after it.
    for (const AchievementStatus& a : achievements)
        if (a.unlocked) order.push_back(&a);
    for (const AchievementStatus& a : achievements)
        if (!a.unlocked) order.push_back(&a);
    // As the locked ones come last, they are the first to be cut: with 4 unlocked and 8 locked,
    // all 4 and the first 6 locked get a row.
    for (size_t i = 0; i < order.size() && i < 10; ++i) {
        const AchievementStatus& a = *order[i];
        GameObject& row = Row(sheet, static_cast<int>(i), a.unlocked ? "Unlocked" : "Locked");
        Transform& r = row.transform();
        GameObject& disc = Rect("Badge", r, {0.0f, 0.5f}, {80.0f, 0.0f}, {100, 100});
        Fill(disc, Sprite::Circle(), a.unlocked ? kGold : Color{1.0f, 1.0f, 1.0f, 0.10f});
        Glyph(Rect("Glyph", disc.transform(), {0.5f, 0.5f}, {0, 0}, {54, 54}), a.unlocked ? kTrophy : kLock,
              a.unlocked ? kSheet : kTextQuiet);
        const Color ink = a.unlocked ? kTextMain : kTextQuiet;
        Label(Rect("Title", r, {0.0f, 0.5f}, {470.0f, 24.0f}, {600.0f, 60.0f}), a.definition.title, 44.0f,
              ink, FontFace::Bold);
        Label(Rect("Description", r, {0.0f, 0.5f}, {470.0f, -30.0f}, {600.0f, 50.0f}),
              a.definition.description, 34.0f, kTextQuiet);
        // A locked achievement has no unlock time, and its default value would print as a
        // meaningless date.
        if (a.unlocked)
            Label(Rect("Date", r, {1.0f, 0.5f}, {-120.0f, 0.0f}, {200.0f, 50.0f}), DateText(a.unlockedAt),
                  30.0f, kTextQuiet, FontFace::Regular, TextAnchor::MiddleRight);
    }
}

// The banner is independent of the two screens: it does not touch the current screen, the modal
// root or the input capture, so it can appear while a screen is up.
void GamesServiceScreens::ShowUnlocked(const std::string& heading, const std::string& title) {
    ServiceBanner::Request r;
    r.icon = kTrophy;
    r.heading = heading;
    r.body = title;
    r.holdSeconds = 2.5f;
    ServiceBanner::Show(std::move(r));
}

// Does nothing when no screen is up, so callers need not ask first. The modal root is cleared only
// if it is still this screen, which leaves a root set by someone else in place.
void GamesServiceScreens::Close() {
    GamesServiceScreens* s = Current().get();
    if (!s || s->closing_) return;
    // Set before anything is released, so that OnDestroy, when the destruction reaches it, does
    // not release the capture a second time.
    s->closing_ = true;
    if (UiEvents::modalRoot() == &s->gameObject()) UiEvents::SetModalRoot(nullptr);
    Input::ReleaseCapture();
    GameObject::Destroy(s->gameObject());
    Current().reset();
}

std::string GamesServiceScreens::Showing() {
    const GamesServiceScreens* s = Current().get();
    return s && !s->closing_ ? s->kind_ : std::string();
}

void GamesServiceScreens::Update() {
    // Its close control is its main one too: Back, Enter, Space and a gamepad's A and B press it.
    if (!closing_ && (Input::RawKeyDown(KeyCode::Escape) || Input::RawKeyTapPressed())) Close();
}

// Covers a screen whose object is destroyed without Close. Without it the modal root would keep
// pointing at a dead object and the game would stay cut off from input.
void GamesServiceScreens::OnDestroy() {
    if (!closing_ && UiEvents::modalRoot() == &gameObject()) {
        UiEvents::SetModalRoot(nullptr);
        Input::ReleaseCapture();
    }
}
