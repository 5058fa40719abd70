// The installed game: `cmake --install` into a temporary DESTDIR, the installed program run from
// another folder, the desktop files through their validators, the manual page, and the Debian
// package through lintian.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/platform/app/RunProgram.h"
#include "tests/platform/app/TempDir.h"
#include "tests/support/JsonLines.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// These come from the build as macros, which ties the test program to one source tree and one
// build tree. Both paths also serve as search text later, when the installed program's bytes are
// checked for them.
const fs::path kSourceDir = VELDRANO_SOURCE_DIR;
const fs::path kBuildDir = VELDRANO_BUILD_DIR;
const std::string kAppId = VELDRANO_APP_ID;
// The plain install and the Debian package are both held to this list, so a size added here needs
// its PNG in each of them; 48 is looked for under hicolor/48x48/apps.
constexpr std::array kIconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

// Width and height from a PNG file's header, or {0, 0}.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    // A PNG has the letters PNG at bytes 1 to 3 of its signature. Its first chunk has its type,
    // IHDR, at byte 12, then the width at 16 and the height at 20. The last byte needed is byte
    // 23, so anything shorter than 24 bytes is turned away before it is indexed.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG stores numbers with the high byte first: 00 00 01 00 builds up as 0, 0, 1, 256. The cast
    // matters where char is signed: 128 ends in the byte 80 hex, which would otherwise widen to
    // -128.
    auto be32 = [&](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// Regular files below `root`, as paths relative to it, so that a caller can append the same path
// to another tree. They are sorted because directory iteration has no set order. A `root` that
// does not exist throws, which fails the calling test.
std::vector<fs::path> FilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root));
    std::sort(files.begin(), files.end());
    return files;
}

// Log lines of a trace that say a packaged resource was missing or unreadable.
std::vector<std::string> ResourceComplaints(const fs::path& trace) {
    std::vector<std::string> complaints;
    for (const json& event : JsonLines(ReadFile(trace))) {
        if (event.value("event", "") != "log") continue;
        const std::string text = event.value("text", "");
        if (text.find("not found") != std::string::npos || text.find("cannot be read") != std::string::npos)
            complaints.push_back(text);
    }
    return complaints;
}

