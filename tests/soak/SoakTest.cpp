// The soak: 100,000 corners of autoplay with random taps and key presses on top, in one run of
// the real game. Built as its own program and left out of the default test run (it takes about
// half an hour under the sanitizers); CI runs a tenth of it in the sanitizer pass, where a memory
// or undefined-behaviour fault ends the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 100,000 corners, or as many as VELDRANO_SOAK_CORNERS says (CI runs a shorter soak).
long CornersToPlay() {
    const char* text = std::getenv("VELDRANO_SOAK_CORNERS");
    const long asked = text ? std::strtol(text, nullptr, 10) : 0;
    return asked > 0 ? asked : 100000;
}
const long kCorners = CornersToPlay();
// Autoplay passes a corner every 1.8 s or so; taps that kill the ball and the screens between runs
// take their share (measured: about 5.3 s of play a corner), so the run is long enough for the
// corners with room to spare.
const double kSeconds = static_cast<double>(kCorners) * 6.5;

struct Counts {
    long corners = 0, deaths = 0, gameOvers = 0, lines = 0;
    double lastTime = 0; // game time of the last event
    bool quit = false;   // the player's quit ended the run
};

// Reads the trace as it comes through a pipe, counting what the run went through.
Counts CountTrace(int fd) {
    Counts counts;
    std::string pending;
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        pending.append(buffer, static_cast<size_t>(n));
        size_t start = 0;
        for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string_view line(pending.data() + start, end - start);
            ++counts.lines;
            if (line.rfind("{\"event\":\"stretch\"", 0) == 0) ++counts.corners;
            if (line.find("\"text\":\"DEAD POINT\"") != std::string_view::npos) ++counts.deaths;
            if (line.find("\"to\":\"GameOver\"") != std::string_view::npos) ++counts.gameOvers;
            if (line.find("\"text\":\"The player quit the game\"") != std::string_view::npos)
                counts.quit = true;
            if (const size_t at = line.rfind("\"time\":"); at != std::string_view::npos)
                counts.lastTime = std::strtod(std::string(line.substr(at + 7)).c_str(), nullptr);
        }
        pending.erase(0, start);
    }
    return counts;
}

TEST(Soak, CornersOfAutoplayWithRandomTaps) {
    const fs::path work = fs::temp_directory_path() / ("veldrano-soak-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::mt19937 random(100000);
        std::uniform_real_distribution<double> gap(0.5, 5.0), position(0.0, 1.0);
        std::ofstream script(work / "taps.txt");
        // Past the welcome of a first start, then play.
        script << "0.5 click Btn_WellCome_Claim\n1.0 click No_Double_Claim\n1.2 click Help_Close\n1.5 click "
                  "TapToPlay\n";
        for (double t = 2.0; t < kSeconds; t += gap(random)) {
            if (random() % 5 < 2) {
                script << t << " key Space\n";
                continue;
            }
            const double x = position(random), y = position(random);
            // The home screen's quit control sits in the bottom-left corner: a tap there ends the game.
            if (x < 0.2 && y > 0.85) continue;
            script << t << " tap " << x << ' ' << y << '\n';
        }
    }

    int trace[2];
    ASSERT_EQ(::pipe(trace), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(trace[0]);
        ::dup2(trace[1], 3);
        std::string exe = VELDRANO_EXE;
        std::vector<std::string> args = {exe, "--headless", "--seed", "100000", "--data-dir",
                                         (work / "data").string(), "--autoplay", "--seconds",
                                         std::to_string(kSeconds), "--input", (work / "taps.txt").string(),
                                         "--trace", "/dev/fd/3", "--log", (work / "soak.log").string(),
                                         // No ad in the way: the soak is about the game.
                                         "--ads", "0:fill=0;1:fill=0;2:fill=0"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        const int err = ::open((work / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(trace[1]);
    const Counts counts = CountTrace(trace[0]);
    ::close(trace[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::printf("[ figures  ] %ld corners, %ld deaths, %ld game overs, %ld trace lines in %.0f s of play\n",
                counts.corners, counts.deaths, counts.gameOvers, counts.lines, counts.lastTime);
    const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!clean) {
        // The end of the game's stderr holds the sanitizer's report.
        std::ifstream in(work / "stderr.txt");
        const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ADD_FAILURE() << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) << "\n"
                      << err.substr(err.size() > 20000 ? err.size() - 20000 : 0);
    }
    EXPECT_FALSE(counts.quit) << "a tap quit the game";
    // The run played all its time: a run that ends early has stopped for a reason of its own.
    EXPECT_GE(counts.lastTime, kSeconds - 1.0);
    EXPECT_GE(counts.corners, kCorners);
    // The random taps took the game through deaths and game overs, not only through play.
    EXPECT_GT(counts.deaths, 10);
    EXPECT_GT(counts.gameOvers, 10);
    fs::remove_all(work);
}

} // namespace
