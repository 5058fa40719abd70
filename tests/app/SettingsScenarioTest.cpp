#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"

namespace {
// One launch over tmp's data folder for `seconds`, with no ads in the way; the whole dump.
nlohmann::json Launch(const TempDir& tmp, const std::string& script, const char* seconds = "4") {
    std::vector<std::string> args = {"--now", "2026-03-01T09:00:00", "--seconds", seconds};
    args.insert(args.end(), kNoAds.begin(), kNoAds.end());
    HeadlessRun run = RunHeadless(tmp.path(), script, args);
    EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
    return run.dump;
}

// A first launch past the welcome bonus, and a second that claims the day's bonus: later launches
// open on the home screen's menu.
void Install(const TempDir& tmp) {
    Launch(tmp, kPastTheWelcome, "2");
    Launch(tmp, "1.5 click ClaimButtonClick\n", "2");
}

// Script lines pressing each control in turn, 0.3 s apart (a press ignores presses while its
// feedback runs), from `start` seconds on.
std::string Presses(std::initializer_list<const char*> controls, double start = 1.0) {
    std::string script;
    for (const char* c : controls) {
        script += std::to_string(start) + " click " + c + "\n";
        start += 0.3;
    }
    return script;
}
} // namespace

TEST(SettingsScenario, EachSettingIsStoredReadAtTheNextLaunchAndApplied) {
    TempDir tmp;
    Install(tmp);
    const nlohmann::json before = Launch(tmp, "");
    const nlohmann::json& fresh = before["settings"];
    EXPECT_EQ(fresh["musicVolume"], 100);
    EXPECT_EQ(fresh["effectsVolume"], 100);
    EXPECT_EQ(fresh["reducedMotion"], false); // a headless run's system asks for no less motion
    EXPECT_EQ(fresh["textSize"], "Normal");
    EXPECT_EQ(fresh["highContrast"], false);
    EXPECT_FLOAT_EQ(fresh["applied"]["music"].get<float>(), 0.6f); // the background loop's own level
    EXPECT_FLOAT_EQ(fresh["applied"]["effects"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(fresh["applied"]["textScale"].get<float>(), 1.0f);
    const int particles = fresh["applied"]["ambientParticles"].get<int>();
    ASSERT_GT(particles, 4);

    const nlohmann::json changed =
        Launch(tmp,
               Presses({"Settings_Open", "Settings_MusicDown", "Settings_MusicDown", "Settings_MusicDown",
                        "Settings_EffectsDown", "Settings_EffectsDown", "Settings_EffectsDown",
                        "Settings_EffectsDown", "Settings_EffectsDown", "Settings_Motion",
                        "Settings_TextSize", "Settings_Contrast", "Settings_Language", "Settings_Done"}),
               "6");
    // Shown and applied at once, in this launch.
    EXPECT_EQ(changed["settings"]["musicVolume"], 70);
    EXPECT_FLOAT_EQ(changed["settings"]["applied"]["music"].get<float>(), 0.6f * 0.7f);
    EXPECT_FLOAT_EQ(changed["settings"]["applied"]["effects"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(changed["settings"]["applied"]["textScale"].get<float>(), 1.25f);
    EXPECT_EQ(changed["settings"]["applied"]["ambientParticles"], particles / 4); // fewer at once
    const nlohmann::json& prefs = changed["prefs"];
    EXPECT_EQ(prefs["MusicVolume"], 70);
    EXPECT_EQ(prefs["EffectsVolume"], 50);
    EXPECT_EQ(prefs["ReducedMotion"], "On");
    EXPECT_EQ(prefs["TextSize"], "Large");
    EXPECT_EQ(prefs["HighContrast"], "On");
    const std::string language = changed["settings"]["language"];
    EXPECT_NE(language, fresh["language"]);

    // The next launch reads them before its first frame and applies them.
    const nlohmann::json s = Launch(tmp, "")["settings"];
    EXPECT_EQ(s["musicVolume"], 70);
    EXPECT_EQ(s["effectsVolume"], 50);
    EXPECT_EQ(s["reducedMotion"], true);
    EXPECT_EQ(s["textSize"], "Large");
    EXPECT_EQ(s["highContrast"], true);
    EXPECT_EQ(s["language"], language);
    EXPECT_FLOAT_EQ(s["applied"]["music"].get<float>(), 0.6f * 0.7f);
    EXPECT_FLOAT_EQ(s["applied"]["effects"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(s["applied"]["textScale"].get<float>(), 1.25f);
    EXPECT_EQ(s["applied"]["ambientParticles"], particles / 4); // fewer with reduced motion

    // The sound switch stays the quick mute over both volumes, which keep their values.
    const nlohmann::json muted = Launch(tmp, Presses({"Sound"}))["settings"];
    EXPECT_FLOAT_EQ(muted["applied"]["music"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(muted["applied"]["effects"].get<float>(), 0.0f);
    EXPECT_EQ(muted["musicVolume"], 70);
}

TEST(SettingsScenario, VolumesStopAtTheirEnds) {
    TempDir tmp;
    Install(tmp);
    const nlohmann::json s =
        Launch(tmp,
               Presses({"Settings_Open", "Settings_MusicUp", "Settings_EffectsDown", "Settings_EffectsDown",
                        "Settings_EffectsDown", "Settings_EffectsDown", "Settings_EffectsDown",
                        "Settings_EffectsDown", "Settings_EffectsDown", "Settings_EffectsDown",
                        "Settings_EffectsDown", "Settings_EffectsDown", "Settings_EffectsDown"}),
               "6")["settings"];
    EXPECT_EQ(s["musicVolume"], 100);
    EXPECT_EQ(s["effectsVolume"], 0);
    EXPECT_FLOAT_EQ(s["applied"]["effects"].get<float>(), 0.0f);
}

TEST(SettingsScenario, EraseEmptiesTheStoreOnlyAfterTheConfirmationAndKeepsTheSettings) {
    TempDir tmp;
    Install(tmp);
    // Asked, then declined: nothing is lost.
    nlohmann::json d = Launch(tmp, Presses({"Settings_Open", "Settings_MusicDown", "Settings_Erase"}));
    EXPECT_EQ(d["economy"]["openPopups"].back(), "EraseProgress_Popup");
    EXPECT_EQ(d["prefs"]["TotalGems"], 20); // the welcome gift and the first day's bonus
    EXPECT_EQ(d["prefs"]["WelcomeBonus"], "Off");
    d = Launch(tmp, Presses({"Settings_Open", "Settings_Erase", "EraseProgress_No"}));
    EXPECT_EQ(d["prefs"]["TotalGems"], 20); // the welcome gift and the first day's bonus
    EXPECT_EQ(d["economy"]["openPopups"].back(), "Settings_Popup");

    // Confirmed: every record goes, the settings stay, and the game starts over as on a first launch.
    d = Launch(tmp, Presses({"Settings_Open", "Settings_Erase", "EraseProgress_Yes"}));
    const nlohmann::json& prefs = d["prefs"];
    EXPECT_EQ(prefs["MusicVolume"], 90);
    EXPECT_EQ(prefs["WelcomeBonus"], "On");
    EXPECT_EQ(prefs.value("TotalGems", 0), 0);
    EXPECT_FALSE(prefs.contains("DayKey"));
    EXPECT_FALSE(prefs.contains("firstTime"));
    EXPECT_EQ(d["economy"]["balance"], 0);
    EXPECT_EQ(d["economy"]["openPopups"].back(), "WelcomeBonus_Popup");
}

TEST(SettingsScenario, TheFocusRingMovesByKeysPressesWithEnterAndGoesAtAPointerPress) {
    TempDir tmp;
    Install(tmp);
    // The first arrow shows the ring on the card's first control (the close control), down reaches
    // the music row's plus, left its minus, and Enter presses it instead of the popup's main control.
    const std::string keys =
        "1.0 click Settings_Open\n2.0 key DOWN\n2.2 key DOWN\n2.4 key LEFT\n2.6 key ENTER\n";
    nlohmann::json d = Launch(tmp, keys);
    EXPECT_EQ(d["settings"]["focus"], "Settings_MusicDown");
    EXPECT_EQ(d["settings"]["musicVolume"], 90);
    EXPECT_EQ(d["economy"]["openPopups"].back(), "Settings_Popup");

    // A pointer press hides it; Enter then presses the main control, which closes the popup.
    d = Launch(tmp, keys + "3.0 tap 0.5 0.02\n3.4 key ENTER\n");
    EXPECT_TRUE(d["settings"]["focus"].is_null());
    EXPECT_EQ(d["settings"]["musicVolume"], 80);
    EXPECT_NE(d["economy"]["openPopups"].back(), "Settings_Popup");
}