// Unpacks to standard output, which leaves the .gz in the shared tree as it was. The exit code is
// checked with EXPECT because a failing ASSERT returns without a value, which a function that
// returns a string cannot do.
std::string Gunzip(const fs::path& file) {
    const ProgramResult r = RunProgram({"gzip", "-dc", file.string()}, file.parent_path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

// Long options named in a text: "--name".
std::set<std::string> LongOptions(const std::string& text) {
    // At least two characters must follow the dashes and the last may not be a hyphen, so
    // "--data-dir=FOLDER" and "--data-dir." both give "--data-dir". The set folds repeated
    // mentions into one.
    static const std::regex option("--[a-z][a-z0-9-]*[a-z0-9]");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// One install into a temporary DESTDIR with prefix /usr, shared by every test of the suite.
class InstalledGame : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite. DESTDIR is put in front of the prefix, so
    // what belongs in /usr lands in root/usr of the temporary folder. The result is only stored
    // here; SetUp judges it.
    static void SetUpTestSuite() {
        tree_ = new TempDir;
        install_ = RunProgram({VELDRANO_CMAKE, "--install", kBuildDir.string(), "--prefix", "/usr"},
                              tree_->path(), {{"DESTDIR", (tree_->path() / "root").string()}});
    }
    static void TearDownTestSuite() {
        delete tree_;
        tree_ = nullptr;
    }
    // A fatal failure here keeps the test body from running, so after a failed install each test
    // reports the installer's output instead of a trail of missing files.
    void SetUp() override { ASSERT_EQ(install_.exitCode, 0) << install_.Printed(); }

    static fs::path Usr() { return tree_->path() / "root" / "usr"; }
    static fs::path Program() { return Usr() / "bin" / "veldrano"; }

    // A seeded autoplay run of `program` from a fresh folder; returns that folder's result files.
    struct Run {
        ProgramResult result;
        // Stays JSON null when the run wrote no dump. Reading a key from null with value() throws,
        // so check the exit code first.
        json dump;
        fs::path trace;
        fs::path data;
    };
    // The program is started with `folder` as its working folder, so the bare names play.txt,
    // dump.json and data all resolve inside it. Two runs that are to be compared need different
    // folders, or the second would start with the first one's saved data.
    Run AutoplayRun(const fs::path& program, const fs::path& folder, double seconds) {
        fs::create_directories(folder);
        // Past the welcome bonus of a fresh install, then a run.
        WriteFile(folder / "play.txt", "0.5 click Btn_WellCome_Claim\n1.0 click No_Double_Claim\n"
                                       "1.2 click Help_Close\n1.5 click TapToPlay\n");
        Run run;
        run.trace = folder / "trace.jsonl";
        run.data = folder / "data";
        run.result = RunProgram({program.string(), "--headless", "--seed", "7", "--input", "play.txt",
                                 "--autoplay", "--seconds", std::to_string(seconds), "--dump", "dump.json",
                                 "--trace", run.trace.string(), "--data-dir", "data",
                                 // No ads in the way of the run (networks that never fill), and one
                                 // wall clock for both runs, so the reminder they plan is the same.
                                 "--ads", "0:fill=0;1:fill=0;2:fill=0", "--now", "2026-06-01T12:00:00"},
                                folder);
        // A run that failed early may leave no dump; the test then gets to its exit code check and
        // shows the program's error output, rather than stopping at a parse error here.
        if (fs::exists(folder / "dump.json")) run.dump = json::parse(ReadFile(folder / "dump.json"));
        return run;
    }

    // GoogleTest builds a new fixture object for every test, so what the tests share has to be
    // static. The tree is a pointer so that it can be created and deleted at the suite's start and
    // end.
    static inline TempDir* tree_ = nullptr;
    static inline ProgramResult install_;
};

TEST_F(InstalledGame, TheTreeHoldsTheProgramItsAssetsTheDesktopFilesAndTheManualPage) {
    EXPECT_TRUE(fs::is_regular_file(Program()));
    EXPECT_NE(fs::status(Program()).permissions() & fs::perms::owner_exec, fs::perms::none);
    // The source folder drives the comparison, so a newly added asset is covered without touching
    // this test. A missing file ends the test at once because file_size would throw on it; the
    // contents are compared by length only.
    for (const fs::path& asset : FilesUnder(kSourceDir / "assets")) {
        const fs::path installed = Usr() / "share" / "veldrano" / asset;
        ASSERT_TRUE(fs::is_regular_file(installed)) << installed;
        EXPECT_EQ(fs::file_size(installed), fs::file_size(kSourceDir / "assets" / asset)) << asset;
    }
    EXPECT_TRUE(fs::is_regular_file(Usr() / "share/applications" / (kAppId + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(Usr() / "share/metainfo" / (kAppId + ".metainfo.xml")));
    EXPECT_TRUE(fs::is_regular_file(Usr() / "share/icons/hicolor/scalable/apps" / (kAppId + ".svg")));
    for (int size : kIconSizes) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = Usr() / "share/icons/hicolor" / dir / "apps" / (kAppId + ".png");
        // The header is read, not just the name, so a picture of the wrong size in the 64x64
        // folder fails. A file that is not a PNG gives {0, 0}, which equals no listed size.
        EXPECT_EQ(PngSize(png), std::make_pair(size, size)) << png;
    }
    EXPECT_TRUE(fs::is_regular_file(Usr() / "share/man/man6/veldrano.6.gz"));
    EXPECT_TRUE(fs::is_regular_file(Usr() / "share/doc/veldrano/LICENSE"));
    // What only the Debian package carries stays out of a plain install.
    EXPECT_FALSE(fs::exists(Usr() / "games"));
    EXPECT_FALSE(fs::exists(Usr() / "share/doc/veldrano/copyright"));
}

TEST_F(InstalledGame, TheProgramIsStrippedAndNamesNoFolderOfTheBuildMachine) {
    // --wide keeps readelf from fitting its lines to 80 columns, so section names are there in
    // full for the searches below.
    const ProgramResult sections = RunProgram({"readelf", "--sections", "--wide", Program().string()}, Usr());
    ASSERT_EQ(sections.exitCode, 0) << sections.err;
    // Stripping removes .symtab but leaves .dynsym, which the dynamic linker needs, so only the
    // first is looked for. The prefix .debug_ covers .debug_info, .debug_line and their kin.
    EXPECT_EQ(sections.out.find(".symtab"), std::string::npos);
    EXPECT_EQ(sections.out.find(".debug_"), std::string::npos);
#ifndef VELDRANO_SANITIZED // the sanitizers keep the source files' paths for their reports
    // The whole file is searched as one string, zero bytes included, so a path is found wherever
    // it is embedded.
    const std::string bytes = ReadFile(Program());
    EXPECT_EQ(bytes.find(kSourceDir.string()), std::string::npos) << "the program names " << kSourceDir;
    EXPECT_EQ(bytes.find(kBuildDir.string()), std::string::npos) << "the program names " << kBuildDir;
#endif
}

TEST_F(InstalledGame, RunsFromAnotherFolderAndFindsItsAssets) {
    TempDir elsewhere;
    const Run installed = AutoplayRun(Program(), elsewhere / "installed", 20);
    ASSERT_EQ(installed.result.exitCode, 0) << installed.result.err;
    // Compared with an empty list instead of asking for empty(), so that a failure prints the
    // complaints themselves.
    EXPECT_EQ(ResourceComplaints(installed.trace), std::vector<std::string>{});
    // The defaults given to value() fail these checks: a dump without "state" reads as "", and one
    // without "score" as 0, which is below 5.
    EXPECT_EQ(installed.dump.value("state", ""), "Ingame");
    EXPECT_GE(installed.dump.value("score", 0), 5);
    EXPECT_TRUE(fs::is_regular_file(installed.data / "prefs.db"));
    EXPECT_TRUE(fs::is_regular_file(installed.data / "veldrano.log"));

    // The installed program plays exactly as the one in the build tree.
    const Run built = AutoplayRun(VELDRANO_EXE, elsewhere / "built", 20);
    ASSERT_EQ(built.result.exitCode, 0) << built.result.err;
    // The whole dumps are compared. That holds only because both runs get the same seed, input
    // script, length, ad settings and wall clock; any setting passed to one must be passed to the
    // other.
    EXPECT_EQ(installed.dump, built.dump);
}

TEST_F(InstalledGame, WithoutItsInstalledAssetsItSaysSo) {
    // The check above sees a missing asset: with share/veldrano moved aside, nothing else is found.
    const fs::path assets = Usr() / "share" / "veldrano", aside = Usr() / "share" / "veldrano.aside";
    fs::rename(assets, aside);
    TempDir elsewhere;
    const Run run = AutoplayRun(Program(), elsewhere.path(), 1);
    // Put back before anything is checked, since the other tests use this same tree and would
    // otherwise run without assets.
    fs::rename(aside, assets);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const auto complaints = ResourceComplaints(run.trace);
    // Needed besides the loop, which would pass on an empty list without having looked at
    // anything.
    EXPECT_FALSE(complaints.empty());
    // Every one names a packaged resource: a sound, a string file or a built-in configuration.
    for (const std::string& text : complaints)
        EXPECT_TRUE(text.find("sounds/") != std::string::npos || text.find("strings/") != std::string::npos ||
                    text.find("config/") != std::string::npos)
            << text;
}

TEST_F(InstalledGame, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
    const fs::path desktop = Usr() / "share/applications" / (kAppId + ".desktop");
    const ProgramResult entry = RunProgram({"desktop-file-validate", desktop.string()}, Usr());
    EXPECT_EQ(entry.exitCode, 0) << entry.Printed();
    // The exit code is not enough: the validator can print a warning or a hint and still exit with
    // 0, so its output has to be empty too.
    EXPECT_EQ(entry.Printed(), "");

    const fs::path metainfo = Usr() / "share/metainfo" / (kAppId + ".metainfo.xml");
    // --no-net leaves out the checks that fetch addresses, so the result does not depend on a
    // connection. --strict lets lesser issues fail the validation as well, and --explain puts the
    // reasons into the output printed below.
    const ProgramResult appstream = RunProgram(
        {"appstreamcli", "validate", "--no-net", "--strict", "--explain", metainfo.string()}, Usr());
    EXPECT_EQ(appstream.exitCode, 0) << appstream.Printed();
}

TEST_F(InstalledGame, TheMetainfoShowsTheCommittedScreenshotsAtTheirSize) {
    const std::string metainfo = ReadFile(Usr() / "share/metainfo" / (kAppId + ".metainfo.xml"));
    // Groups 1 and 2 are the width and height, group 3 the file name after the last slash: an
    // address ending in /screenshots/menu.png gives menu.png. Only lower-case letters are matched,
    // so a picture named with a digit would not be counted. The raw string has its own delimiter
    // because the pattern contains )" itself.
    static const std::regex image(
        R"re(<image type="source" width="(\d+)" height="(\d+)">[^<]*/([a-z]+\.png)</image>)re");
    int shown = 0;
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), image);
         it != std::sregex_iterator(); ++it, ++shown) {
        // The metainfo only refers to the pictures by address, so the sizes it states are checked
        // against the files in the source tree.
        const fs::path picture = kSourceDir / "packaging" / "screenshots" / (*it)[3].str();
        EXPECT_EQ(PngSize(picture), std::make_pair(std::stoi((*it)[1]), std::stoi((*it)[2]))) << picture;
    }
    // Guards against the pattern matching nothing, in which case the loop would have checked no
    // picture at all.
    EXPECT_GE(shown, 3);
}

