#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/app/Application.h"
#include "platform/app/UserFolders.h"
#include "platform/app/WallClock.h"
#include "platform/log/Excerpt.h"

namespace {
// A finite number from lo to hi; the message names the bounds as written in shown.
CLI::Validator NumberIn(double lo, double hi, const std::string& shown) {
    // The lambda copies the bounds and the text because CLI11 keeps the validator long after this
    // function has returned. An empty string from it means the value is accepted.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            // strtod stops at the first character it cannot use, so for "0.5x" end points at the
            // "x" and the value is refused. It also reads "inf" and "nan" to their end, which is
            // why isfinite is asked as well.
            const double v = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
                return "must be a number from " + shown;
            // Both bounds are themselves allowed: --seconds 0 passes.
            if (v < lo || v > hi) return "must be from " + shown;
            return {};
        },
        "");
}

std::string HelpFooter() {
    const std::filesystem::path data = UserFolders::DefaultDataFolder(UserFolders::ProcessEnvironment());
    return "Controls:\n"
           "  Left click, touch                 press what is under it; elsewhere in a run, turn the arrow\n"
           "  Space, Enter, gamepad A or Start  the tap: turn the arrow in a run (wherever the pointer is);\n"
           "                                    play on the home screen, restart on the game-over screen,\n"
           "                                    resume on the pause screen; a popup's main control\n"
           "  Escape, gamepad B                 Back: close the popup on top, else pause a run (on the\n"
           "                                    revive offer too), home from the game-over screen,\n"
           "                                    quit (after asking) from the home screen\n"
           "  Arrows, Tab, gamepad d-pad        outside a run, move a focus ring among the controls on\n"
           "                                    top; the tap then presses the control it is on\n"
           "  F11, Alt+Enter                    fullscreen on or off\n"
           "  F12                               screenshot, into the pictures folder (else the data folder)\n"
           "\n"
           "Data folder: " +
           (data.empty() ? std::string("(no home folder: use --data-dir)") : data.string()) +
           "\n  (prefs.db: records and settings; veldrano.log and the last four logs; settings.json: "
           "optional)\n"
           "\n"
           "Exit codes:\n"
           "  0  the game or the run ended as asked\n"
           "  1  it cannot start (data folder, preference store, display) or a --dump cannot be written\n"
           "  2  bad arguments or a bad input script\n";
}
} // namespace

OptionsResult ParseOptions(int argc, const char* const* argv, AppOptions& o) {
    CLI::App cli{"VELDRANO " + Application::version() + ": a one-touch arcade game", "veldrano"};
    cli.set_version_flag("--version", "veldrano " + Application::version(), "Print the version and exit");
    cli.footer(HelpFooter());
    cli.add_flag("--headless", o.headless, "Run without a window, audio device or GPU, on a fixed clock");
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--data-dir", o.dataDir, "Folder for the preference store, logs and screenshots");
    auto* seconds = cli.add_option("--seconds", o.seconds, "Run this many seconds, then exit")
                        ->check(NumberIn(0, AppOptions::kMaxSeconds, "0 to 10000000"));
    auto* frames = cli.add_option("--frames", o.frames, "Run this many frames, then exit")
                       ->check(NumberIn(0, AppOptions::kMaxFrames, "0 to 1000000000"));
    seconds->excludes(frames);
    cli.add_option("--dt", o.dt, "Fixed frame time of a headless run, in seconds")
        ->check(NumberIn(AppOptions::kMinDt, AppOptions::kMaxDt, "0.0001 to 0.3333"));
    cli.add_option("--input", o.input, "Input script: one 'SECONDS ACTION [ARGS]' a line");
    cli.add_flag("--autoplay", o.autoplay, "A built-in player steers the ball");
    cli.add_option("--dump", o.dump, "Write the final state as JSON to this file at exit");
    cli.add_option("--trace", o.trace, "Write JSON Lines of events to this file as the run goes");
    cli.add_option("--log", o.log, "Log file (default: veldrano.log in the data folder)");
    cli.add_option("--screenshot", o.screenshot, "Save the last frame as PNG to this file at exit");
    cli.add_flag("--offline", o.offline, "Behave as if there were no internet connection");
    cli.add_option("--config-url", o.configUrl, "Address of the makers' configuration server");
    cli.add_option("--now", o.now,
                   "Start the wall clock at this local time, YYYY-MM-DDTHH:MM:SS; it runs on from there "
                   "(with game time when headless)");
    cli.add_option("--lang", o.lang,
                   "Language code for this run (EN, FR, DE, IT, JA, KO, PT, RU, ES, SV, TR)");
    cli.add_flag("--dev", o.dev, "Developer keys: R starts the ball's loop again");
    cli.add_flag("--verbose", o.verbose,
                 "Debug lines too, on stderr and in the log (the trace has them always)");
    cli.add_option("--ads", o.ads,
                   "Ad networks' settings: per index, fill (0 to 1) and delay (seconds), "
                   "as in \"0:fill=1,delay=0.5;1:fill=0\"");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {0, cli.help()};
    } catch (const CLI::CallForVersion& e) {
        return {0, e.what()};
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        if (const auto nl = what.find('\n'); nl != std::string::npos) what.erase(nl);
        // The message may quote an argument: it stays short and printable.
        return {2, "veldrano: " + Excerpt(what, 160) + " (see --help)"};
    }
    o.seedGiven = cli.count("--seed") > 0;
    if (o.now && !WallClock::ParseLocal(*o.now))
        return {2, "veldrano: --now: \"" + Excerpt(*o.now) + "\" is not a local time YYYY-MM-DDTHH:MM:SS"};
    if (o.screenshot && o.headless)
        return {2, "veldrano: --screenshot needs a window; run without --headless"};
    if (o.screenshot && !o.seconds && !o.frames)
        return {2, "veldrano: --screenshot needs --seconds or --frames to know which frame to save"};
    if (o.ads) {
        AdNetworkSettingsTable scratch{};
        std::string error;
        if (!ApplyAdNetworkOption(*o.ads, scratch, &error)) return {2, "veldrano: --ads: " + error};
    }
    return {};
}