TEST_F(InstalledGame, TheManualPageRendersCleanlyAndDocumentsEveryOption) {
    const fs::path page = Usr() / "share/man/man6/veldrano.6.gz";
    // -l formats a file given by path instead of looking a page up, and -Z stops before the output
    // is turned into terminal text, as only the warnings matter. The fixed locale and width keep
    // the result independent of the machine's settings.
    const ProgramResult rendered =
        RunProgram({"man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page.string()}, Usr(),
                   {{"LC_ALL", "C.UTF-8"}, {"MANWIDTH", "80"}});
    EXPECT_EQ(rendered.exitCode, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "");

    std::string source = Gunzip(page);
    // The roff source writes a literal hyphen as \-, so \-\-data\-dir must become --data-dir
    // before the options can be searched for.
    source = std::regex_replace(source, std::regex(R"(\\-)"), "-");
    EXPECT_EQ(source.find('@'), std::string::npos) << "a placeholder was left unfilled";
    const ProgramResult help = RunProgram({Program().string(), "--help"}, Usr());
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::set<std::string> helped = LongOptions(help.out);
    // If the help text were empty or laid out in a way the pattern misses, the loop below would
    // have nothing to check; this lower bound catches that.
    EXPECT_GE(helped.size(), 15u);
    for (const std::string& option : helped)
        EXPECT_NE(source.find(option), std::string::npos) << option << " is not in the manual page";
}

// The Debian package, built by CPack from this build tree into a temporary folder.
TEST(DebianPackage, HoldsTheGameInDebiansPlacesAndPassesLintian) {
#ifdef VELDRANO_SANITIZED
    // This returns from the test, so nothing below runs in such a build.
    GTEST_SKIP() << "a sanitized build is not what the package ships";
#endif
    TempDir out;
    // -B sends the package to the temporary folder, which keeps the build tree free of it and
    // leaves no older package for the search below to pick up.
    const ProgramResult cpack = RunProgram(
        {VELDRANO_CPACK, "--config", (kBuildDir / "CPackConfig.cmake").string(), "-B", out.path().string()},
        out.path());
    ASSERT_EQ(cpack.exitCode, 0) << cpack.Printed();
    fs::path deb;
    // Only the top level is scanned, so CPack's own working folders are not entered. The path
    // stays empty if no package was made.
    for (const auto& entry : fs::directory_iterator(out.path()))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << cpack.Printed();

    const ProgramResult contents = RunProgram({"dpkg-deb", "--contents", deb.string()}, out.path());
    ASSERT_EQ(contents.exitCode, 0) << contents.err;
    std::set<std::string> files;
    std::istringstream lines(contents.out);
    for (std::string line; std::getline(lines, line);)
        if (const auto at = line.find(" ./"); at != std::string::npos && line.front() == '-')
            files.insert(line.substr(at + 3));
    std::vector<std::string> expected = {"usr/games/veldrano",
                                         "usr/share/applications/" + kAppId + ".desktop",
                                         "usr/share/metainfo/" + kAppId + ".metainfo.xml",
                                         "usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
                                         "usr/share/man/man6/veldrano.6.gz",
                                         "usr/share/doc/veldrano/copyright",
                                         "usr/share/doc/veldrano/changelog.Debian.gz"};
    for (int size : kIconSizes)
        expected.push_back("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                           "/apps/" + kAppId + ".png");
    // Taken from the source folder again, so the package must carry the same assets as the plain
    // install.
    for (const fs::path& asset : FilesUnder(kSourceDir / "assets"))
        expected.push_back("usr/share/veldrano/" + asset.string());
    for (const std::string& file : expected)
        EXPECT_TRUE(files.count(file)) << file << " is not in the package";
    // The package has the program in usr/games, where Debian puts games, in place of the plain
    // install's usr/bin.
    EXPECT_FALSE(files.count("usr/bin/veldrano"));
    EXPECT_FALSE(files.count("usr/share/doc/veldrano/LICENSE")) << "Debian's copyright file is the licence";

    // The names are searched for as plain text because the field can add a version condition after
    // each one, as in "name (>= version)".
    const ProgramResult depends = RunProgram({"dpkg-deb", "--field", deb.string(), "Depends"}, out.path());
    for (const char* dependency :
         {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-image-2.0-0", "libegl1",
          "fonts-dejavu-core", "fonts-font-awesome"})
        EXPECT_NE(depends.out.find(dependency), std::string::npos)
            << dependency << " missing from " << depends.out;

    // Only tags that a package built outside Debian's archive cannot avoid are let through.
    const ProgramResult lintian = RunProgram({"lintian", "--fail-on", "error,warning", "--suppress-tags",
                                              "initial-upload-closes-no-bugs", deb.string()},
                                             out.path());
    // By default lintian fails on errors alone; --fail-on makes warnings count too, while tags of
    // lower severity still pass.
    EXPECT_EQ(lintian.exitCode, 0) << lintian.Printed();
}

} // namespace
